// "Zeitzone", dialog 500: the TZ rule, the automatic switching, the update of config.sys.
#pragma once

#include "platform/pm/PmTypes.h"

MRESULT DialogZeitzone(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
