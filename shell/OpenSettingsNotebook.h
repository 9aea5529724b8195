// "~Einstellungen" in the clock's popup menu: the settings notebook, modal on the clock's thread
// (the clock keeps ticking meanwhile).
#pragma once

#include "platform/pm/PmTypes.h"

// "~Einstellungen" (2100): the settings notebook, told the text window so that its "~Setzen"
// can post WM_USER to it.
void OpenSettingsNotebook(HWND textWindow);

// The notebook's form for the system version: dialog 200 (spiral-bound) when the minor version
// is below 40, else 1000 (tabbed).
ULONG SettingsNotebookDialogId();
