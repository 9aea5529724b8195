/*
 * Carries the TZ setting of the boot drive's config.sys into the environment. ApplyBootConfigTz
 * locates and reads the file, then FindBootTzValue picks the value from its bytes; if a step
 * fails, TZ stays as it was.
 */
#include "platform/cp/BootConfig.h"

#include "platform/cp/DosDrives.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/SafeFiles.h"

// The last matching line wins. The match is case-sensitive and starts at the line's first
// character; "SET TZ=" alone gives an empty value, not nullopt.
std::optional<std::string> FindBootTzValue(std::string_view configText) {
    constexpr std::string_view prefix = "SET TZ=";
    std::optional<std::string> value;
    while (!configText.empty()) {
        const auto end = configText.find('\n');
        std::string_view line = configText.substr(0, end);
        configText =
            end == std::string_view::npos ? std::string_view{} : configText.substr(end + 1);
        // Strips trailing carriage returns and end-of-file marks in any mix, which would otherwise
        // become part of the value.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\x1a')) {
            line.remove_suffix(1);
        }
        if (line.substr(0, prefix.size()) == prefix) {
            value = std::string(line.substr(prefix.size()));
        }
    }
    return value;
}

void ApplyBootConfigTz() {
    ULONG bootDrive = 0;
    if (DosQuerySysInfo(QSV_BOOT_DRIVE, QSV_BOOT_DRIVE, &bootDrive, sizeof bootDrive) != NO_ERROR) {
        return;
    }
    const auto directory = QueryDriveDirectory(bootDrive);
    if (!directory) {
        return;
    }
    // Only a regular file of a bounded size is read: a FIFO or device counts as no file.
    const std::string path = *directory + "/config.sys";
    RemoveStaleTemporaryFiles(path); // of a rewrite killed halfway
    const RegularFileContent content = ReadRegularFile(path, BootConfigReadLimit);
    if (content.result != FileReadResult::Read) {
        return;
    }
    if (const auto value = FindBootTzValue(content.bytes)) {
        DosSetEnv("TZ", *value);
    }
}
