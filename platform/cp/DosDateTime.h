// The system clock as local date and time of the system's own zone.
#pragma once

#include "platform/cp/Os2Types.h"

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
