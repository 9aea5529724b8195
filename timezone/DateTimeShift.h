// Moving a local date and time by a number of seconds, carried into every field and the date.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <optional>

// The date and time moved by seconds (negative: back): seconds carry into minutes, minutes into
// hours, hours into the day, and the day across month and year ends, leap years included; the
// weekday follows the date. Hundredths and the time zone stay. Nothing when the result would leave
// the years 1 to 9999.
std::optional<DATETIME> ShiftDateTime(const DATETIME& dateTime, LONG seconds);
