#include "shell/ClockDialogs.h"

void OpenMoonPhases() {
    // TODO(dialogs): WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogMondphasen, 0,
    //                          MoonPhasesDialogId, nullptr) once dialog 600 is there (result not
    //                          used).
}
