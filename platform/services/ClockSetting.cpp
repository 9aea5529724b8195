/*
 * Decides how a requested local time reaches the system clock and passes the result to a callback.
 * SetClockThrough checks the time, then whether synchronisation is on, then tries the direct way,
 * and last asks the time service for a shift. A later step is reached only when no earlier one has
 * settled the result. The machine is touched only through the backend's functions, which
 * DesktopClockSettingBackend fills with the real ones.
 */
#include "platform/services/ClockSetting.h"

#include "platform/cp/MachineSeam.h"
#include "platform/cp/SystemZone.h"
#include "platform/services/TimedatedClient.h"

#include <ctime>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/timex.h>
#include <unistd.h>

namespace {

constexpr std::int64_t microsecondsPerSecond = 1'000'000;
constexpr std::int64_t microsecondsPerHundredth = 10'000;

std::int64_t ReadRealtimeClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * microsecondsPerSecond + now.tv_nsec / 1000;
}

// An NTP client that disciplines the kernel clock clears its "unsynchronised" status.
bool KernelReportsSynchronised() {
    timex state{};
    // With its modes field at 0, adjtimex only reads the state, which needs no special right.
    const int result = adjtimex(&state);
    return result != -1 && result != TIME_ERROR && (state.status & STA_UNSYNC) == 0;
}

bool HasClockRight() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    // The capability sets come in 32-bit words, so the number is split into a word and a bit. The
    // effective set is tested, since a right that is merely permitted is not in force.
    return (data[CAP_SYS_TIME / 32].effective & (1u << (CAP_SYS_TIME % 32))) != 0;
}

} // namespace

void SetClockThrough(const DATETIME& local, const ClockSettingBackend& backend,
                     ClockSettingDone done) {
    if (local.hundredths > 99) {
        done(ERROR_TS_DATETIME);
        return;
    }
    const auto utcSeconds = backend.utcSecondsFromLocal(local);
    // Times before 1970 come out negative and are refused like fields that form no date.
    if (!utcSeconds || *utcSeconds < 0) {
        done(ERROR_TS_DATETIME);
        return;
    }
    if (backend.kernelSynchronised()) {
        done(ERROR_TS_SYNCHRONISED);
        return;
    }
    // A service that cannot be asked counts as not synchronising, so the direct way works without
    // it.
    if (backend.maySetDirectly()) {
        // The time service refuses on its own way; the direct way asks it first.
        if (backend.serviceSynchronises().value_or(false)) {
            done(ERROR_TS_SYNCHRONISED);
            return;
        }
        // Only a denial goes on to the service; success and other errors are final.
        const APIRET direct = backend.setClockDirectly(local);
        if (direct != ERROR_ACCESS_DENIED) {
            done(direct);
            return;
        }
    }
    // 25 hundredths add 250,000 microseconds. The clock is read just before the request, so a
    // target 5 seconds ahead gives a shift of 5,000,000.
    const std::int64_t target =
        *utcSeconds * microsecondsPerSecond + local.hundredths * microsecondsPerHundredth;
    backend.shiftClockThroughService(target - backend.readRealtimeClock(), std::move(done));
}

ClockSettingBackend DesktopClockSettingBackend(bool waitForService) {
    ClockSettingBackend backend;
    backend.utcSecondsFromLocal = UtcFromLocalDateTime;
    backend.kernelSynchronised = KernelReportsSynchronised;
    backend.maySetDirectly = HasClockRight;
    backend.serviceSynchronises = QueryTimedatedSynchronisation;
    backend.setClockDirectly = RealMachineSeam().setClock;
    backend.readRealtimeClock = ReadRealtimeClock;
    if (waitForService) {
        backend.shiftClockThroughService = [](std::int64_t delta, ClockSettingDone done) {
            done(ShiftClockThroughTimedated(delta));
        };
    } else {
        backend.shiftClockThroughService = ShiftClockThroughTimedatedAsync;
    }
    return backend;
}
