#include "platform/services/ClockSetting.h"

#include "platform/cp/MachineSeam.h"
#include "platform/cp/SystemZone.h"
#include "platform/services/TimedatedClient.h"

#include <ctime>

namespace {

constexpr std::int64_t microsecondsPerSecond = 1'000'000;
constexpr std::int64_t microsecondsPerHundredth = 10'000;

std::int64_t ReadRealtimeClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * microsecondsPerSecond + now.tv_nsec / 1000;
}

} // namespace

APIRET SetClockThrough(const DATETIME& local, const ClockSettingBackend& backend) {
    if (local.hundredths > 99) {
        return ERROR_TS_DATETIME;
    }
    const auto utcSeconds = backend.utcSecondsFromLocal(local);
    if (!utcSeconds || *utcSeconds < 0) {
        return ERROR_TS_DATETIME;
    }
    const APIRET direct = backend.setClockDirectly(local);
    if (direct != ERROR_ACCESS_DENIED) {
        return direct;
    }
    // No right to set it: ask the time service, for a shift from now rather than an absolute
    // time, because the service may wait for the user to authorise it and the clock must not
    // lose that wait.
    const std::int64_t target =
        *utcSeconds * microsecondsPerSecond + local.hundredths * microsecondsPerHundredth;
    return backend.shiftClockThroughService(target - backend.readRealtimeClock());
}

ClockSettingBackend DesktopClockSettingBackend() {
    ClockSettingBackend backend;
    backend.utcSecondsFromLocal = UtcFromLocalDateTime;
    backend.setClockDirectly = RealMachineSeam().setClock;
    backend.readRealtimeClock = ReadRealtimeClock;
    backend.shiftClockThroughService = ShiftClockThroughTimedated;
    return backend;
}
