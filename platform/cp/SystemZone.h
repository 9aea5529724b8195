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
