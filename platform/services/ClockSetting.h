// Setting the system clock from a local date and time of the system's zone: directly with the
// right to set it (CAP_SYS_TIME), otherwise through the system's time service (systemd-timedated),
// which asks the user for authorisation. Time synchronisation is never switched off; while it
// is on, the time service refuses and the result is nonzero.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>

// The machine underneath, replaceable by tests.
struct ClockSettingBackend {
    // The local date and time of the system's zone to seconds since the epoch (UTC).
    std::function<std::optional<std::int64_t>(const DATETIME&)> utcSecondsFromLocal;
    // Sets the clock with the process's own right: NO_ERROR, ERROR_TS_DATETIME, or
    // ERROR_ACCESS_DENIED without the right.
    std::function<APIRET(const DATETIME&)> setClockDirectly;
    // The real-time clock now, microseconds since the epoch.
    std::function<std::int64_t()> readRealtimeClock;
    // Moves the clock by the given microseconds through the time service.
    std::function<APIRET(std::int64_t deltaMicroseconds)> shiftClockThroughService;
};

// NO_ERROR, ERROR_TS_DATETIME for fields that form no date and time, ERROR_ACCESS_DENIED when
// refused, ERROR_NOT_READY when the time service is unavailable.
APIRET SetClockThrough(const DATETIME& local, const ClockSettingBackend& backend);

// The real machine: the system zone's conversion, the direct setting of the Control Program
// services (clock_settime), systemd-timedated.
ClockSettingBackend DesktopClockSettingBackend();
