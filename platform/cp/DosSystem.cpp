/*
 * Answers system queries partly from fixed values and the environment, partly from the machine
 * seam, which does the beeping, sleeping and finding of the executable. The executable's directory
 * is worked out in steps: DosGetInfoBlocks gives the module handle, DosQueryModuleName the path,
 * and QueryExecutableDirectory cuts off the file name.
 */
#include "platform/cp/DosSystem.h"

#include "platform/cp/DosEnvironment.h"
#include "platform/cp/MachineSeam.h"

#include <cstring>
#include <string>

namespace {

constexpr ULONG defaultMajorVersion = 20;
constexpr ULONG defaultMinorVersion = 45;
constexpr ULONG bootDriveC = 3;

// KAVOLI_OS_VERSION ("20.30") selects another system version; anything unreadable keeps 20.45.
void QueryVersion(ULONG& major, ULONG& minor) {
    // The defaults are set first, so each early return below leaves them in force; the parsed
    // numbers are stored only when the whole text was valid.
    major = defaultMajorVersion;
    minor = defaultMinorVersion;
    const auto value = DosScanEnv("KAVOLI_OS_VERSION");
    if (!value) {
        return;
    }
    const auto dot = value->find('.');
    // One to four digits are required on each side of the dot, which also keeps the sums far from
    // overflow. In "20.30" the dot is at 2 and two digits follow.
    if (dot == std::string::npos || dot == 0 || dot + 1 >= value->size() || dot > 4 ||
        value->size() - dot - 1 > 4) {
        return;
    }
    ULONG parsedMajor = 0;
    ULONG parsedMinor = 0;
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (i == dot) {
            continue;
        }
        const char c = (*value)[i];
        // A second dot ends here too, so "4.5.1" keeps the defaults.
        if (c < '0' || c > '9') {
            return;
        }
        ULONG& target = i < dot ? parsedMajor : parsedMinor;
        target = target * 10 + static_cast<ULONG>(c - '0');
    }
    major = parsedMajor;
    minor = parsedMinor;
}

// An index without an entry yields 0 and no error, so DosQuerySysInfo can fill a range that has
// gaps.
ULONG QuerySysValue(ULONG index) {
    ULONG major = 0;
    ULONG minor = 0;
    switch (index) {
    case QSV_BOOT_DRIVE: return bootDriveC;
    case QSV_VERSION_MAJOR: QueryVersion(major, minor); return major;
    case QSV_VERSION_MINOR: QueryVersion(major, minor); return minor;
    default: return 0;
    }
}

} // namespace

// Accepts 37 to 32767; the duration is passed on unchecked.
APIRET DosBeep(ULONG frequency, ULONG duration) {
    if (frequency < 0x25 || frequency > 0x7FFF) {
        return ERROR_INVALID_PARAMETER;
    }
    CurrentMachineSeam().beep(frequency, duration);
    return NO_ERROR;
}

APIRET DosSleep(ULONG milliseconds) {
    CurrentMachineSeam().sleep(milliseconds);
    return NO_ERROR;
}

APIRET DosQuerySysInfo(ULONG first, ULONG last, void* buffer, ULONG cb) {
    // With first at least 1, the count below cannot wrap to 0. Indices 11 to 12 give a count of 2.
    if (buffer == nullptr || first == 0 || last < first) {
        return ERROR_INVALID_PARAMETER;
    }
    const ULONG count = last - first + 1;
    if (cb < count * sizeof(ULONG)) {
        return ERROR_BUFFER_OVERFLOW;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    for (ULONG i = 0; i < count; ++i) {
        const ULONG value = QuerySysValue(first + i);
        std::memcpy(out + i * sizeof(ULONG), &value, sizeof value);
    }
    return NO_ERROR;
}

// Linux has no hard-error pop-ups to switch off; failures always come back as return codes.
APIRET DosError(ULONG) {
    return NO_ERROR;
}

APIRET DosGetInfoBlocks(TIB** threadBlock, PIB** processBlock) {
    // The blocks are static, so the pointers stay valid after the return and all callers share the
    // same two objects.
    static TIB thread{1};
    static PIB process{0, 1};
    if (threadBlock != nullptr) {
        *threadBlock = &thread;
    }
    if (processBlock != nullptr) {
        *processBlock = &process;
    }
    return NO_ERROR;
}

// The module handle is not looked at: the answer is the running executable. On failure with a
// usable buffer it holds an empty string.
APIRET DosQueryModuleName(HMODULE, ULONG cb, char* buffer) {
    if (buffer == nullptr || cb == 0) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string path = CurrentMachineSeam().executablePath();
    if (path.empty()) {
        buffer[0] = '\0';
        return ERROR_FILE_NOT_FOUND;
    }
    // The terminating NUL needs room as well, so a buffer of 4096 takes at most 4095 bytes of
    // path.
    if (path.size() + 1 > cb) {
        buffer[0] = '\0';
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return NO_ERROR;
}

std::string QueryExecutablePath() {
    constexpr ULONG modulePathSize = 4096;
    TIB* threadBlock = nullptr;
    PIB* processBlock = nullptr;
    if (DosGetInfoBlocks(&threadBlock, &processBlock) != NO_ERROR || processBlock == nullptr) {
        return {};
    }
    std::string path(modulePathSize, '\0');
    if (DosQueryModuleName(processBlock->pib_hmte, modulePathSize, path.data()) != NO_ERROR) {
        return {};
    }
    // The string was created at full buffer size; this cuts it to the text before the NUL that
    // DosQueryModuleName has copied.
    path.resize(path.find('\0'));
    return path;
}

std::string QueryExecutableDirectory() {
    std::string path = QueryExecutablePath();
    if (path.empty() || path.front() != '/') {
        return {};
    }
    // The slash itself is kept: "/usr/bin/kavoli" has its last one at 8 and becomes the 9
    // characters "/usr/bin/".
    path.resize(path.rfind('/') + 1);
    return path;
}
