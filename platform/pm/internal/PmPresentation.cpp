/*
 * Keeps the presentation parameters of windows in a checked form and turns them into the font and
 * palette of their Qt widgets. StorePresParam validates and trims the bytes on the way in, and the
 * readers rely on that when they unpack values without checking lengths. The lookups start at a
 * window and climb through its parents as far as the top-level window. ApplyPresentation uses them
 * to work out the effective font and colours, then repeats this for the children, since these may
 * inherit what changed.
 */
#include "PmPresentation.h"

#include "PmText.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmPresParams.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

// The face is compared exactly, case included. The hint guides Qt's choice when the family itself
// is not available.
struct FaceMapping {
    std::string_view face;
    const char* family;
    QFont::StyleHint hint;
};

// Faces of the old system and the families that draw them here.
constexpr std::array faceMappings{
    FaceMapping{"Helv", "sans-serif", QFont::SansSerif},
    FaceMapping{"Helvetica", "sans-serif", QFont::SansSerif},
    FaceMapping{"System Proportional", "sans-serif", QFont::SansSerif},
    FaceMapping{"WarpSans", "sans-serif", QFont::SansSerif},
    FaceMapping{"Tms Rmn", "serif", QFont::Serif},
    FaceMapping{"Times New Roman", "serif", QFont::Serif},
    FaceMapping{"Courier", "monospace", QFont::Monospace},
    FaceMapping{"System Monospaced", "monospace", QFont::Monospace},
    FaceMapping{"System VIO", "monospace", QFont::Monospace},
};

// Covers both forms of the colours; within the range odd ids are RGB and even ids are indexes.
bool IsColorParam(ULONG id) {
    return id >= PP_FOREGROUNDCOLOR && id <= PP_BORDERCOLORINDEX;
}

bool IsIndexColorParam(ULONG id) {
    return IsColorParam(id) && id % 2 == 0;
}

// The RGB parameter and the index parameter of one colour are partners.
ULONG PartnerColorParam(ULONG id) {
    // Valid only for ids that pass IsColorParam: PP_FOREGROUNDCOLORINDEX gives PP_FOREGROUNDCOLOR
    // and the reverse.
    return IsIndexColorParam(id) ? id - 1 : id + 1;
}

// The position in the array is the colour index, so the order must not change.
constexpr std::array<QRgb, 16> indexColors{
    qRgb(255, 255, 255), // CLR_BACKGROUND
    qRgb(0, 0, 255),     qRgb(255, 0, 0),   qRgb(255, 0, 255),   qRgb(0, 255, 0),
    qRgb(0, 255, 255),   qRgb(255, 255, 0), qRgb(0, 0, 0),       qRgb(128, 128, 128),
    qRgb(0, 0, 128),     qRgb(128, 0, 0),   qRgb(128, 0, 128),   qRgb(0, 128, 0),
    qRgb(0, 128, 128),   qRgb(128, 128, 0), qRgb(204, 204, 204),
};

} // namespace

// Parses "points.face" with optional attributes at the end: "10.Tms Rmn.Bold" gives 10 points, the
// face "Tms Rmn" and bold. Palette entries and stored font parameters are both checked with it.
std::optional<QFont> FontFromNameSize(std::string_view nameSize) {
    const std::size_t dot = nameSize.find('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    int points = 0;
    const auto [end, error] = std::from_chars(nameSize.data(), nameSize.data() + dot, points);
    // from_chars stops at the first non-digit, so the test of end refuses "10x.Helv". Sizes
    // outside 1 to 500 are refused as well.
    if (error != std::errc() || end != nameSize.data() + dot || points < 1 || points > 500) {
        return std::nullopt;
    }
    std::string_view face = nameSize.substr(dot + 1);
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Takes attributes off the right end, in any order, until a piece is not one. A face with a
    // dot of its own survives: "10.A.B.Bold" leaves "A.B" and bold.
    for (;;) {
        const std::size_t last = face.rfind('.');
        if (last == std::string_view::npos) {
            break;
        }
        const std::string_view attribute = face.substr(last + 1);
        if (attribute == "Bold") {
            bold = true;
        } else if (attribute == "Italic") {
            italic = true;
        } else if (attribute == "Underscore") {
            underline = true;
        } else if (attribute == "Strikeout") {
            strikeOut = true;
        } else {
            break;
        }
        face = face.substr(0, last);
    }
    // Reached by "10." and also by "10..Bold", where nothing is left before the attribute.
    if (face.empty()) {
        return std::nullopt;
    }
    QFont font;
    const auto mapping = std::find_if(faceMappings.begin(), faceMappings.end(),
                                      [face](const FaceMapping& m) { return m.face == face; });
    if (mapping != faceMappings.end()) {
        font.setFamily(QString::fromLatin1(mapping->family));
        font.setStyleHint(mapping->hint);
    } else {
        // A face without a mapping goes to Qt by its own name.
        font.setFamily(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    }
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// With inherit false only this window is searched. The pointer leads into the window's presParams
// and is good only until that list changes.
const PresParamValue* FindPresParam(const WindowRecord& record, ULONG id, bool inherit) {
    for (const WindowRecord* r = &record; r != nullptr; r = FindWindowRecord(r->parent)) {
        const auto found = std::find_if(r->presParams.begin(), r->presParams.end(),
                                        [id](const PresParamValue& p) { return p.id == id; });
        if (found != r->presParams.end()) {
            return &*found;
        }
        // The search ends at the top-level window, so its parent is not asked.
        if (!inherit || IsTopLevel(*r)) {
            break;
        }
    }
    return nullptr;
}

std::string EffectiveFontString(const WindowRecord& record) {
    const PresParamValue* font = FindPresParam(record, PP_FONTNAMESIZE, true);
    if (font == nullptr) {
        return {};
    }
    return TextFromBytes(reinterpret_cast<const char*>(font->value.data()), font->value.size());
}

QFont EffectiveFont(const WindowRecord& record) {
    const std::string nameSize = EffectiveFontString(record);
    if (!nameSize.empty()) {
        if (std::optional<QFont> font = FontFromNameSize(nameSize)) {
            return *font;
        }
    }
    // Used when no window up the chain has a font or its text does not parse.
    return QApplication::font();
}

std::optional<QColor> ColorFromIndex(LONG index) {
    // White and black have codes outside the table, so they are tested before the range check.
    if (index == CLR_WHITE) {
        return QColor(Qt::white);
    }
    if (index == CLR_BLACK) {
        return QColor(Qt::black);
    }
    if (index >= 0 && index < static_cast<LONG>(indexColors.size())) {
        return QColor(indexColors[static_cast<std::size_t>(index)]);
    }
    return std::nullopt;
}

std::optional<QColor> EffectiveColor(const WindowRecord& record, ULONG rgbId, ULONG indexId) {
    // Both forms are tried on one window before its parent, so a child's index colour beats an RGB
    // colour of the parent. Two separate inheriting lookups would get this wrong.
    for (const WindowRecord* r = &record; r != nullptr; r = FindWindowRecord(r->parent)) {
        if (const PresParamValue* rgb = FindPresParam(*r, rgbId, false)) {
            const auto& v = rgb->value;
            // The bytes are stored blue, green, red, while QColor wants red first. StorePresParam
            // guarantees the three bytes.
            return QColor(v[2], v[1], v[0]);
        }
        if (const PresParamValue* index = FindPresParam(*r, indexId, false)) {
            LONG value = 0;
            // Copied out because a byte vector promises no alignment for a LONG. An index that
            // names no colour ends the search with nullopt; the parent is not tried.
            std::memcpy(&value, index->value.data(), sizeof value);
            return ColorFromIndex(value);
        }
        if (IsTopLevel(*r)) {
            break;
        }
    }
    return std::nullopt;
}

bool StorePresParam(WindowRecord& record, ULONG id, const void* bytes, ULONG size) {
    if (bytes == nullptr || size == 0 || id == 0) {
        return false;
    }
    const auto* data = static_cast<const BYTE*>(bytes);
    std::vector<BYTE> value;
    if (id == PP_FONTNAMESIZE) {
        // The text is parsed before it is stored, and a bad font string leaves the old value in
        // place.
        const std::string text = TextFromBytes(static_cast<const char*>(bytes), size);
        if (!FontFromNameSize(text)) {
            return false;
        }
        value.assign(text.begin(), text.end());
        // The stored font includes its terminating zero, which CopyValue counts in the length it
        // returns.
        value.push_back(0);
    } else if (IsIndexColorParam(id)) {
        if (size < sizeof(LONG)) {
            return false;
        }
        // Longer input is cut to the one LONG that readers take.
        value.assign(data, data + sizeof(LONG));
    } else if (IsColorParam(id)) {
        if (size < 3) {
            return false;
        }
        value.assign(data, data + 3);
    } else {
        value.assign(data, data + size);
    }
    auto& params = record.presParams;
    if (IsColorParam(id)) {
        const ULONG partner = PartnerColorParam(id);
        // One window holds a colour in one form only, so the form set last wins; a leftover RGB
        // value would hide a new index in EffectiveColor.
        std::erase_if(params, [partner](const PresParamValue& p) { return p.id == partner; });
    }
    const auto found = std::find_if(params.begin(), params.end(),
                                    [id](const PresParamValue& p) { return p.id == id; });
    // Replaced in place, which keeps each id at most once in the list.
    if (found != params.end()) {
        found->value = std::move(value);
    } else {
        params.push_back(PresParamValue{id, std::move(value)});
    }
    return true;
}

void ApplyPresentation(WindowRecord& record) {
    if (QWidget* widget = record.widget.get()) {
        const QFont font = EffectiveFont(record);
        // Setting an equal font would only cause needless change events; the palette below is
        // compared for the same reason.
        if (widget->font() != font) {
            widget->setFont(font);
        }
        // Starts from the application's palette and not the widget's current one, so a removed
        // colour returns to its default.
        QPalette palette = QApplication::palette(widget);
        if (auto foreground = EffectiveColor(record, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX)) {
            palette.setColor(QPalette::WindowText, *foreground);
            palette.setColor(QPalette::Text, *foreground);
            palette.setColor(QPalette::ButtonText, *foreground);
        }
        if (auto background = EffectiveColor(record, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX)) {
            palette.setColor(QPalette::Window, *background);
            palette.setColor(QPalette::Base, *background);
            palette.setColor(QPalette::Button, *background);
        }
        if (widget->palette() != palette) {
            widget->setPalette(palette);
        }
        // Comes after the font and palette are set, so the widget's hook finds the new values.
        NotifyPresentationChanged(record);
        widget->update();
    }
    // Children are visited even when this window has no widget. The list is copied and each handle
    // looked up again, so a child that has gone is skipped.
    const std::vector<HWND> children = record.children;
    for (HWND child : children) {
        if (WindowRecord* childRecord = FindWindowRecord(child)) {
            ApplyPresentation(*childRecord);
        }
    }
}
