// Drive letters and their free space. Drive letters name directories through the drive table:
// C is $XDG_CONFIG_HOME/kavoli/C (made when first needed); KAVOLI_DRIVES ("D=/home;E=/media/usb")
// adds or replaces letters. A letter without a directory is a drive that is not ready.
#pragma once

#include "platform/cp/Os2Types.h"

#include <optional>
#include <string>

inline constexpr ULONG FSIL_ALLOC = 1;

struct FSALLOCATE {
    ULONG idFileSystem = 0;
    ULONG cSectorUnit = 0;
    ULONG cUnit = 0;
    ULONG cUnitAvail = 0;
    USHORT cbSector = 0;
};

// drive: 1 = A, 2 = B, 3 = C ...
APIRET DosQueryFSInfo(ULONG drive, ULONG level, void* buffer, ULONG cb);

// The directory of drive 1..26, or nothing when the letter has none (not ready).
std::optional<std::string> QueryDriveDirectory(ULONG drive);
