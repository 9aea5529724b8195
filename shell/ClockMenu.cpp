#include "shell/ClockMenu.h"

#include "help/ClockHelp.h"
#include "platform/pm/PmMenus.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"

namespace {

constexpr ULONG popupFlags = PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 |
                             PU_MOUSEBUTTON2 | PU_KEYBOARD;

// The menu of the last opening; it is closed by the time the next opening loads a new one.
HWND lastMenu = 0;

} // namespace

void OpenClockMenu(LONG x, LONG y) {
    ClockState& clock = CurrentClockState();
    clock.savedStackingMode = clock.stackingMode;
    clock.stackingMode = 0;

    if (lastMenu != 0) {
        WinDestroyWindow(lastMenu);
        lastMenu = 0;
    }
    const HWND menu = WinLoadMenu(clock.frameWindow, 0, ClockMenuId);
    const USHORT helpAttribute = CurrentHelpState().helpAvailable != FALSE ? 0 : MIA_DISABLED;
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(MenuHelpId, TRUE),
               MPFROM2SHORT(MIA_DISABLED, helpAttribute));
    if (menu == 0 || WinPopupMenu(clock.frameWindow, clock.textWindow, menu, x, y, MenuSettingsId,
                                  popupFlags) == FALSE) {
        // No menu opened, so no WM_MENUEND will come to put the stacking back.
        clock.stackingMode = clock.savedStackingMode;
        if (menu != 0) {
            WinDestroyWindow(menu);
        }
        return;
    }
    lastMenu = menu;
}
