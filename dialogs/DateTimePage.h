// "Datum & Zeit", dialog 5100: the running date and time, set into the system clock.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT TimeDate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
