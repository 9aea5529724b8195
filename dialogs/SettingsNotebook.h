// The settings notebook, dialogs 200 (spiral-bound) and 1000 (tabbed), with the six pages of
// SettingsPages.h.
#pragma once

#include "platform/pm/PmTypes.h"

// Creation parameter: the clock's text window itself (the handle, not a pointer to it), which gets
// WM_USER after each "~Setzen". Each page's creation parameter is the clock frame, the text
// window's parent (the handle itself; 0 without a clock).
MRESULT DialogNotebook(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
