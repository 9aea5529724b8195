// The clock's popup menu 2000.
#pragma once

#include "platform/cp/Os2Types.h"

// Opens the popup menu with item 2100 at (x, y) relative to the frame, parent the frame, owner
// the text window; no stacking while it is open (WM_MENUEND puts stackingMode back). The
// "~Hilfe" submenu is enabled exactly when help is available.
void OpenClockMenu(LONG x, LONG y);
