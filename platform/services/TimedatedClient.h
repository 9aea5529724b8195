// The system's time service, systemd-timedated, on the system D-Bus.
#pragma once

#include "platform/cp/Os2Types.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Moves the clock by deltaMicroseconds (SetTime, relative, with interactive authorisation).
// NO_ERROR, or the result of TimedatedErrorResult for the service's error.
APIRET ShiftClockThroughTimedated(std::int64_t deltaMicroseconds);

// The return code for a D-Bus error name: ERROR_NOT_READY when the bus or the service is not
// there or does not answer, ERROR_TS_DATETIME for a time it does not take, ERROR_ACCESS_DENIED
// for every refusal (no authorisation, time synchronisation on).
APIRET TimedatedErrorResult(std::string_view errorName);

// Whether the service keeps the clock synchronised (its "NTP" property); nothing when the
// service cannot be asked. Only reads.
std::optional<bool> QueryTimedatedSynchronisation();
