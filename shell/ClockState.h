// The clock's program-wide state: one record with static lifetime, owned by the one thread.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "platform/pm/PmTypes.h"

#include <string>

struct ClockState {
    HWND frameWindow = 0;
    HWND textWindow = 0; // the static text child of the frame, id 2
    PFNWP textBaseProc = nullptr;
    PFNWP frameBaseProc = nullptr;
    // The date and time last read by the tick; the daylight-saving switch moves it in place.
    DATETIME currentDateTime{};
    // -1: automatic switching off; 0: standard time; > 0: the shift in seconds now applied.
    LONG dstState = -1;
    // The stored format with today's user holiday put in; at most 79 characters.
    std::string displayFormat;
    // 0: no stacking kept; 3 (HWND_TOP): always in front; 4 (HWND_BOTTOM): always behind.
    LONG stackingMode = 0;
    LONG savedStackingMode = 0; // stackingMode set aside while the popup menu is open
    LONG notMovable = 0;        // nonzero: dragging the clock is off
};

ClockState& CurrentClockState();
