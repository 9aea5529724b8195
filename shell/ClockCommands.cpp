/*
 * Turns a command id into one call, reading the window handles from the shared ClockState: the
 * text window for settings and help, the frame for closing.
 */
#include "shell/ClockCommands.h"

#include "help/ClockHelp.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "shell/OpenMoonPhases.h"
#include "shell/OpenProgramInfo.h"
#include "shell/OpenSettingsNotebook.h"

void CarryOutClockCommand(USHORT commandId) {
    const ClockState& clock = CurrentClockState();
    switch (commandId) {
    case MenuSettingsId: OpenSettingsNotebook(clock.textWindow); break;
    case MenuHelpIndexId: ShowHelpPanel(clock.textWindow, ClockHelpPanelId); break;
    case MenuHelpForHelpId: ShowHelpForHelp(clock.textWindow); break;
    case MenuProgramInfoId: OpenProgramInfo(); break;
    case MenuMoonPhasesId: OpenMoonPhases(); break;
    // Posted, not sent, so this function returns before the frame handles the close.
    case MenuCloseId: WinPostMsg(clock.frameWindow, WM_CLOSE, 0, 0); break;
    default: break;
    }
}
