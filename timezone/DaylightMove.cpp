#include "timezone/DaylightMove.h"

#include "timezone/DateTimeShift.h"
#include "timezone/DaylightShift.h"

namespace {

LONG SecondOfDay(const DATETIME& dateTime) {
    return (LONG{dateTime.hours} * 60 + dateTime.minutes) * 60 + dateTime.seconds;
}

LONG ShiftAt(const TzRule& rule, const DATETIME& dateTime) {
    return DaylightShiftAt(rule, SecondOfDay(dateTime), dateTime.day, dateTime.month,
                           dateTime.year);
}

// The state follows the system zone; nothing is set.
std::optional<DaylightMove> FollowSystemZone(const TzRule& rule, LONG dstState,
                                             SystemDaylight system) {
    if (dstState == 0 && system == SystemDaylight::Daylight && rule.shiftSeconds > 0) {
        return DaylightMove{rule.shiftSeconds, ForwardBeepHertz, std::nullopt};
    }
    if (dstState > 0 && system == SystemDaylight::Standard) {
        return DaylightMove{0, BackwardBeepHertz, std::nullopt};
    }
    return std::nullopt;
}

} // namespace

std::optional<DaylightMove> DecideDaylightMove(const TzRule& rule, LONG dstState,
                                               const DATETIME& now, SystemDaylight system) {
    if (dstState < 0) {
        return std::nullopt;
    }
    if (system != SystemDaylight::KeptOffset) {
        return FollowSystemZone(rule, dstState, system);
    }
    const LONG shiftNow = ShiftAt(rule, now);
    if (dstState == 0 && shiftNow > 0) {
        // Moves carry into the date, so the shift after the move is taken on the day the move
        // reaches. Only then does a window that ends just after midnight stay closed.
        const std::optional<DATETIME> moved = ShiftDateTime(now, shiftNow);
        if (!moved || ShiftAt(rule, *moved) != shiftNow) {
            return std::nullopt;
        }
        return DaylightMove{shiftNow, ForwardBeepHertz, moved};
    }
    if (dstState > 0 && shiftNow == 0) {
        // Back by the shift of the rule now, not the one kept in dstState.
        const std::optional<DATETIME> moved = ShiftDateTime(now, -rule.shiftSeconds);
        if (!moved) {
            return std::nullopt;
        }
        return DaylightMove{0, BackwardBeepHertz, moved};
    }
    return std::nullopt;
}

LONG DaylightStateAt(const TzRule& rule, const DATETIME& now, SystemDaylight system) {
    if (system == SystemDaylight::KeptOffset) {
        return ShiftAt(rule, now);
    }
    return system == SystemDaylight::Daylight ? rule.shiftSeconds : 0;
}
