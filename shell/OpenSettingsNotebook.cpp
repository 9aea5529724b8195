#include "shell/OpenSettingsNotebook.h"

#include "dialogs/SettingsPages.h"
#include "platform/cp/DosSystem.h"
#include "platform/pm/PmDialogs.h"
#include "resources/Kavoli_Dlg.h"

#include <array>

ULONG SettingsNotebookDialogId() {
    std::array<ULONG, 2> version{}; // major, minor
    DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, version.data(), sizeof version);
    return version[1] < 40 ? SpiralNotebookDialogId : TabbedNotebookDialogId;
}

void OpenSettingsNotebook(HWND textWindow) {
    // The creation parameter is the text window's handle itself, not a pointer to it.
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, DialogNotebook, 0, SettingsNotebookDialogId(),
              reinterpret_cast<void*>(textWindow));
}
