// The clock's text window procedure.
#pragma once

#include "platform/pm/PmTypes.h"

// Subclasses the static text window: settings reload (WM_USER), font and colour changes, the
// tick and the minute redraw, the menu's commands, drag start and the always-behind click, the
// popup menu on a right click. Passes every message on to textBaseProc afterwards, except a left
// press while the clock stays behind.
MRESULT SubTextWin(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
