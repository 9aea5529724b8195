#include "platform/pm/PmQueue.h"

#include "PmAccessible.h"
#include "PmClasses.h"
#include "PmGeometry.h"
#include "PmInput.h"
#include "PmSession.h"
#include "PmTranslations.h"
#include "PmWindowTable.h"
#include "PmX11.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"

#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtGlobal>
#include <array>
#include <cstdlib>
#include <string_view>

void StopAllTimers();                            // PmTimers.cpp
void NoteTimerMessageTaken(const QMSG& message); // PmTimers.cpp
void ReleaseAllPresentationSpaces();             // PmGpi.cpp
void ForgetSwitchEntries();                      // PmSwitchList.cpp
void ForgetAllZOrder();                          // PmZOrder.cpp

namespace {

PmSession session;

// Qt keeps pointers to argc and argv for the application's lifetime.
int applicationArgc = 1;
char applicationName[] = "kavoli";
std::array<char*, 2> applicationArgv{applicationName, nullptr};

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// xcb when there is an X display and nobody chose a platform; FALSE when no display is there,
// or when the X display to be used cannot be opened (Qt would end the process).
bool ChooseWindowSystem() {
    if (EnvironmentSet("QT_QPA_PLATFORM")) {
        return std::string_view(std::getenv("QT_QPA_PLATFORM")).substr(0, 3) != "xcb" ||
               CanOpenX11Display();
    }
    if (EnvironmentSet("DISPLAY")) {
        if (!CanOpenX11Display()) {
            return false;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    return EnvironmentSet("WAYLAND_DISPLAY");
}

// The clock's window is small and repaints a few characters a second. Qt's X11 backing store
// sends pictures through shared memory and then waits for the server's completion event, two
// more wake-ups a second than sending the few changed pixels in the request itself. So shared
// memory is off unless the user chose: QT_XCB_NO_MITSHM=0 turns it on (Qt itself turns it off
// for any value, so the 0 is taken away), any other value is left to Qt.
void PreferPlainImageTransport() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    } else if (qgetenv("QT_XCB_NO_MITSHM") == "0") {
        qunsetenv("QT_XCB_NO_MITSHM");
    }
}

// Qt's own event dispatcher runs a tick with fewer instructions than the one built on glib's
// main loop (the clock's dialogs are Qt's own, so nothing needs glib's loop). Chosen unless the
// user set QT_NO_GLIB: an empty value keeps glib's.
void PreferQtEventDispatcher() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", "1");
    }
}

bool Matches(const QMSG& message, HWND hwndFilter, ULONG first, ULONG last) {
    if (hwndFilter != 0) {
        HWND hwnd = message.hwnd;
        bool inside = false;
        for (WindowRecord* record = FindWindowRecord(hwnd); record != nullptr;
             record = FindWindowRecord(record->parent)) {
            if (record->hwnd == hwndFilter) {
                inside = true;
                break;
            }
        }
        if (!inside) {
            return false;
        }
    }
    if (first == 0 && last == 0) {
        return true;
    }
    if (first <= last) {
        return message.msg >= first && message.msg <= last;
    }
    // A reversed range takes everything outside last+1 .. first-1.
    return message.msg >= first || message.msg <= last;
}

bool TakeMessage(QMSG* pqmsg, HWND hwndFilter, ULONG first, ULONG last, bool remove) {
    for (auto it = session.queue.begin(); it != session.queue.end(); ++it) {
        if (Matches(*it, hwndFilter, first, last)) {
            *pqmsg = *it;
            if (remove) {
                session.queue.erase(it);
                NoteTimerMessageTaken(*pqmsg);
            }
            return true;
        }
    }
    return false;
}

} // namespace

bool PmApplication::notify(QObject* receiver, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        session.hab != 0 && TranslateKeyEvent(receiver, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        event->spontaneous() && TakesNoPointerFocus(receiver)) {
        // Delivered as a press Qt did not see from the window system, so it gives the focus to
        // neither the widget nor a window around it.
        const auto* press = static_cast<QMouseEvent*>(event);
        QMouseEvent delivered(press->type(), press->position(), press->scenePosition(),
                              press->globalPosition(), press->button(), press->buttons(),
                              press->modifiers(), press->pointingDevice());
        const bool result = QApplication::notify(receiver, &delivered);
        event->setAccepted(delivered.isAccepted());
        return result;
    }
    return QApplication::notify(receiver, event);
}

PmSession& Session() {
    return session;
}

bool WindowSystemOpen() {
    return session.hab != 0;
}

void EnqueueMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    QMSG message;
    message.hwnd = hwnd;
    message.msg = msg;
    message.mp1 = mp1;
    message.mp2 = mp2;
    message.time = static_cast<ULONG>(session.clock.isValid() ? session.clock.elapsed() : 0);
    // No round trip to the window system for every posted message (the tick posts one a second).
    message.ptl = DesktopPointFromGlobal(LastPointerPosition());
    session.queue.push_back(message);
}

void DropQueuedMessages(HWND hwnd) {
    std::erase_if(session.queue, [hwnd](const QMSG& message) { return message.hwnd == hwnd; });
}

HAB WinInitialize(ULONG /*flOptions*/) {
    if (session.hab != 0) {
        return session.hab;
    }
    if (QCoreApplication::instance() == nullptr) {
        if (!ChooseWindowSystem()) {
            return 0;
        }
        PreferPlainImageTransport();
        PreferQtEventDispatcher();
        session.application =
            std::make_unique<PmApplication>(applicationArgc, applicationArgv.data());
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        session.application.reset();
        return 0;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    InstallGermanQtTexts();
    InstallAccessibility();
    session.clock.start();
    RegisterBuiltInClasses();
    session.hab = AllocateHandle();
    return session.hab;
}

BOOL WinTerminate(HAB hab) {
    if (hab == 0 || hab != session.hab) {
        return FALSE;
    }
    if (session.hmq != 0) {
        WinDestroyMsgQueue(session.hmq);
    }
    DestroyAllWindows();
    StopAllTimers();
    ReleaseAllPresentationSpaces();
    ForgetSwitchEntries();
    ForgetAllZOrder();
    RemoveInputTranslation();
    ClearWindowClasses();
    RemoveGermanQtTexts();
    session.queue.clear();
    session.openMenu = 0;
    session.activeWindow = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session.hab = 0;
    session.application.reset();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG /*cmsg*/) {
    if (hab == 0 || hab != session.hab || session.hmq != 0) {
        return 0;
    }
    session.hmq = AllocateHandle();
    return session.hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    if (hmq == 0 || hmq != session.hmq) {
        return FALSE;
    }
    DestroyAllWindows();
    StopAllTimers();
    session.queue.clear();
    session.hmq = 0;
    return TRUE;
}

BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    if (pqmsg == nullptr || hab == 0 || hab != session.hab) {
        return FALSE;
    }
    for (;;) {
        if (TakeMessage(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true)) {
            return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
        }
        // Objects whose deletion Qt deferred go now; a local loop never reaches them otherwise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl) {
    if (pqmsg == nullptr || hab == 0 || hab != session.hab) {
        return FALSE;
    }
    if (TakeMessage(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, (fl & PM_REMOVE) != 0)) {
        return TRUE;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return TakeMessage(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, (fl & PM_REMOVE) != 0)
               ? TRUE
               : FALSE;
}

MRESULT WinDispatchMsg(HAB /*hab*/, const QMSG* pqmsg) {
    if (pqmsg == nullptr || pqmsg->hwnd == 0) {
        return 0;
    }
    return CallWindowProcedure(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2,
                               MessageDelivery::Dispatched);
}

HAB WinQueryAnchorBlock(HWND hwnd) {
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
        return session.hab;
    }
    return FindWindowRecord(hwnd) != nullptr ? session.hab : 0;
}
