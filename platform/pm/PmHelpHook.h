// The entry by which the help services see the help requests that reach default processing.
#pragma once

#include "platform/pm/PmTypes.h"

// Called with the window that got WM_HELP and the id in its mp1 (the focused control for F1,
// the button for a help button). Returns TRUE when it showed help.
using PFNHELPHOOK = BOOL (*)(HWND hwndDialog, USHORT idControl);

// Puts the hook in place (nullptr: none) and returns the one before. WinDefDlgProc, and the frame
// procedure of a frame without client, hand WM_HELP to it and return its answer.
PFNHELPHOOK WinSetHelpHook(PFNHELPHOOK pfnHook);
