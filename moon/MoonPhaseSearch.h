// The day-by-day search for the next principal moon phases, from a given day on and across year
// ends, shared by the moon-phases dialog and the command-line tool.
#pragma once

#include "moon/MoonAge.h"
#include "platform/cp/DosDateTime.h"

#include <optional>

// dateTime.year is the year being searched; dayOfYear the day examined next, which may stand one
// past the year's end after a phase on its last day (the next search turns it into day 1 of the
// following year). The time fields keep what the search was started with.
struct MoonSearchPosition {
    DATETIME dateTime;
    USHORT dayOfYear = 0;
};

struct MoonPhaseDay {
    MoonPhase phase = NewMoon;
    DATETIME dateTime; // the search position's record with day, month and weekday of the phase day
};

// Places the search on today, which is examined first.
void StartMoonSearch(MoonSearchPosition& position, const DATETIME& today);

// The phase of the day, if it is a phase day: tested for new moon, then the three quarters in
// order, a later match replacing an earlier one.
std::optional<MoonPhase> FindPhaseOfDay(LONG dayOfYear, LONG year);

// Examines day after day from the position on and returns the first phase day; the position then
// stands on the day after it, so repeated calls continue without gap or repetition. A principal
// phase comes about every seven and a half days, so the search always ends.
MoonPhaseDay FindNextPhaseDay(MoonSearchPosition& position);
