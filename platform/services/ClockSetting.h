// Setting the system clock from a local date and time of the system's zone: directly with the
// right to set it (CAP_SYS_TIME), otherwise through the system's time service (systemd-timedated),
// which asks the user for authorisation. While the system keeps its clock synchronised (NTP) no
// setting is made on either way, as the time service itself refuses then; time synchronisation
// is never switched off.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>

// The machine underneath, replaceable by tests.
struct ClockSettingBackend {
    // The local date and time of the system's zone to seconds since the epoch (UTC).
    std::function<std::optional<std::int64_t>(const DATETIME&)> utcSecondsFromLocal;
    // Whether the kernel reports its clock as synchronised (adjtimex).
    std::function<bool()> kernelSynchronised;
    // Whether the process has the right to set the clock itself (CAP_SYS_TIME in force).
    std::function<bool()> maySetDirectly;
    // The time service's "NTP" property; nothing when the service cannot be asked.
    std::function<std::optional<bool>()> serviceSynchronises;
    // Sets the clock with the process's own right: NO_ERROR, ERROR_TS_DATETIME, or
    // ERROR_ACCESS_DENIED when the kernel does not let it.
    std::function<APIRET(const DATETIME&)> setClockDirectly;
    // The real-time clock now, microseconds since the epoch.
    std::function<std::int64_t()> readRealtimeClock;
    // Moves the clock by the given microseconds through the time service; done gets the result,
    // at once or when the service answers.
    std::function<void(std::int64_t deltaMicroseconds, ClockSettingDone done)>
        shiftClockThroughService;
};

// done gets NO_ERROR, ERROR_TS_DATETIME for fields that form no date and time,
// ERROR_TS_SYNCHRONISED while time synchronisation is on, ERROR_ACCESS_DENIED when refused,
// ERROR_NOT_READY when the time service is unavailable. The way through the time service asks
// for a shift from the moment of the request rather than an absolute time, because the service
// may wait for the user to authorise it and the clock must not lose that wait.
void SetClockThrough(const DATETIME& local, const ClockSettingBackend& backend,
                     ClockSettingDone done);

// The real machine: the system zone's conversion, adjtimex, the process's capabilities, the
// direct setting of the Control Program services (clock_settime), systemd-timedated. With
// waitForService the time service's answer is waited for (a blocking call); otherwise it
// arrives through the message loop.
ClockSettingBackend DesktopClockSettingBackend(bool waitForService);
