// "Position", dialog 400: stacking, movability and anchoring.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogPosition(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
