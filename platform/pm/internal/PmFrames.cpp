// Frame windows (WC_FRAME): the widget that draws the frame's border, and the frame procedure.
#include "platform/pm/PmFrames.h"

#include "PmBitmaps.h"
#include "PmClasses.h"
#include "PmGeometry.h"
#include "PmTracking.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstring>
#include <qdrawutil.h>

namespace {

// Every top-level frame carries its text as the window's title, drawn or not, so that task bars
// and pagers name it; a frame without text keeps the title it has (the switch entry's).
void TitleTopLevelFrame(const WindowRecord& record, QWidget& widget) {
    if (widget.isWindow() && !record.text.empty()) {
        widget.setWindowTitle(QString::fromStdString(record.text));
    }
}

// Paints a frame's background and border from the record's current style, so a style change needs
// no more than a repaint.
class FrameWidget : public QWidget, public PmWindowWidget {
public:
    FrameWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), window(hwnd) {
        // A plain QWidget takes no focus by click or Tab; this policy lets the frame take it both
        // ways.
        setFocusPolicy(Qt::StrongFocus);
    }

    void WindowStyleChanged() override { update(); }

    void WindowTextChanged() override {
        if (const WindowRecord* record = FindWindowRecord(window)) {
            TitleTopLevelFrame(*record, *this);
        }
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const WindowRecord* record = FindWindowRecord(window);
        // The background is filled before this check, so even a widget whose record is gone is not
        // left with stale pixels.
        if (record == nullptr) {
            return;
        }
        if (isWindow() && (record->frameCreateFlags & FCF_TITLEBAR) != 0) {
            return; // the window system draws the frame of a window with a title bar
        }
        const ULONG style = record->style;
        // One border at most is drawn, and the order decides. A style with both FS_DLGBORDER and
        // FS_SIZEBORDER gets the raised panel 3 pixels wide, not the one of 4.
        if ((style & FS_DLGBORDER) != 0) {
            qDrawShadePanel(&painter, rect(), palette(), false, 3);
        } else if ((style & FS_SIZEBORDER) != 0) {
            qDrawShadePanel(&painter, rect(), palette(), false, 4);
        } else if ((style & FS_BORDER) != 0) {
            painter.setPen(palette().color(QPalette::Shadow));
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
            // height. For a widget 100 wide the width becomes 99, which puts the right line on
            // column 99, the last visible one.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    HWND window;
};

std::unique_ptr<QWidget> MakeFrameWidget(WindowRecord& record, QWidget* parentWidget) {
    // A frame without a parent widget starts as a borderless window. TakeFrameCreationData
    // replaces these flags when a title bar is asked for.
    const Qt::WindowFlags flags =
        parentWidget == nullptr ? Qt::Window | Qt::FramelessWindowHint : Qt::Widget;
    return std::make_unique<FrameWidget>(record.hwnd, parentWidget, flags);
}

// Runs while WM_CREATE is handled and merges the creation flags into the record. Border bits are
// only added, so those already in the style stay.
void TakeFrameCreationData(WindowRecord& record, const FRAMECDATA& data) {
    // Kept for later: paintEvent and ApplyWindowGeometry both look for FCF_TITLEBAR here.
    record.frameCreateFlags = data.flCreateFlags;
    if ((data.flCreateFlags & FCF_DLGBORDER) != 0) {
        record.style |= FS_DLGBORDER;
    }
    if ((data.flCreateFlags & FCF_BORDER) != 0) {
        record.style |= FS_BORDER;
    }
    if ((data.flCreateFlags & FCF_SIZEBORDER) != 0) {
        record.style |= FS_SIZEBORDER;
    }
    if ((data.flCreateFlags & FCF_ACCELTABLE) != 0) {
        if (const AcceleratorTable* table = FindAcceleratorResource(data.idResources)) {
            record.accelerators = table->entries;
        }
    }
    QWidget* widget = record.widget.get();
    // Icon, title bar and title belong to windows of the window system, so a frame inside another
    // window is finished here.
    if (widget == nullptr || !widget->isWindow()) {
        return;
    }
    if ((data.flCreateFlags & FCF_ICON) != 0) {
        if (const BitmapResource* icon = FindIconResource(data.idResources)) {
            const QImage image = ImageFromFileBytes(icon->imageBytes);
            // An icon that cannot be decoded leaves the window's present icon in place.
            if (!image.isNull()) {
                widget->setWindowIcon(QIcon(QPixmap::fromImage(image)));
            }
        }
    }
    if ((data.flCreateFlags & FCF_TITLEBAR) != 0) {
        // CustomizeWindowHint switches off Qt's default set of title bar buttons, so the close
        // button and system menu appear only with FCF_SYSMENU. The new set also drops
        // FramelessWindowHint.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if ((data.flCreateFlags & FCF_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        widget->setWindowFlags(flags);
        // Changing the flags can make Qt recreate the native window, so the record's place is put
        // on the widget again.
        ApplyWindowGeometry(record, false);
    }
    TitleTopLevelFrame(record, *widget);
}

} // namespace

MRESULT FrameClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE: {
        WindowRecord* record = FindWindowRecord(hwnd);
        if (record == nullptr) {
            return 0;
        }
        // A frame can be created without creation data. Its record then keeps the style it came
        // with and no frame flags are taken over.
        if (mp1 != 0) {
            FRAMECDATA data;
            // Copied into a local because the parameter is a bare pointer, with no promise about
            // its alignment.
            std::memcpy(&data, PVOIDFROMMP(mp1), sizeof data);
            TakeFrameCreationData(*record, data);
        }
        if ((record->style & FS_SYSMODAL) != 0 && record->widget && record->widget->isWindow()) {
            // Qt ignores a change of modality while a window is visible, so it is set during
            // creation.
            record->widget->setWindowModality(Qt::ApplicationModal);
        }
        return 0;
    }
    case WM_UPDATEFRAME: WinInvalidateRect(hwnd, nullptr, FALSE); return TRUE;
    case WM_TRACKFRAME: return StartFrameTracking(hwnd, LONGFROMMP(mp1)) ? TRUE : FALSE;
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_HELP:
    case WM_CONTROL:
        // A frame hands these to its client window when it has one.
        if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) {
            return WinSendMsg(client, msg, mp1, mp2);
        }
        if (msg == WM_HELP) {
            const WindowRecord* record = FindWindowRecord(hwnd);
            // The hook is called only for a frame that is no dialog; a dialog without a client
            // answers 0.
            return record != nullptr && !record->isDialog ? CallHelpHook(hwnd, mp1) : 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void RegisterFrameClass() {
    WindowClass frame;
    frame.name = WC_FRAME;
    frame.proc = FrameClassProc;
    frame.makeWidget = MakeFrameWidget;
    RegisterWindowClass(std::move(frame));
}
