/*
 * Runs the information dialog modally and ignores the result of its dismissal.
 */
#include "shell/OpenProgramInfo.h"

#include "platform/pm/PmDialogs.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ProgramInfoDialog.h"

void OpenProgramInfo() {
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogProInfo, 0, ProgramInfoDialogId, nullptr);
}
