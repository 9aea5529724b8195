/*
 * Runs the moon-phases dialog modally; OpenMoonPhases returns once it is dismissed.
 */
#include "shell/OpenMoonPhases.h"

#include "dialogs/MoonPhasesDialog.h"
#include "platform/pm/PmDialogs.h"
#include "resources/Kavoli_Dlg.h"

void OpenMoonPhases() {
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogMondphasen, 0, MoonPhasesDialogId, nullptr);
}
