#include "shell/ClockWindow.h"

#include "platform/pm/PmFrames.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockCommands.h"
#include "shell/ClockMenu.h"
#include "shell/ClockSettings.h"
#include "shell/ClockState.h"
#include "shell/ClockTick.h"
#include "shell/PresParamChange.h"

namespace {

// A left press starts a drag of the whole clock unless it must not move. Returns FALSE when the
// click must not reach the base procedure, whose activation would bring an always-behind clock
// to the front.
bool PressLeftButton() {
    const ClockState& clock = CurrentClockState();
    if (clock.notMovable == 0) {
        WinPostMsg(clock.frameWindow, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0);
    }
    return clock.stackingMode != static_cast<LONG>(HWND_BOTTOM);
}

void ClickRightButton() {
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinMapWindowPoints(HWND_DESKTOP, CurrentClockState().textWindow, &pointer, 1);
    OpenClockMenu(pointer.x, pointer.y);
}

} // namespace

MRESULT SubTextWin(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ClockState& clock = CurrentClockState();
    switch (msg) {
    case WM_USER: ApplyClockSettings(hwnd); break;
    case WM_PRESPARAMCHANGED: ApplyPresParamChange(LONGFROMMP(mp1)); break;
    case WM_TIMER:
        switch (SHORT1FROMMP(mp1)) {
        case ClockTickTimerId: RunClockTick(); break;
        case MinuteRedrawTimerId: RedrawClockMinute(); break;
        default: break;
        }
        break;
    case WM_COMMAND: CarryOutClockCommand(SHORT1FROMMP(mp1)); break;
    case WM_BUTTON1DOWN:
        if (!PressLeftButton()) {
            return 0;
        }
        break;
    case WM_BUTTON2CLICK: ClickRightButton(); break;
    case WM_MENUEND: clock.stackingMode = clock.savedStackingMode; break;
    default: break;
    }
    return clock.textBaseProc != nullptr ? clock.textBaseProc(hwnd, msg, mp1, mp2)
                                         : WinDefWindowProc(hwnd, msg, mp1, mp2);
}
