// "Position", dialog 400: stacking, movability and anchoring. Creation parameter: the clock frame
// itself (the handle, not a pointer to it), whose place "~Setzen" stores; 0 leaves it as stored.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogPosition(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
