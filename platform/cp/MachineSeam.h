// Every Control Program service that touches the machine goes through this record, so that tests
// can put fakes in place: a clock they advance, a beep they record, a clock setting they refuse,
// a drive table and an executable directory inside a temporary directory.
#pragma once

#include "platform/cp/DosDateTime.h"

#include <functional>
#include <optional>
#include <string>

struct MachineSeam {
    std::function<APIRET(DATETIME&)> readClock;
    std::function<APIRET(const DATETIME&)> setClock;
    // Sets the clock and tells the result to done, at once or later from the message loop.
    std::function<void(const DATETIME&, ClockSettingDone)> setClockAsync;
    // How the system's own zone treats daylight time now.
    std::function<SystemDaylight()> systemDaylight;
    std::function<void(ULONG frequency, ULONG duration)> beep;
    std::function<void(ULONG milliseconds)> sleep;
    std::function<std::string()> executablePath;
    std::function<std::optional<std::string>(ULONG drive)> driveDirectory;
    // Free bytes of the filesystem that holds a directory; nothing when it cannot be read.
    std::function<std::optional<unsigned long long>(const std::string& directory)> freeBytes;
};

// The seam in force. Starts with the real services.
MachineSeam& CurrentMachineSeam();

// Replaces the seam for the lifetime of the returned guard and restores the previous one after.
class MachineSeamOverride {
public:
    explicit MachineSeamOverride(MachineSeam seam);
    ~MachineSeamOverride();
    MachineSeamOverride(const MachineSeamOverride&) = delete;
    MachineSeamOverride& operator=(const MachineSeamOverride&) = delete;

private:
    MachineSeam previous;
};

// The real services, for seams that replace only some of them.
MachineSeam RealMachineSeam();
