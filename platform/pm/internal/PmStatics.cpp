// Static controls (WC_STATIC): text, group box, bitmap, icon and rectangles.
#include "platform/pm/PmStatics.h"

#include "PmBitmaps.h"
#include "PmClasses.h"
#include "PmText.h"
#include "PmTextLine.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmWindows.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QStyle>
#include <QWindow>
#include <charconv>
#include <optional>

namespace {

constexpr ULONG staticKindMask = 0x001F;

// "#8106" -> 8106.
std::optional<ULONG> ResourceIdFromText(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') {
        return std::nullopt;
    }
    ULONG id = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

QStyle::StandardPixmap SystemIcon(ULONG id) {
    switch (id) {
    case SPTR_ICONERROR: return QStyle::SP_MessageBoxCritical;
    case SPTR_ICONWARNING: return QStyle::SP_MessageBoxWarning;
    case SPTR_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

class StaticWidget : public QWidget, public PmWindowWidget {
public:
    StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), window(hwnd) {
        setFocusPolicy(Qt::NoFocus);
        // Statics are transparent to the pointer: a click on a group box reaches the control
        // under it, a click on a label or picture the dialog beneath. A static whose procedure
        // is subclassed (the clock's text) takes the mouse itself.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        LoadTemplateImage();
        MarkOpaque();
    }

    void ProcedureSubclassed() override { setAttribute(Qt::WA_TransparentForMouseEvents, false); }

    // A text whose line is held repaints only the characters that changed, at once.
    void WindowTextChanged() override {
        LoadTemplateImage();
        if (const auto held = HeldText()) {
            const QRect changed = line.Set(held->text, font(), this, rect(), held->flags);
            if (!changed.isEmpty() && !PaintNow(changed)) {
                update(changed);
            }
            return;
        }
        update();
    }
    void WindowStyleChanged() override {
        LoadTemplateImage();
        MarkOpaque();
        update();
    }

    HBITMAP SetBitmap(HBITMAP hbm) {
        const HBITMAP previous = bitmap;
        bitmap = hbm;
        update();
        return previous;
    }
    HBITMAP Bitmap() const { return bitmap; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        QPainter painter(this);
        const ULONG style = record->style;
        const ULONG kind = style & staticKindMask;
        const QColor foreground = ForegroundOf(style);
        const QColor background = palette().color(QPalette::Window);
        switch (kind) {
        case SS_TEXT: PaintText(painter, *record); break;
        case SS_GROUPBOX: PaintGroupBox(painter, *record, foreground); break;
        case SS_BITMAP: {
            const QImage image = bitmap != 0 ? BitmapImage(bitmap) : templateImage;
            if (!image.isNull()) {
                // Drawn at the control's lower-left corner.
                painter.drawImage(QPoint(0, height() - image.height()), image);
            }
            break;
        }
        case SS_ICON:
        case SS_SYSICON: {
            QIcon icon;
            if (kind == SS_SYSICON) {
                const auto id = ResourceIdFromText(record->text);
                icon = QApplication::style()->standardIcon(SystemIcon(id.value_or(0)));
            } else if (!templateImage.isNull()) {
                icon = QIcon(QPixmap::fromImage(templateImage));
            }
            icon.paint(&painter, rect());
            break;
        }
        case SS_FGNDRECT: painter.fillRect(rect(), foreground); break;
        case SS_BKGNDRECT: painter.fillRect(rect(), background); break;
        case SS_HALFTONERECT: painter.fillRect(rect(), palette().color(QPalette::Mid)); break;
        case SS_FGNDFRAME:
        case SS_BKGNDFRAME:
        case SS_HALFTONEFRAME:
            painter.setPen(kind == SS_FGNDFRAME    ? foreground
                           : kind == SS_BKGNDFRAME ? background
                                                   : palette().color(QPalette::Mid));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            break;
        default: break;
        }
    }

private:
    // Only a static disabled itself looks disabled, not one whose frame is blocked by a modal
    // dialog.
    QColor ForegroundOf(ULONG style) const {
        const QPalette::ColorGroup group =
            (style & (WS_DISABLED | DT_HALFTONE)) == 0 ? QPalette::Active : QPalette::Disabled;
        return palette().color(group, QPalette::WindowText);
    }

    void PaintText(QPainter& painter, const WindowRecord& record) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.setPen(ForegroundOf(record.style));
        if (const auto held = HeldText()) {
            line.Set(held->text, font(), this, rect(), held->flags);
            line.Draw(painter);
        } else {
            painter.drawText(rect(), TextFlags(record.style), TextOf(record, record.style));
        }
    }

    // Paints the part of a shown text straight into its window's backing store and puts it on
    // the screen, as a presentation space got outside WM_PAINT draws at once: a clock showing
    // seconds then costs one small image upload a second and no round through Qt's repaint
    // manager. False when the part is not wholly visible here (another control covers it, the
    // window is hidden or not yet laid out): Qt then repaints it the usual way.
    bool PaintNow(const QRect& area) {
        const WindowRecord* record = FindWindowRecord(window);
        QWidget* top = QWidget::window();
        QBackingStore* store = top->backingStore();
        QWindow* handle = top->windowHandle();
        if (record == nullptr || !isVisible() || !updatesEnabled() || store == nullptr ||
            handle == nullptr || !handle->isExposed() || store->size() != top->size() ||
            !(QRegion(area) - visibleRegion()).isEmpty()) {
            return false;
        }
        const QPoint offset = mapTo(top, QPoint(0, 0));
        const QRegion region(area.translated(offset));
        store->beginPaint(region);
        {
            QPainter painter(store->paintDevice());
            painter.translate(offset);
            painter.setClipRect(area);
            PaintText(painter, *record);
        }
        store->endPaint();
        store->flush(region, handle);
        return true;
    }

    struct HeldLine {
        QString text;
        int flags = 0;
    };

    // The text of a text static whose line is kept shaped between paints.
    std::optional<HeldLine> HeldText() const {
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr || (record->style & staticKindMask) != SS_TEXT) {
            return std::nullopt;
        }
        HeldLine held{TextOf(*record, record->style), TextFlags(record->style)};
        if (!PmTextLine::Holds(held.text, held.flags)) {
            return std::nullopt;
        }
        return held;
    }

    // Text statics and filled rectangles paint every pixel of themselves, so Qt need not paint
    // what lies beneath them first.
    void MarkOpaque() {
        const WindowRecord* record = FindWindowRecord(window);
        const ULONG kind = record != nullptr ? record->style & staticKindMask : 0;
        setAttribute(Qt::WA_OpaquePaintEvent,
                     record != nullptr && (kind == SS_TEXT || kind == SS_FGNDRECT ||
                                           kind == SS_BKGNDRECT || kind == SS_HALFTONERECT));
    }

    static int TextFlags(ULONG style) {
        int flags = 0;
        flags |= (style & DT_CENTER) != 0  ? Qt::AlignHCenter
                 : (style & DT_RIGHT) != 0 ? Qt::AlignRight
                                           : Qt::AlignLeft;
        flags |= (style & DT_VCENTER) != 0  ? Qt::AlignVCenter
                 : (style & DT_BOTTOM) != 0 ? Qt::AlignBottom
                                            : Qt::AlignTop;
        if ((style & DT_WORDBREAK) != 0) {
            flags |= Qt::TextWordWrap;
        }
        if ((style & DT_MNEMONIC) != 0) {
            flags |= Qt::TextShowMnemonic;
        }
        return flags;
    }

    static QString TextOf(const WindowRecord& record, ULONG style) {
        return (style & DT_MNEMONIC) != 0 ? MnemonicTextForQt(record.text)
                                          : QString::fromStdString(record.text);
    }

    void PaintGroupBox(QPainter& painter, const WindowRecord& record, const QColor& foreground) {
        const QString title = MnemonicTextForQt(record.text);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(QRect(0, top, width() - 1, height() - top - 1));
        if (!title.isEmpty()) {
            const QRect titleRect(6, 0, metrics.horizontalAdvance(title) + 4, metrics.height());
            painter.fillRect(titleRect, palette().color(QPalette::Window));
            painter.setPen(foreground);
            painter.drawText(titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, title);
        }
    }

    void LoadTemplateImage() {
        templateImage = QImage();
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        const ULONG kind = record->style & staticKindMask;
        if (kind != SS_BITMAP && kind != SS_ICON) {
            return;
        }
        if (const auto id = ResourceIdFromText(record->text)) {
            templateImage = ResourceBitmapImage(*id);
        }
    }

    HWND window;
    HBITMAP bitmap = 0;
    QImage templateImage;
    PmTextLine line;
};

StaticWidget* StaticOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? dynamic_cast<StaticWidget*>(record->widget.get()) : nullptr;
}

bool IsMouseMessage(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_BUTTON3DBLCLK) ||
           (msg >= WM_BUTTON1CLICK && msg <= WM_BUTTON3CLICK);
}

// A static keeps no mouse input of its own: what its procedure leaves goes to the window beneath,
// its parent, in the parent's coordinates (so a click on a dialog's picture reaches the dialog).
MRESULT PassMouseToParent(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || FindWindowRecord(record->parent) == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    const HWND parent = record->parent;
    const MPARAM point = MPFROM2SHORT(static_cast<SHORT>(SHORT1FROMMP(mp1)) + record->x,
                                      static_cast<SHORT>(SHORT2FROMMP(mp1)) + record->y);
    return WinSendMsg(parent, msg, point, mp2);
}

MRESULT StaticClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (IsMouseMessage(msg)) {
        return PassMouseToParent(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case SM_SETHANDLE:
        if (StaticWidget* widget = StaticOf(hwnd)) {
            widget->SetBitmap(static_cast<HBITMAP>(mp1));
            return TRUE;
        }
        return FALSE;
    case SM_QUERYHANDLE:
        if (StaticWidget* widget = StaticOf(hwnd)) {
            return widget->Bitmap();
        }
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterStaticClass() {
    WindowClass staticClass;
    staticClass.name = WC_STATIC;
    staticClass.proc = StaticClassProc;
    staticClass.makeWidget = [](WindowRecord& record, QWidget* parentWidget) {
        return std::unique_ptr<QWidget>(std::make_unique<StaticWidget>(record.hwnd, parentWidget));
    };
    RegisterWindowClass(std::move(staticClass));
}
