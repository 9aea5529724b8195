// "Feiertage", dialog 300: the user's own holidays.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogFeiertage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
