#include "platform/cp/DosSystem.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockDialogs.h"

#include <array>

ULONG SettingsNotebookDialogId() {
    std::array<ULONG, 2> version{}; // major, minor
    DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, version.data(), sizeof version);
    return version[1] < 40 ? SpiralNotebookDialogId : TabbedNotebookDialogId;
}

void OpenSettingsNotebook(HWND /*textWindow*/) {
    // TODO(dialogs): the notebook comes with its pages; then this becomes
    // WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogNotebook, 0, SettingsNotebookDialogId(),
    //           &textWindow) with the text window as creation parameter (result not used).
}
