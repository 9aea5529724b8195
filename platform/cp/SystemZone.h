// Local time of the system's own zone (/etc/localtime). The process's TZ variable holds the
// clock's own rule grammar, which the C library must never interpret, so these conversions run
// with TZ taken out of the environment for the moment of the conversion.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <cstdint>
#include <optional>

// Seconds since the epoch (UTC) to the system zone's local date and time, weekday filled.
DATETIME LocalDateTimeFromUtc(std::int64_t utcSeconds, UCHAR hundredths);

// The system zone's local date and time to seconds since the epoch (UTC); nothing when the
// fields do not form a date and time.
std::optional<std::int64_t> UtcFromLocalDateTime(const DATETIME& local);

// Whether the system zone moves local time itself in the year of utcSeconds (its UTC offset is
// not the same all year), and if so whether it shows daylight time then: an offset above the
// year's smallest one. The offsets decide, not the zone's daylight flag, so a zone that calls
// its winter time daylight time with a negative save (Europe/Dublin) counts the right way round.
SystemDaylight SystemDaylightAt(std::int64_t utcSeconds);
