// The dry run of the daylight-saving switch: the clock's own switch decision on a simulated
// system clock that ticks once a second through a year, as on a system whose own zone keeps one
// offset all year and takes every setting.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "timezone/TzRule.h"

#include <functional>

struct SimulatedMove {
    DATETIME tick;  // the local time the tick read
    DATETIME setTo; // the time the clock was set to
    LONG newState;  // dstState after the move
};

// Ticks from 1 January of year 00:00:00 until the clock has left year, starting with dstState
// state; after each move the clock goes on from the time it was set to, as the real one does.
// A state below 0 makes no move. onMove gets each move in order. FALSE when the run was cut
// short because the clock never left the year (a guard against a rule that would keep the
// clock moving; ordinary and odd rules alike leave the year).
bool SimulateSwitchYear(const TzRule& rule, USHORT year, LONG state,
                        const std::function<void(const SimulatedMove&)>& onMove);
