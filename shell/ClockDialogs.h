// The dialogs the clock's popup menu opens, each modal on the clock's thread (the clock keeps
// ticking meanwhile). One file each: OpenSettingsNotebook.cpp, OpenProgramInfo.cpp,
// OpenMoonPhases.cpp.
#pragma once

#include "platform/pm/PmTypes.h"

// "~Einstellungen" (2100): the settings notebook, told the text window so that its "~Setzen"
// can post WM_USER to it.
void OpenSettingsNotebook(HWND textWindow);

// The notebook's form for the system version: dialog 200 (spiral-bound) when the minor version
// is below 40, else 1000 (tabbed).
ULONG SettingsNotebookDialogId();

// "~Programminfo" (2500): the program information dialog 8100.
void OpenProgramInfo();

// "~Mondphasen" (2501): the moon-phases dialog 600.
void OpenMoonPhases();
