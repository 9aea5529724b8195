// A text static whose text changes puts the changed part on the screen at once, and what the
// screen shows is what the control paints; where another control covers it, Qt repaints it.
#include "PmTestSupport.h"
#include "PmWindowTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

using StaticPaintTest = PmTest;

QWidget* WidgetOf(HWND hwnd) {
    const WindowRecord* record = FindWindowRecord(hwnd);
    return record != nullptr ? record->widget.get() : nullptr;
}

// What the screen shows of the frame: the platform's own picture of the window.
QImage OnScreen(QWidget* frame) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(frame->window()->winId(), 0, 0, frame->width(), frame->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the frame and its children paint now.
QImage Painted(QWidget* frame) {
    return frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the window system show the frame (Qt's own events included) until the screen shows what
// the frame paints; false after 3 seconds.
bool ShownAsPainted(QWidget* frame) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (frame->windowHandle() != nullptr && frame->windowHandle()->isExposed() &&
            OnScreen(frame) == Painted(frame)) {
            return true;
        }
    }
    return false;
}

TEST_F(StaticPaintTest, AChangedTextIsOnTheScreenBeforeTheNextMessage) {
    const HWND frame = CreateFrame(10, 10, 240, 40);
    const HWND text =
        WinCreateWindow(frame, WC_STATIC, "12:00:00", WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER,
                        0, 0, 240, 40, frame, HWND_TOP, 2, nullptr, nullptr);
    QWidget* frameWidget = WidgetOf(frame);
    ASSERT_NE(frameWidget, nullptr);
    ASSERT_TRUE(ShownAsPainted(frameWidget));
    const QImage before = OnScreen(frameWidget);
    for (const char* tick : {"12:00:01", "12:00:02", "12:00:10", "12:01:00"}) {
        ASSERT_TRUE(WinSetWindowText(text, tick));
        const QImage shown = OnScreen(frameWidget); // no message dispatched in between
        EXPECT_NE(shown, before) << tick;
        EXPECT_EQ(shown, Painted(frameWidget)) << tick;
    }
}

TEST_F(StaticPaintTest, ACoveredTextIsRepaintedByTheWindowSystem) {
    const HWND frame = CreateFrame(10, 10, 240, 40);
    const HWND text =
        WinCreateWindow(frame, WC_STATIC, "12:00:00", WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER,
                        0, 0, 240, 40, frame, HWND_BOTTOM, 2, nullptr, nullptr);
    // A control over the seconds.
    const HWND cover = WinCreateWindow(frame, WC_STATIC, nullptr, WS_VISIBLE | SS_FGNDRECT, 150, 0,
                                       90, 40, frame, HWND_TOP, 3, nullptr, nullptr);
    ASSERT_NE(cover, 0u);
    QWidget* frameWidget = WidgetOf(frame);
    ASSERT_NE(frameWidget, nullptr);
    ASSERT_TRUE(ShownAsPainted(frameWidget));
    ASSERT_TRUE(WinSetWindowText(text, "12:00:01"));
    EXPECT_TRUE(ShownAsPainted(frameWidget));
}

} // namespace
