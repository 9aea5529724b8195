// The clock's text window procedure and the commands of its popup menu.
#pragma once

#include "platform/pm/PmTypes.h"

// Subclasses the static text window: settings reload (WM_USER), font and colour changes, the
// tick and the minute redraw, the menu's commands, drag start and the always-behind click, the
// popup menu on a right click. Passes every message on to textBaseProc afterwards, except a left
// press while the clock stays behind.
MRESULT SubTextWin(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Carries out a command of the popup menu (2100, 2401, 2403, 2500, 2501, 2600); other ids do
// nothing.
void CarryOutClockCommand(USHORT commandId);
