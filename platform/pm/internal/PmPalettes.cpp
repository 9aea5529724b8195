// The colour and font palette windows: swatches and font samples to drag onto the program's
// windows, edited with Qt's colour and font dialogs.
#include "PmPalettes.h"

#include "PmClasses.h"
#include "PmPresentation.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QColorDialog>
#include <QDrag>
#include <QFontDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Both names go to RegisterWindowClass and later to WinCreateWindow, which finds the class by this
// text.
constexpr PCSZ colorPaletteClass = "WPColorPalette";
constexpr PCSZ fontPaletteClass = "WPFontPalette";

// Pixel sizes shared by PreferredSize and CellRect, so a change here moves the window size, the
// drawing and the hit test together.
constexpr int columns = 8;
constexpr int swatchSize = 28;
constexpr int swatchGap = 4;
constexpr int paletteMargin = 8;
constexpr int sampleHeight = 26;
constexpr int sampleWidth = 240;

// Starting colours, four full rows of eight, in the order they are drawn.
constexpr std::array<QRgb, 32> defaultColors{
    qRgb(255, 255, 255), qRgb(204, 204, 204), qRgb(128, 128, 128), qRgb(0, 0, 0),
    qRgb(255, 0, 0),     qRgb(128, 0, 0),     qRgb(255, 128, 128), qRgb(255, 128, 0),
    qRgb(255, 255, 0),   qRgb(128, 128, 0),   qRgb(255, 255, 160), qRgb(0, 255, 0),
    qRgb(0, 128, 0),     qRgb(160, 255, 160), qRgb(0, 255, 255),   qRgb(0, 128, 128),
    qRgb(0, 0, 255),     qRgb(0, 0, 128),     qRgb(128, 160, 255), qRgb(255, 0, 255),
    qRgb(128, 0, 128),   qRgb(255, 160, 255), qRgb(160, 80, 0),    qRgb(255, 200, 120),
    qRgb(64, 64, 64),    qRgb(96, 96, 160),   qRgb(0, 64, 0),      qRgb(64, 0, 64),
    qRgb(240, 240, 200), qRgb(200, 230, 255), qRgb(255, 220, 220), qRgb(220, 255, 220),
};

// Each string must parse in FontFromNameSize: points, a dot, the face, then optional attributes
// such as Bold.
constexpr std::array<const char*, 12> defaultFonts{
    "8.Helv",     "10.Helv",    "12.Helv",    "14.Helv",   "18.Helv",    "10.Helv.Bold",
    "10.Tms Rmn", "12.Tms Rmn", "14.Tms Rmn", "8.Courier", "10.Courier", "12.Courier",
};

// The entries live while the program runs (edits included).
std::vector<QColor>& Colors() {
    // Filled on the first call. Entries are replaced but not added or removed, so an index held by
    // an open dialog stays in range.
    static std::vector<QColor> colors(defaultColors.begin(), defaultColors.end());
    return colors;
}

std::vector<std::string>& Fonts() {
    static std::vector<std::string> fonts(defaultFonts.begin(), defaultFonts.end());
    return fonts;
}

// One handle per kind, 0 until the palette is first opened. It is not cleared when a window goes
// away, so read it through ExistingPalette.
std::array<HWND, 2> paletteWindows{};

std::size_t Slot(PaletteKind kind) {
    return kind == PaletteKind::Color ? 0 : 1;
}

// Checks the remembered handle against the window table: a destroyed palette gives 0, and
// OpenPalette then makes a new one.
HWND ExistingPalette(PaletteKind kind) {
    const HWND hwnd = paletteWindows[Slot(kind)];
    return FindWindowRecord(hwnd) != nullptr ? hwnd : 0;
}

// "10.Helv" from a font the dialog gave.
std::string FontString(const QFont& font) {
    // pointSize() is -1 for a font sized in pixels, and FontFromNameSize refuses sizes below 1,
    // hence the lower bound. A 12 point bold italic Courier becomes "12.Courier.Bold.Italic".
    std::string text =
        std::to_string(std::max(1, font.pointSize())) + "." + font.family().toStdString();
    if (font.bold()) {
        text += ".Bold";
    }
    if (font.italic()) {
        text += ".Italic";
    }
    return text;
}

// Gives "#rrggbb" without alpha, the seven-character form that SetPaletteEntry accepts.
std::string ColorString(const QColor& color) {
    return color.name(QColor::HexRgb).toStdString();
}

// Draws the shared entry list straight from Colors() or Fonts() and keeps no copy, so an edit
// needs only a repaint. A left press remembers the entry, enough movement turns it into a drag,
// and a double click opens the dialog for it.
class PaletteWidget : public QWidget, public PmWindowWidget {
public:
    PaletteWidget(HWND hwnd, PaletteKind paletteKind)
        : QWidget(nullptr, Qt::Window), window(hwnd), kind(paletteKind) {
        // makeWidget hands the widget over in a unique_ptr, so Qt must not delete it on close as
        // well.
        setAttribute(Qt::WA_DeleteOnClose, false);
        WindowTextChanged();
    }

    void WindowTextChanged() override {
        // Also called from the constructor to take over the first title. Without a record the
        // title stays as it is.
        if (const WindowRecord* record = FindWindowRecord(window)) {
            setWindowTitle(QString::fromStdString(record->text));
        }
    }

    static QSize PreferredSize(PaletteKind kind) {
        if (kind == PaletteKind::Color) {
            // Rounds up so that a part-filled last row gets its space: 32 colours give 39 / 8 = 4
            // rows, 33 would give 5.
            const int rows = (static_cast<int>(Colors().size()) + columns - 1) / columns;
            // The last column and row have no gap after them, hence the subtraction: 16 + 8 * 32 -
            // 4 = 268 wide and, with four rows, 140 high.
            return QSize(2 * paletteMargin + columns * (swatchSize + swatchGap) - swatchGap,
                         2 * paletteMargin + rows * (swatchSize + swatchGap) - swatchGap);
        }
        // Twelve fonts give 256 by 328.
        return QSize(2 * paletteMargin + sampleWidth,
                     2 * paletteMargin + static_cast<int>(Fonts().size()) * sampleHeight);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const std::size_t count = kind == PaletteKind::Color ? Colors().size() : Fonts().size();
        for (std::size_t i = 0; i < count; ++i) {
            const QRect cell = CellRect(i);
            if (kind == PaletteKind::Color) {
                painter.fillRect(cell, Colors()[i]);
                painter.setPen(palette().color(QPalette::Dark));
                // A one-pixel outline extends one pixel past the rectangle's width and height, so
                // it is shrunk to stay inside the cell.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            } else {
                painter.setPen(palette().color(QPalette::Mid));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                // Set anew for each row, since the painter would otherwise keep the font of the
                // row before.
                painter.setFont(FontFromNameSize(Fonts()[i]).value_or(font()));
                painter.setPen(palette().color(QPalette::WindowText));
                painter.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                 QString::fromStdString(Fonts()[i]));
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Cleared for every button, so pressing another one during a left press cancels the
        // pending drag.
        pressedIndex.reset();
        if (event->button() == Qt::LeftButton) {
            pressedIndex = IndexAt(event->position().toPoint());
            pressPoint = event->position().toPoint();
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // Below the platform's drag distance the press still counts as a click. The distance is
        // the sum of both axes: 3 across and 4 down count as 7.
        if (!pressedIndex || (event->buttons() & Qt::LeftButton) == 0 ||
            (event->position().toPoint() - pressPoint).manhattanLength() <
                QGuiApplication::styleHints()->startDragDistance()) {
            return;
        }
        const ULONG index = *pressedIndex;
        // Cleared before exec(), which runs its own event loop and may swallow the release; a
        // leftover index would start a second drag on the next move.
        pressedIndex.reset();
        std::unique_ptr<QMimeData> carried = PaletteDragData(kind, index);
        if (!carried) {
            return;
        }
        auto* drag = new QDrag(this); // Qt deletes it when the drag ends
        // The drag takes ownership of the data, hence release().
        drag->setMimeData(carried.release());
        QPixmap picture(CellRect(index).size());
        picture.fill(Qt::transparent);
        // Renders just this cell's region into the picture, so the cursor carries the swatch or
        // sample itself.
        render(&picture, QPoint(), QRegion(CellRect(index)));
        drag->setPixmap(picture);
        drag->exec(Qt::CopyAction);
    }

    void mouseReleaseEvent(QMouseEvent* /*event*/) override { pressedIndex.reset(); }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The second press of a double click arrives here and not in mousePressEvent, so
        // pressedIndex stays empty and no drag starts under the dialog.
        const std::optional<ULONG> index = IndexAt(event->position().toPoint());
        if (!index) {
            return;
        }
        // Opened window-modal to the palette: the program's own loop keeps running.
        if (kind == PaletteKind::Color) {
            auto* dialog = new QColorDialog(Colors()[*index], this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // Qt's own dialog: a desktop's native one may need glib's event loop.
            dialog->setOption(QColorDialog::DontUseNativeDialog);
            // Captured by value, because the dialog answers long after this function has returned.
            const ULONG chosen = *index;
            // With the palette as receiver, the connection ends when the palette is destroyed.
            connect(dialog, &QColorDialog::colorSelected, this, [this, chosen](const QColor& c) {
                SetPaletteEntry(PaletteKind::Color, chosen, ColorString(c));
                update();
            });
            dialog->open();
        } else {
            auto* dialog =
                new QFontDialog(FontFromNameSize(Fonts()[*index]).value_or(font()), this);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setOption(QFontDialog::DontUseNativeDialog);
            const ULONG chosen = *index;
            connect(dialog, &QFontDialog::fontSelected, this, [this, chosen](const QFont& f) {
                // The chosen font is stored as text and must pass FontFromNameSize again; if it is
                // refused, the old entry stays.
                SetPaletteEntry(PaletteKind::Font, chosen, FontString(f));
                update();
            });
            dialog->open();
        }
    }

private:
    // The one source of cell positions, for painting and for hit tests. Colour 10 is column 2 of
    // row 1: x = 8 + 2 * 32 = 72, y = 8 + 32 = 40. Font 3 starts at y = 8 + 3 * 26 = 86, and its
    // cell follows the current width of the widget.
    QRect CellRect(std::size_t index) const {
        const int i = static_cast<int>(index);
        if (kind == PaletteKind::Color) {
            return QRect(paletteMargin + (i % columns) * (swatchSize + swatchGap),
                         paletteMargin + (i / columns) * (swatchSize + swatchGap), swatchSize,
                         swatchSize);
        }
        return QRect(paletteMargin, paletteMargin + i * sampleHeight, width() - 2 * paletteMargin,
                     sampleHeight - 2);
    }

    // A point in a gap or margin belongs to no entry and gives nullopt.
    std::optional<ULONG> IndexAt(QPoint point) const {
        const std::size_t count = kind == PaletteKind::Color ? Colors().size() : Fonts().size();
        for (std::size_t i = 0; i < count; ++i) {
            if (CellRect(i).contains(point)) {
                return static_cast<ULONG>(i);
            }
        }
        return std::nullopt;
    }

    HWND window;
    PaletteKind kind;
    // Set from a left press on an entry until the release or the start of a drag; pressPoint has a
    // meaning only during that time.
    std::optional<ULONG> pressedIndex;
    QPoint pressPoint;
};

MRESULT PaletteClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    // Hiding without the default handling keeps the handle, so ExistingPalette still finds the
    // window while QueryPaletteWindow reports 0.
    case WM_CLOSE: WinShowWindow(hwnd, FALSE); return 0; // kept for the next opening
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void RegisterPaletteClass(PCSZ name, PaletteKind kind) {
    WindowClass palette;
    palette.name = name;
    palette.proc = PaletteClassProc;
    // The kind is captured by value because the function runs later, once for each window created.
    palette.makeWidget = [kind](WindowRecord& record, QWidget* /*parentWidget*/) {
        return std::unique_ptr<QWidget>(std::make_unique<PaletteWidget>(record.hwnd, kind));
    };
    // PaletteWidget works on Qt's mouse events itself, for drags and double clicks.
    palette.layerMouseInput = false;
    RegisterWindowClass(std::move(palette));
}

} // namespace

// Must run before the first OpenPalette, which creates its windows from these classes.
void RegisterPaletteWindowClasses() {
    RegisterPaletteClass(colorPaletteClass, PaletteKind::Color);
    RegisterPaletteClass(fontPaletteClass, PaletteKind::Font);
}

bool IsPaletteWindow(HWND hwnd) {
    // The test for 0 is needed: ExistingPalette gives 0 for a palette that does not exist, and a
    // zero handle would match it.
    return hwnd != 0 && (hwnd == ExistingPalette(PaletteKind::Color) ||
                         hwnd == ExistingPalette(PaletteKind::Font));
}

HWND OpenPalette(PaletteKind kind, const std::string& title) {
    HWND hwnd = ExistingPalette(kind);
    if (hwnd == 0) {
        const QSize size = PaletteWidget::PreferredSize(kind);
        const LONG screenX = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
        const LONG screenY = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        // Moves the font palette 40 right and 40 down (y grows upwards) so that the two do not
        // open concentric. On a 1920 by 1080 screen the colour palette's corner is at 826, 470 and
        // the font palette's at 872, 336.
        const LONG offset = kind == PaletteKind::Color ? 0 : 40;
        hwnd = WinCreateWindow(HWND_DESKTOP,
                               kind == PaletteKind::Color ? colorPaletteClass : fontPaletteClass,
                               title.c_str(), 0, (screenX - size.width()) / 2 + offset,
                               (screenY - size.height()) / 2 - offset, size.width(), size.height(),
                               0, HWND_TOP, 0, nullptr, nullptr);
        if (hwnd == 0) {
            return 0;
        }
        // Remembered only after success, so a failed creation is tried again at the next call.
        paletteWindows[Slot(kind)] = hwnd;
    } else if (!title.empty()) {
        WinSetWindowText(hwnd, title.c_str());
    }
    // Activation raises it above the other windows without making it stay there.
    WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE);
    return hwnd;
}

void RetitlePalette(PaletteKind kind, const std::string& title) {
    // An empty title leaves the current one.
    if (const HWND hwnd = ExistingPalette(kind); hwnd != 0 && !title.empty()) {
        WinSetWindowText(hwnd, title.c_str());
    }
}

std::unique_ptr<QMimeData> PaletteDragData(PaletteKind kind, ULONG index) {
    auto data = std::make_unique<QMimeData>();
    if (kind == PaletteKind::Color) {
        if (index >= Colors().size()) {
            return nullptr;
        }
        const QColor color = Colors()[index];
        // A colour travels both as colour data and as "#rrggbb" text, for targets that take only
        // one of them; a font travels as text alone.
        data->setColorData(color);
        data->setText(color.name(QColor::HexRgb));
    } else {
        if (index >= Fonts().size()) {
            return nullptr;
        }
        data->setText(QString::fromStdString(Fonts()[index]));
    }
    return data;
}

HWND QueryPaletteWindow(PaletteKind kind) {
    const HWND hwnd = ExistingPalette(kind);
    // A palette hidden by WM_CLOSE counts as not open here, unlike in IsPaletteWindow.
    return hwnd != 0 && WinIsWindowVisible(hwnd) ? hwnd : 0;
}

ULONG QueryPaletteEntryCount(PaletteKind kind) {
    return static_cast<ULONG>(kind == PaletteKind::Color ? Colors().size() : Fonts().size());
}

// An index past the end gives an empty string.
std::string QueryPaletteEntry(PaletteKind kind, ULONG index) {
    if (kind == PaletteKind::Color) {
        return index < Colors().size() ? ColorString(Colors()[index]) : std::string();
    }
    return index < Fonts().size() ? Fonts()[index] : std::string();
}

BOOL SetPaletteEntry(PaletteKind kind, ULONG index, const std::string& value) {
    if (kind == PaletteKind::Color) {
        const QColor color(QString::fromStdString(value));
        // QColor also accepts names such as "red" and short forms such as "#f00"; the length and
        // the leading '#' narrow this to "#rrggbb". Nothing is written before all checks pass.
        if (index >= Colors().size() || !color.isValid() || value.size() != 7 ||
            value.front() != '#') {
            return FALSE;
        }
        Colors()[index] = color;
    } else {
        // Only strings that parse get in, so the samples can be drawn in their own font.
        if (index >= Fonts().size() || !FontFromNameSize(value)) {
            return FALSE;
        }
        Fonts()[index] = value;
    }
    // Repaints whichever palettes exist, since callers other than the dialogs may change entries
    // too.
    for (const PaletteKind shown : {PaletteKind::Color, PaletteKind::Font}) {
        if (const WindowRecord* record = FindWindowRecord(ExistingPalette(shown))) {
            if (record->widget) {
                record->widget->update();
            }
        }
    }
    return TRUE;
}
