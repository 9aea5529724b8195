// What the daylight-saving switch does at one tick: the decision, without its effects, so that
// the running clock and the dry run of kavoli-text make exactly the same moves.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "timezone/TzRule.h"

#include <optional>

inline constexpr ULONG ForwardBeepHertz = 1440;
inline constexpr ULONG BackwardBeepHertz = 440;
inline constexpr ULONG SwitchBeepMilliseconds = 200;

struct DaylightMove {
    LONG newState = 0;
    ULONG beepHertz = 0;
    // The time the system clock is set to; nothing when the switch follows a system zone that
    // moves local time itself and only the state changes.
    std::optional<DATETIME> setClockTo;
};

// The move the switch makes for dstState at the local time now under rule, or nothing.
// With a zone that keeps one offset, the clock moves forward by the rule's shift just after
// the start instant and back just after the end instant. A forward move is made only when the
// shift is also in force at the time it gives, taken on the day that time falls on, so the
// clock is never moved into daylight time that has already ended (no move forward in the last
// shift-length before the end, none in the repeated hour, no back and forth across midnight).
// With a zone that moves local time itself, the state follows that zone: the rule's shift
// while it reports daylight time, 0 while it reports standard time; the clock is never set.
std::optional<DaylightMove> DecideDaylightMove(const TzRule& rule, LONG dstState,
                                               const DATETIME& now, SystemDaylight system);

// The state to store when the automatic switching is switched on at now: the shift in force by
// the rule (the clock is taken to show daylight time already), or, with a zone that moves local
// time itself, the rule's shift while the zone reports daylight time and 0 otherwise.
LONG DaylightStateAt(const TzRule& rule, const DATETIME& now, SystemDaylight system);
