#include "shell/ClockDialogs.h"

void OpenProgramInfo() {
    // TODO(dialogs): WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogProInfo, 0, ProgramInfoDialogId,
    //                          nullptr) once dialog 8100 is there (result not used).
}
