// WM_TRACKFRAME: the user moves a frame with the mouse (the window system's own move where it
// offers one, else the layer follows the pointer) or with the keyboard. The end of a move that
// changed the place is one WM_WINDOWPOSCHANGED with SWP_MOVE to the frame.
#include "PmTracking.h"

#include "PmGeometry.h"
#include "PmInput.h"
#include "PmWindowSystem.h"
#include "PmWindowTable.h"
#include "PmX11.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmWindows.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <array>
#include <memory>

namespace {

enum class TrackMode { Mouse, SystemMove, Keyboard };

constexpr int keyboardStep = 8;         // pixels per arrow key press
constexpr int fineKeyboardStep = 1;     // with Ctrl
constexpr int systemMovePollMs = 40;    // button state while the window system moves
constexpr int systemMoveSettleMs = 120; // the window system's last move arrives

struct Tracking {
    HWND frame = 0;
    TrackMode mode = TrackMode::Mouse;
    QPoint startPointer;  // Qt global
    QPoint startTopLeft;  // Qt global top-left of the frame widget
    QPoint originTopLeft; // where the frame was when the move began
    POINTL startPosition; // PM position of the frame
    SWP before;
    std::unique_ptr<QTimer> poll;
    std::unique_ptr<QTimer> settle;
};

std::unique_ptr<Tracking> tracking;

// Moves the frame by its record (Qt's idea of a top-level window's place can be stale).
void MoveFrameTo(const QPoint& topLeft) {
    WindowRecord* record = FindWindowRecord(tracking->frame);
    if (record == nullptr || !record->widget) {
        return;
    }
    const QRect screen = PrimaryScreenRect();
    record->x = topLeft.x() - screen.x();
    record->y = screen.y() + screen.height() - topLeft.y() - record->cy;
    ApplyWindowGeometry(*record, false);
}

void EndTracking(bool keep) {
    if (!tracking) {
        return;
    }
    std::unique_ptr<Tracking> ended = std::move(tracking);
    WindowRecord* record = FindWindowRecord(ended->frame);
    if (record == nullptr || !record->widget) {
        return;
    }
    QWidget* widget = record->widget.get();
    if (ended->mode != TrackMode::SystemMove) {
        widget->releaseMouse();
    }
    if (ended->mode == TrackMode::Keyboard) {
        widget->releaseKeyboard();
    }
    if (ended->mode == TrackMode::SystemMove) {
        // The window manager moved it: its place is the X server's word.
        if (const std::optional<POINTL> place = WindowSystemPlace(*record)) {
            record->x = place->x;
            record->y = place->y;
        } else {
            ReadTopLevelGeometry(*record);
        }
    }
    if (!keep) {
        tracking = std::move(ended);
        MoveFrameTo(tracking->originTopLeft);
        ended = std::move(tracking);
    }
    ForgetHeldMouseButtons();
    if (!keep || (record->x == ended->startPosition.x && record->y == ended->startPosition.y)) {
        return;
    }
    std::array<SWP, 2> positions{};
    positions[0].fl = SWP_MOVE;
    positions[0].x = record->x;
    positions[0].y = record->y;
    positions[0].cx = record->cx;
    positions[0].cy = record->cy;
    positions[0].hwnd = record->hwnd;
    positions[1] = ended->before;
    WinSendMsg(ended->frame, WM_WINDOWPOSCHANGED, MPFROMP(positions.data()), 0);
}

// After the window system's move: wait briefly for its last reposition, then end.
void SettleSystemMove() {
    if (!tracking || tracking->settle) {
        return;
    }
    if (tracking->poll) {
        tracking->poll->stop();
    }
    tracking->settle = std::make_unique<QTimer>();
    tracking->settle->setSingleShot(true);
    QObject::connect(tracking->settle.get(), &QTimer::timeout, [] { EndTracking(true); });
    tracking->settle->start(systemMoveSettleMs);
}

bool HandleMouseTracking(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        MoveFrameTo(tracking->startTopLeft + (now - tracking->startPointer));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            EndTracking(true);
        }
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

bool HandleKeyboardTracking(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int step =
            (key->modifiers() & Qt::ControlModifier) != 0 ? fineKeyboardStep : keyboardStep;
        QPoint delta;
        switch (key->key()) {
        case Qt::Key_Left: delta = QPoint(-step, 0); break;
        case Qt::Key_Right: delta = QPoint(step, 0); break;
        case Qt::Key_Up: delta = QPoint(0, -step); break;
        case Qt::Key_Down: delta = QPoint(0, step); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: EndTracking(true); return true;
        case Qt::Key_Escape: EndTracking(false); return true;
        default: return true;
        }
        const WindowRecord* record = FindWindowRecord(tracking->frame);
        if (record != nullptr && record->widget) {
            MoveFrameTo(GlobalTopLeftOf(*record) + delta);
            QCursor::setPos(QCursor::pos() + delta);
            // The pointer's move must not move the frame a second time.
            tracking->startPointer += delta;
            tracking->startTopLeft += delta;
        }
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        MoveFrameTo(tracking->startTopLeft + (now - tracking->startPointer));
        return true;
    }
    case QEvent::MouseButtonPress: EndTracking(true); return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

} // namespace

bool StartFrameTracking(HWND frame, ULONG flags) {
    WindowRecord* record = FindWindowRecord(frame);
    if (tracking || record == nullptr || !IsTopLevel(*record) || !record->widget ||
        !record->widget->isVisible() || (flags & TF_MOVE) != TF_MOVE) {
        return false;
    }
    const bool keyboard = (flags & TF_SETPOINTERPOS) != 0;
    if (!keyboard && (HeldMouseButtons() & 1u) == 0) {
        return false; // the button is up already: there is nothing to drag
    }
    QWidget* widget = record->widget.get();
    auto started = std::make_unique<Tracking>();
    started->frame = frame;
    started->startTopLeft = GlobalTopLeftOf(*record);
    started->originTopLeft = started->startTopLeft;
    started->startPosition = POINTL{record->x, record->y};
    WinQueryWindowPos(frame, &started->before);
    if (keyboard) {
        started->mode = TrackMode::Keyboard;
        QCursor::setPos(started->startTopLeft + QPoint(record->cx / 2, record->cy / 2));
        started->startPointer = QCursor::pos();
        tracking = std::move(started);
        widget->activateWindow();
        widget->grabKeyboard();
        widget->grabMouse();
        return true;
    }
    started->startPointer = LastButton1PressPoint();
    QWindow* window = widget->windowHandle();
    // The window manager's move, started from the pointer's true place: Qt's own
    // startSystemMove() maps the press through the window's position as Qt knows it, which is
    // still (0, 0) after the first show under some window managers, and the clock would jump.
    if (RunningOnX11() && window != nullptr && StartWindowManagerMove(widget->winId())) {
        started->mode = TrackMode::SystemMove;
        started->poll = std::make_unique<QTimer>();
        QObject::connect(started->poll.get(), &QTimer::timeout, [] {
            if (QueryPointerButton1().value_or(false) == false) {
                SettleSystemMove();
            }
        });
        started->poll->start(systemMovePollMs);
        tracking = std::move(started);
        return true;
    }
    started->mode = TrackMode::Mouse;
    tracking = std::move(started);
    widget->grabMouse();
    return true;
}

bool TrackingHandlesEvent(HWND frame, QEvent* event) {
    if (!tracking || tracking->frame != frame) {
        return false;
    }
    switch (tracking->mode) {
    case TrackMode::Mouse: return HandleMouseTracking(event);
    case TrackMode::Keyboard: return HandleKeyboardTracking(event);
    case TrackMode::SystemMove:
        if (event->type() == QEvent::MouseButtonRelease) {
            SettleSystemMove();
            return true;
        }
        if (tracking->settle && event->type() == QEvent::Move) {
            tracking->settle->start(systemMoveSettleMs);
        }
        return false;
    }
    return false;
}

bool IsTracking(HWND frame) {
    return tracking && tracking->frame == frame;
}

void ForgetTrackingOf(HWND hwnd) {
    if (tracking && tracking->frame == hwnd) {
        tracking.reset();
    }
}
