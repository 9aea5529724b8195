/*
 * Holds the set of replaceable functions through which the Dos calls reach the machine, and the
 * real versions of them. One shared set is created on first use from RealMachineSeam and handed
 * out by reference. A MachineSeamOverride swaps in its own functions for its lifetime and puts the
 * earlier set back at the end.
 */
#include "platform/cp/MachineSeam.h"

#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DriveTable.h"
#include "platform/cp/SystemZone.h"

#include <chrono>
#include <climits>
#include <filesystem>
#include <sys/statvfs.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

APIRET ReadSystemClock(DATETIME& dateTime) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The nanoseconds become hundredths from 0 to 99: 250,000,000 gives 25.
    dateTime = LocalDateTimeFromUtc(static_cast<std::int64_t>(now.tv_sec),
                                    static_cast<UCHAR>(now.tv_nsec / 10'000'000));
    return NO_ERROR;
}

// Sets the clock directly; this needs CAP_SYS_TIME. The desktop services add the way through
// the system's time service for users without that right.
APIRET SetSystemClock(const DATETIME& dateTime) {
    const auto utc = UtcFromLocalDateTime(dateTime);
    // A local time that yields no UTC value is refused before the clock is touched.
    if (!utc) {
        return ERROR_TS_DATETIME;
    }
    timespec when{};
    when.tv_sec = static_cast<time_t>(*utc);
    // The remainder keeps the nanoseconds below one second, as clock_settime requires; 25
    // hundredths become 250,000,000.
    when.tv_nsec = static_cast<long>(dateTime.hundredths % 100) * 10'000'000L;
    return clock_settime(CLOCK_REALTIME, &when) == 0 ? NO_ERROR : ERROR_ACCESS_DENIED;
}

std::string ReadExecutablePath() {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<std::string> ReadDriveDirectory(ULONG drive) {
    const std::string configHome = QueryConfigHome();
    const auto drives = DosScanEnv("KAVOLI_DRIVES");
    auto directory = LookUpDriveDirectory(drive, drives ? *drives : std::string{}, configHome);
    // The folder is made only while C still has its default place; a directory named in
    // KAVOLI_DRIVES is not created. A failure is ignored here and shows when the directory is
    // used.
    if (directory && drive == 3 && *directory == configHome + "/kavoli/C") {
        std::error_code ignored;
        std::filesystem::create_directories(*directory, ignored);
    }
    return directory;
}

std::optional<unsigned long long> ReadFreeBytes(const std::string& directory) {
    struct statvfs info {};
    if (statvfs(directory.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The cast comes
    // first so that the product is computed in the wide type.
    return static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
}

MachineSeam& SeamInForce() {
    static MachineSeam seam = RealMachineSeam();
    return seam;
}

} // namespace

MachineSeam RealMachineSeam() {
    MachineSeam seam;
    seam.readClock = ReadSystemClock;
    seam.setClock = SetSystemClock;
    // Without the desktop's time service the answer is known at once.
    seam.setClockAsync = [](const DATETIME& dateTime, ClockSettingDone done) {
        // Goes through the seam in force and not straight to SetSystemClock, so an override of
        // setClock alone also governs the asynchronous call.
        done(CurrentMachineSeam().setClock(dateTime));
    };
    seam.systemDaylight = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return SystemDaylightAt(static_cast<std::int64_t>(now.tv_sec));
    };
    // The basic beep is silent but must not be empty, since DosBeep calls it without a test.
    seam.beep = [](ULONG, ULONG) {};
    seam.sleep = [](ULONG milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    seam.executablePath = ReadExecutablePath;
    seam.driveDirectory = ReadDriveDirectory;
    seam.freeBytes = ReadFreeBytes;
    return seam;
}

MachineSeam& CurrentMachineSeam() {
    return SeamInForce();
}

// The complete earlier set is saved before any function is replaced; the destructor depends on
// that copy.
MachineSeamOverride::MachineSeamOverride(MachineSeam seam) : previous(SeamInForce()) {
    MachineSeam& current = SeamInForce();
    // Services the override leaves empty stay as they were.
    if (seam.readClock)
        current.readClock = std::move(seam.readClock);
    if (seam.setClock)
        current.setClock = std::move(seam.setClock);
    if (seam.setClockAsync)
        current.setClockAsync = std::move(seam.setClockAsync);
    if (seam.systemDaylight)
        current.systemDaylight = std::move(seam.systemDaylight);
    if (seam.beep)
        current.beep = std::move(seam.beep);
    if (seam.sleep)
        current.sleep = std::move(seam.sleep);
    if (seam.executablePath)
        current.executablePath = std::move(seam.executablePath);
    if (seam.driveDirectory)
        current.driveDirectory = std::move(seam.driveDirectory);
    if (seam.freeBytes)
        current.freeBytes = std::move(seam.freeBytes);
}

// Restores the whole set, not just the replaced functions. Nested overrides must therefore end in
// reverse order, or an older set would be put back too early.
MachineSeamOverride::~MachineSeamOverride() {
    SeamInForce() = std::move(previous);
}
