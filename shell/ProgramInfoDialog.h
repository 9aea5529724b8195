// The program information dialog 8100: the one picture of the program, borderless and centred,
// closed by a key press or a click of mouse button 1 or 2. Also the start-up picture.
#pragma once

#include "platform/pm/PmTypes.h"

// Dialog procedure of dialog 8100.
MRESULT DialogProInfo(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
