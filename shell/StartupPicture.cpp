#include "shell/StartupPicture.h"

#include "platform/cp/DosSystem.h"
#include "platform/pm/PmDialogs.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ProgramInfoDialog.h"

namespace {

constexpr ULONG startupPictureMilliseconds = 3000;

} // namespace

void ShowStartupPicture(HAB /*hab*/) {
    // WinLoadDlg returns only once the picture is on the screen: the wait processes no messages,
    // so nothing would be drawn during it.
    const HWND picture =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogProInfo, 0, ProgramInfoDialogId, nullptr);
    DosSleep(startupPictureMilliseconds);
    WinDismissDlg(picture, 0);
}
