/*
 * Handles the frame's accelerator commands and stores the clock's place after a move. SubFrameWin
 * receives both: a command it carries out ends there, while a position change is saved first and
 * then still goes to the base procedure. The stored place is written before the new layout is
 * made.
 */
#include "shell/FrameWindow.h"

#include "help/ClockHelp.h"
#include "platform/pm/PmFrames.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "shell/ClockLayout.h"
#include "shell/ClockMenu.h"
#include "shell/ClockState.h"

#include <cstdint>
#include <limits>

namespace {

// A command of the accelerator table; FALSE for the ids that are not the frame's.
bool CarryOutFrameCommand(USHORT commandId) {
    const ClockState& clock = CurrentClockState();
    switch (commandId) {
    case MenuHelpIndexId: ShowHelpPanel(clock.frameWindow, ClockHelpPanelId); return true;
    case MenuCloseId: WinPostMsg(clock.frameWindow, WM_CLOSE, 0, 0); return true;
    case KeyMoveClockId:
        // A clock that must not move still swallows the key, so the base procedure never sees it.
        if (clock.notMovable == 0) {
            WinPostMsg(clock.frameWindow, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE | TF_SETPOINTERPOS),
                       0);
        }
        return true;
    // The point is in the text window's coordinates, as for a right click.
    case KeyClockMenuId: OpenClockMenu(0, 0); return true;
    default: return false;
    }
}

// The sum is made in 64 bits, because two large LONG values could overflow, and is capped at the
// largest LONG. An x of 900 and a cx of 200 give 1100.
LONG RightEdge(const SWP& position) {
    const std::int64_t edge = std::int64_t{position.x} + position.cx;
    return edge > std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max()
                                                   : static_cast<LONG>(edge);
}

} // namespace

void SaveClockMove(const SWP& newPosition) {
    // Without the size test, the layout started below would come back here and store its own
    // corrected place.
    if ((newPosition.fl & SWP_MOVE) == 0 || (newPosition.fl & SWP_SIZE) != 0) {
        return;
    }
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(CurrentClockState().frameWindow),
                                             SettingsFileName.data());
    const char* const settings = SettingsApplication.data();
    // The key is both switch and value: 0 or missing means not right-anchored and stays untouched,
    // while a stored 1100 becomes 900 when a clock 200 wide moves to x 700.
    if (QueryProfileLong(profile, settings, AusrichtungKey.data()).value_or(0) != 0) {
        WriteProfileLong(profile, settings, AusrichtungKey.data(), RightEdge(newPosition));
    }
    WriteProfileLongPair(profile, settings, PlatzKey.data(), {newPosition.x, newPosition.y});
    PrfCloseProfile(profile);
    // A clock dragged partly off the screen comes back inside; that place is not stored.
    LayOutClockNow();
}

MRESULT SubFrameWin(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const ClockState& clock = CurrentClockState();
    switch (msg) {
    case WM_COMMAND:
        if (CarryOutFrameCommand(SHORT1FROMMP(mp1))) {
            return TRUE;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        if (const auto* positions = static_cast<const SWP*>(PVOIDFROMMP(mp1))) {
            // The first SWP is the new position, the second the old one.
            SaveClockMove(positions[0]);
        }
        break;
    default: break;
    }
    return clock.frameBaseProc != nullptr ? clock.frameBaseProc(hwnd, msg, mp1, mp2)
                                          : WinDefWindowProc(hwnd, msg, mp1, mp2);
}
