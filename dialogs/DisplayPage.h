// "Anzeige", dialog 3100: the display format.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogEinst(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
