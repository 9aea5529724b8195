// Timers posting WM_TIMER (mp1 = timer id) to a window.
#pragma once

#include "platform/pm/PmTypes.h"

// Starts timer idTimer of hwnd with a period of dtTimeout ms and returns idTimer (0 on failure).
// Starting a running id again only restarts its period. A timer never has more than one WM_TIMER
// waiting in the queue. With hwnd 0 the layer picks a free id, returns it and posts to hwnd 0.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);

// Stops it and removes its waiting WM_TIMER. FALSE when it was not running.
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);
