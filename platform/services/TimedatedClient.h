// The system's time service, systemd-timedated, on the system D-Bus.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Moves the clock by deltaMicroseconds (SetTime, relative, with interactive authorisation).
// NO_ERROR, or the result of TimedatedErrorResult for the service's error.
APIRET ShiftClockThroughTimedated(std::int64_t deltaMicroseconds);

// The same without waiting: the call goes out at once and done gets the result when the answer
// arrives through the message loop (or at once when the bus is not there). The shift is
// relative to the moment the service takes the call, so an answer that comes after a long
// authorisation sets no stale time.
void ShiftClockThroughTimedatedAsync(std::int64_t deltaMicroseconds, ClockSettingDone done);

// The return code for a D-Bus error name: ERROR_NOT_READY when the bus or the service is not
// there or does not answer, ERROR_TS_DATETIME for a time it does not take, ERROR_ACCESS_DENIED
// while time synchronisation is on, ERROR_ACCESS_DENIED for every other refusal.
APIRET TimedatedErrorResult(std::string_view errorName);

// Whether the service keeps the clock synchronised (its "NTP" property); nothing when the
// service cannot be asked. Only reads.
std::optional<bool> QueryTimedatedSynchronisation();
