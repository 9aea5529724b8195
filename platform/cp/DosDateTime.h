// The system clock as local date and time of the system's own zone.
#pragma once

#include "platform/cp/Os2Types.h"

#include <functional>

struct DATETIME {
    UCHAR hours = 0;
    UCHAR minutes = 0;
    UCHAR seconds = 0;
    UCHAR hundredths = 0;
    UCHAR day = 0;
    UCHAR month = 0;
    USHORT year = 0;
    SHORT timezone = 0;
    UCHAR weekday = 0; // 0 = Sunday
};

// Reads the local time of /etc/localtime (never the process's TZ, which holds the clock's own
// rule grammar), weekday filled.
APIRET DosGetDateTime(DATETIME* dateTime);

// Sets the system clock to the given local time. Nonzero when refused or unavailable.
APIRET DosSetDateTime(const DATETIME* dateTime);

// Called once with the result of a clock setting.
using ClockSettingDone = std::function<void(APIRET result)>;

// Sets the system clock to the given local time without waiting for an authorisation: done is
// called with the result, at once when the answer is known, otherwise later from the message
// loop. A request that waits is made relative to the moment it was made, so a late answer
// sets no stale time.
void DosSetDateTimeAsync(const DATETIME* dateTime, ClockSettingDone done);

// How the system's own zone treats daylight time.
enum class SystemDaylight {
    KeptOffset, // one UTC offset all year (UTC, Etc/GMT-1, a machine kept on standard time)
    Standard,   // the zone moves local time itself and reports standard time now
    Daylight,   // the zone moves local time itself and reports daylight time now
};

// What the system zone does about daylight time now.
SystemDaylight DosQuerySystemDaylight();
