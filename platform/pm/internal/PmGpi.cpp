// Presentation spaces for measuring text, and bitmaps.
#include "platform/pm/PmGpi.h"

#include "PmBitmaps.h"
#include "PmPresentation.h"
#include "PmWindowTable.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmSeam.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <climits>
#include <map>

namespace {

// A snapshot of the window's font, taken by WinGetPS. A later font change of the window does not
// reach a space already handed out. The font serves Qt's measuring, the string the seam's.
struct PresentationSpace {
    HWND hwnd = 0;
    QFont font;
    std::string fontNameSize;
};

// Both tables take their keys from AllocateHandle, and an entry lives until its handle is released
// or everything is cleared.
std::map<HPS, PresentationSpace> spaces;
std::map<HBITMAP, QImage> bitmaps;

} // namespace

HPS WinGetPS(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr) {
        return 0;
    }
    const HPS hps = AllocateHandle();
    spaces[hps] = PresentationSpace{hwnd, EffectiveFont(*record), EffectiveFontString(*record)};
    return hps;
}

BOOL WinReleasePS(HPS hps) {
    return spaces.erase(hps) != 0 ? TRUE : FALSE;
}

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, const char* pchString, LONG lCount2,
                     POINTL* aptlPoints) {
    const auto found = spaces.find(hps);
    // Negative counts are refused, and a null pointer passes only with a count of 0. An empty
    // string is therefore valid.
    if (found == spaces.end() || lCount1 < 0 || lCount2 < 0 || (lCount2 > 0 && !aptlPoints) ||
        (lCount1 > 0 && pchString == nullptr)) {
        return FALSE;
    }
    // The count gives the length in bytes, so the text needs no terminator.
    const std::string_view text(pchString != nullptr ? pchString : "",
                                static_cast<std::size_t>(lCount1));
    TextBoxMetrics metrics;
    std::optional<TextBoxMetrics> injected;
    // The seam may decline by returning nothing, and then Qt's font metrics are used.
    if (const auto& fake = CurrentPmSeam().textBox) {
        injected = fake(text, found->second.fontNameSize);
    }
    if (injected) {
        metrics = *injected;
    } else {
        const QFontMetrics fontMetrics(found->second.font);
        metrics.width = fontMetrics.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        metrics.ascent = fontMetrics.ascent();
        metrics.descent = fontMetrics.descent();
    }
    // The origin is the start of the baseline with y upwards, hence the negative descent. Width
    // 40, ascent 12 and descent 3 give (0, 12), (0, -3), (40, 12), (40, -3) and (40, 0), the last
    // being where following text starts. Callers index the array, so the order is fixed.
    const POINTL points[TXTBOX_COUNT] = {
        {0, metrics.ascent},
        {0, -metrics.descent},
        {metrics.width, metrics.ascent},
        {metrics.width, -metrics.descent},
        {metrics.width, 0},
    };
    // A caller may ask for fewer points than there are; entries beyond TXTBOX_COUNT are left
    // untouched.
    for (LONG i = 0; i < std::min<LONG>(lCount2, TXTBOX_COUNT); ++i) {
        aptlPoints[i] = points[i];
    }
    return TRUE;
}

HBITMAP GpiLoadBitmap(HPS /*hps*/, HMODULE hmod, ULONG id, LONG width, LONG height) {
    // Only resources of module 0 can be found. Another module gives a null image and so handle 0.
    QImage image = hmod == 0 ? ResourceBitmapImage(id) : QImage();
    if (image.isNull()) {
        return 0;
    }
    // Both sizes must be positive, otherwise the image keeps its own: 32 by 0 does not scale. The
    // aspect ratio is not kept.
    if (width > 0 && height > 0) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const HBITMAP hbm = AllocateHandle();
    bitmaps[hbm] = std::move(image);
    return hbm;
}

BOOL GpiDeleteBitmap(HBITMAP hbm) {
    return bitmaps.erase(hbm) != 0 ? TRUE : FALSE;
}

QImage BitmapImage(HBITMAP hbm) {
    const auto found = bitmaps.find(hbm);
    // QImage shares its pixels by reference count, so the returned image stays usable after
    // GpiDeleteBitmap.
    return found != bitmaps.end() ? found->second : QImage();
}

QImage ResourceBitmapImage(ULONG id) {
    const BitmapResource* bitmap = FindBitmapResource(id);
    return bitmap != nullptr ? ImageFromFileBytes(bitmap->imageBytes) : QImage();
}

QImage ImageFromFileBytes(std::span<const BYTE> bytes) {
    constexpr std::array<BYTE, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const char* format = nullptr;
    if (bytes.size() >= pngSignature.size() &&
        std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin())) {
        format = "PNG";
    } else if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        format = "BMP";
    }
    QImage image;
    // The length is cast to int below, so larger data is turned away with a null image.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return image;
    }
    // fromRawData does not copy. The caller's bytes must stay in place until the read below is
    // done; the decoded image no longer needs them.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    // Only the built-in reader of a known format: guessing loads every image plugin, which is
    // left for other files (an icon file, say).
    reader.setAutoDetectImageFormat(format == nullptr);
    // The read's result is not passed on, so callers test the image with isNull.
    reader.read(&image);
    return image;
}

void DeleteAllBitmaps() {
    bitmaps.clear();
}

void ReleaseAllPresentationSpaces() {
    spaces.clear();
    DeleteAllBitmaps();
}
