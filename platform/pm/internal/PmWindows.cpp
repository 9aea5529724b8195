// Creating and destroying windows, their procedures and the messages sent and posted to them.
#include "platform/pm/PmWindows.h"

#include "PmAccessible.h"
#include "PmClasses.h"
#include "PmGeometry.h"
#include "PmInput.h"
#include "PmPresentation.h"
#include "PmSession.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"

#include <QPainter>

namespace {

// The widget of a window of a class without widget of its own: it paints its background colour.
class PlainWidget : public QWidget {
public:
    explicit PlainWidget(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // Reads the palette at each paint, so a new background colour needs no more than a
        // repaint.
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }
};

// These handles have no record, so they must be recognised before a failed lookup is taken as an
// error.
bool IsPseudoWindow(HWND hwnd) {
    return hwnd == NULLHANDLE || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT;
}

} // namespace

// Builds the window in dependent steps: the record enters the table, then the widget is made from
// it, then input, geometry and presentation are applied, and only then does WM_CREATE run. The
// procedure can therefore use its own handle during WM_CREATE. Returns 0 on failure.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     const void* controlData, const void* /*presParams*/) {
    if (!WindowSystemOpen() || pszClass == nullptr) {
        return 0;
    }
    const WindowClass* windowClass = FindWindowClass(pszClass);
    if (windowClass == nullptr) {
        return 0;
    }
    WindowRecord* parent = nullptr;
    if (!IsPseudoWindow(hwndParent)) {
        parent = FindWindowRecord(hwndParent);
        // An unknown parent fails the call, whereas an unknown owner is merely dropped below.
        if (parent == nullptr) {
            return 0;
        }
    }
    auto created = std::make_unique<WindowRecord>();
    created->hwnd = AllocateHandle();
    created->className = windowClass->name;
    created->id = id;
    created->style = flStyle;
    // A null parent is stored as the desktop.
    created->parent =
        parent != nullptr ? hwndParent : (hwndParent == HWND_OBJECT ? HWND_OBJECT : HWND_DESKTOP);
    created->owner = FindWindowRecord(hwndOwner) != nullptr ? hwndOwner : NULLHANDLE;
    created->text = pszName != nullptr ? pszName : "";
    created->proc = windowClass->proc;
    created->classProc = windowClass->proc;
    created->windowWords.assign(windowClass->windowDataBytes, 0);
    created->x = x;
    created->y = y;
    created->cx = std::max<LONG>(cx, 0);
    created->cy = std::max<LONG>(cy, 0);
    WindowRecord& record = AddWindowRecord(std::move(created));
    // Kept apart from the record, which may be gone once WM_CREATE has run.
    const HWND hwnd = record.hwnd;

    QWidget* parentWidget = parent != nullptr ? parent->widget.get() : nullptr;
    std::unique_ptr<QWidget> widget = windowClass->makeWidget
                                          ? windowClass->makeWidget(record, parentWidget)
                                          : std::make_unique<PlainWidget>(parentWidget);
    const bool layerMouse = windowClass->layerMouseInput;
    LinkWidget(record, std::move(widget));
    InstallInputTranslation(record, layerMouse);
    ApplyWindowGeometry(record, false);
    ApplyPresentation(record);
    if (record.widget) {
        // Children take their visibility now, while a top-level window waits until WM_CREATE has
        // succeeded, so a refused window never flashes up. Of the insert-behind values only
        // HWND_BOTTOM has an effect here.
        if (!IsTopLevel(record)) {
            record.widget->setVisible((flStyle & WS_VISIBLE) != 0);
            if (hwndInsertBehind == HWND_BOTTOM) {
                record.widget->lower();
            }
        }
        record.widget->setEnabled((flStyle & WS_DISABLED) == 0);
    }
    // A nonzero answer refuses the window. It is then destroyed in the normal way, so its
    // procedure also gets WM_DESTROY.
    if (CallWindowProcedure(hwnd, WM_CREATE, MPFROMP(controlData), 0, MessageDelivery::Sent) != 0) {
        DestroyWindowTree(hwnd);
        return 0;
    }
    // The handler may have destroyed the window and still returned 0.
    WindowRecord* ready = FindWindowRecord(hwnd);
    if (ready == nullptr) {
        return 0;
    }
    NameAccessibleParts(*ready);
    if ((ready->style & WS_VISIBLE) != 0 && IsTopLevel(*ready)) {
        // Cleared so that WinSetWindowPos sees a change from hidden to shown and reports the old
        // state as hidden. The style is read after WM_CREATE, so a change made there counts.
        ready->style &= ~WS_VISIBLE;
        WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_SHOW);
    }
    return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
    if (FindWindowRecord(hwnd) == nullptr) {
        return FALSE;
    }
    DestroyWindowTree(hwnd);
    return TRUE;
}

// A window in the middle of being freed already counts as gone.
BOOL WinIsWindow(HAB /*hab*/, HWND hwnd) {
    return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData) {
    // Only the session's own anchor handle may register a class.
    if (hab == 0 || hab != Session().hab || pszClassName == nullptr || *pszClassName == '\0' ||
        pfnWndProc == nullptr) {
        return FALSE;
    }
    WindowClass windowClass;
    windowClass.name = pszClassName;
    windowClass.proc = pfnWndProc;
    windowClass.style = flStyle;
    // Becomes the size of the zero-filled window words of each window created from the class.
    windowClass.windowDataBytes = cbWindowData;
    RegisterWindowClass(std::move(windowClass));
    return TRUE;
}

// Returns the former head of the chain, which the new procedure needs for passing messages on and
// which another call can put back. classProc stays as it was.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    WindowRecord* record = FindWindowRecord(hwnd);
    if (record == nullptr || pfnwp == nullptr) {
        return nullptr;
    }
    PFNWP previous = record->proc;
    record->proc = pfnwp;
    // The cast gives null for widgets of other types, which are not told.
    if (auto* widget = dynamic_cast<PmWindowWidget*>(record->widget.get())) {
        widget->ProcedureSubclassed();
    }
    return previous;
}

// Runs the procedure before returning, so pointers to the caller's locals are good for the length
// of the call. A result of 0 may also mean that there was no such window.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return CallWindowProcedure(hwnd, msg, mp1, mp2, MessageDelivery::Sent);
}

// Returns before the message is handled, so anything its parameters point to must live until then.
// A null window is accepted, but an unknown one is refused.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!WindowSystemOpen() || Session().hmq == 0) {
        return FALSE;
    }
    if (hwnd != NULLHANDLE && FindWindowRecord(hwnd) == nullptr) {
        return FALSE;
    }
    EnqueueMessage(hwnd, msg, mp1, mp2);
    return TRUE;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    // Closing ends the message loop through WM_QUIT; the window is not destroyed here.
    case WM_CLOSE: WinPostMsg(hwnd, WM_QUIT, 0, 0); return 0;
    case WM_CHAR: {
        // Unhandled keys travel up the owner chain; the depth guards against owner cycles.
        static int depth = 0;
        const WindowRecord* record = FindWindowRecord(hwnd);
        // Two windows owning each other would pass a key back and forth for ever. The call that
        // finds depth at 33 gives up, after 33 forwards, and FALSE goes back down the chain.
        if (record == nullptr || record->owner == NULLHANDLE || depth > 32) {
            return FALSE;
        }
        ++depth;
        const MRESULT result = WinSendMsg(record->owner, WM_CHAR, mp1, mp2);
        --depth;
        return result;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN: {
        const HWND top = TopLevelOf(hwnd);
        // A click in an already active window does not activate it again.
        if (top != NULLHANDLE && WinQueryActiveWindow(HWND_DESKTOP) != top) {
            WinSetActiveWindow(HWND_DESKTOP, top);
        }
        return 0;
    }
    // WM_SIZE and WM_MOVE come from here, so a procedure that handles this message without passing
    // it on gets neither.
    case WM_WINDOWPOSCHANGED: {
        if (mp1 == 0) {
            return 0;
        }
        const auto* positions = static_cast<const SWP*>(PVOIDFROMMP(mp1));
        const SWP& now = positions[0];
        const SWP& before = positions[1];
        // Both the flag and a real difference are needed: SWP_SIZE with the same size sends
        // nothing. WM_SIZE carries the old size first, then the new.
        if ((now.fl & SWP_SIZE) != 0 && (now.cx != before.cx || now.cy != before.cy)) {
            WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(before.cx, before.cy),
                       MPFROM2SHORT(now.cx, now.cy));
        }
        // Still sound if the WM_SIZE handler destroyed the window: the positions belong to the
        // sender, and WinSendMsg to a missing window returns 0.
        if ((now.fl & SWP_MOVE) != 0 && (now.x != before.x || now.y != before.y)) {
            WinSendMsg(hwnd, WM_MOVE, 0, 0);
        }
        return 0;
    }
    default: return 0;
    }
}
