#include "shell/StartupPicture.h"

void ShowStartupPicture(HAB /*hab*/) {
    // TODO(dialogs): with dialog 8100 and DialogProInfo in place:
    //   const HWND picture = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogProInfo, 0,
    //                                   ProgramInfoDialogId, nullptr);
    //   DosSleep(3000);
    //   WinDismissDlg(picture, 0);
}
