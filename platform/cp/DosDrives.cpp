/*
 * Turns a drive number into its directory and that directory's free bytes into an FSALLOCATE. Both
 * facts come from the machine seam, and a drive without a directory or without readable space is
 * reported as not ready.
 */
#include "platform/cp/DosDrives.h"

#include "platform/cp/MachineSeam.h"

#include <cstring>

namespace {

constexpr ULONG bytesPerSector = 512;
constexpr ULONG firstDrive = 1;
constexpr ULONG lastDrive = 26;

// Free bytes as allocation units of 8 sectors and more, so that the unit count fits 32 bits.
FSALLOCATE AllocationFromBytes(unsigned long long freeBytes) {
    FSALLOCATE fsa;
    fsa.cbSector = static_cast<USHORT>(bytesPerSector);
    ULONG sectorsPerUnit = 8;
    // With 2^44 free bytes, units of 8 sectors (4096 bytes) give 2^32 units, one too many for 32
    // bits, so the loop doubles once: 16 sectors, 2^31 units. The second condition stops before
    // the doubling could wrap to 0.
    while (freeBytes / (static_cast<unsigned long long>(sectorsPerUnit) * bytesPerSector) >
               0xFFFFFFFFULL &&
           sectorsPerUnit < 0x80000000U) {
        sectorsPerUnit *= 2;
    }
    const unsigned long long unitBytes =
        static_cast<unsigned long long>(sectorsPerUnit) * bytesPerSector;
    fsa.cSectorUnit = sectorsPerUnit;
    fsa.cUnitAvail = static_cast<ULONG>(freeBytes / unitBytes);
    fsa.cUnit = fsa.cUnitAvail;
    return fsa;
}

} // namespace

std::optional<std::string> QueryDriveDirectory(ULONG drive) {
    if (drive < firstDrive || drive > lastDrive) {
        return std::nullopt;
    }
    return CurrentMachineSeam().driveDirectory(drive);
}

APIRET DosQueryFSInfo(ULONG drive, ULONG level, void* buffer, ULONG cb) {
    if (level != FSIL_ALLOC || buffer == nullptr || cb < sizeof(FSALLOCATE)) {
        return ERROR_INVALID_PARAMETER;
    }
    if (drive < firstDrive || drive > lastDrive) {
        return ERROR_INVALID_DRIVE;
    }
    const auto directory = QueryDriveDirectory(drive);
    if (!directory) {
        return ERROR_NOT_READY;
    }
    const auto freeBytes = CurrentMachineSeam().freeBytes(*directory);
    if (!freeBytes) {
        return ERROR_NOT_READY;
    }
    const FSALLOCATE fsa = AllocationFromBytes(*freeBytes);
    // Copied bytewise because the caller's buffer need not be aligned.
    std::memcpy(buffer, &fsa, sizeof fsa);
    return NO_ERROR;
}
