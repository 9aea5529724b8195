// Process and system services: tone, sleep, system information, hard-error control and the
// executable's path.
#pragma once

#include "platform/cp/Os2Types.h"

#include <string>

inline constexpr ULONG QSV_BOOT_DRIVE = 5;
inline constexpr ULONG QSV_VERSION_MAJOR = 11;
inline constexpr ULONG QSV_VERSION_MINOR = 12;

inline constexpr ULONG FERR_DISABLEHARDERR = 0x0000;
inline constexpr ULONG FERR_ENABLEHARDERR = 0x0001;

APIRET DosBeep(ULONG frequency, ULONG duration);
APIRET DosSleep(ULONG milliseconds);

// Fills buffer with the ULONG values of the indices first..last; cb is the buffer's size.
APIRET DosQuerySysInfo(ULONG first, ULONG last, void* buffer, ULONG cb);

APIRET DosError(ULONG flags);

struct PIB {
    ULONG pib_ulpid = 0;
    HMODULE pib_hmte = 0;
};
struct TIB {
    ULONG tib_ordinal = 0;
};

APIRET DosGetInfoBlocks(TIB** threadBlock, PIB** processBlock);

// The executable's full path, NUL-terminated in a buffer of cb bytes.
APIRET DosQueryModuleName(HMODULE module, ULONG cb, char* buffer);

// The running executable's full path (DosQueryModuleName); empty when it cannot be read.
std::string QueryExecutablePath();

// The executable's directory with its trailing '/', from the process's module name; empty when
// the path cannot be read or is not absolute. Files beside the program are found only so, never
// through the current directory or a search path.
std::string QueryExecutableDirectory();
