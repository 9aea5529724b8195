#include "tools/text/ClockTextSource.h"

#include "platform/cp/BootConfig.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/DriveTable.h"
#include "settings/ClockFormatSetting.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace {

std::string SettingsPath(const TextRequest& request) {
    return request.settingsFile.empty() ? QuerySettingsProfilePath(SettingsFileName.data())
                                        : request.settingsFile;
}

// config.sys on the boot drive, looked up in the drive table without making drive C's folder as
// the clock does: kavoli-text only reads.
std::string BootConfigPath() {
    ULONG bootDrive = 0;
    if (DosQuerySysInfo(QSV_BOOT_DRIVE, QSV_BOOT_DRIVE, &bootDrive, sizeof bootDrive) != NO_ERROR) {
        return {};
    }
    const auto drives = DosScanEnv("KAVOLI_DRIVES");
    const auto directory =
        LookUpDriveDirectory(bootDrive, drives.value_or(std::string()), QueryConfigHome());
    return directory ? *directory + "/config.sys" : std::string();
}

// The last SET TZ line of config.sys into the process's TZ, as the clock applies it at start-up;
// without the file or the line the inherited TZ stays.
void ApplyConfigSysTz() {
    const std::string path = BootConfigPath();
    std::ifstream file(path, std::ios::binary);
    if (path.empty() || !file) {
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (const auto value = FindBootTzValue(text.str())) {
        DosSetEnv("TZ", *value);
    }
}

void StampFile(const std::string& path, std::optional<std::filesystem::file_time_type>& time,
               std::optional<std::uintmax_t>& size) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return;
    }
    time = modified;
    const auto bytes = std::filesystem::file_size(path, error);
    if (!error) {
        size = bytes;
    }
}

} // namespace

ClockTextSource LoadClockTextSource(const TextRequest& request, const DATETIME& today) {
    if (!request.fromSettings) {
        return {request.format, request.dstState, request.capacity};
    }
    ApplyConfigSysTz();
    const std::string path = SettingsPath(request);
    std::error_code error;
    // Opening makes a missing file; a missing file only gives the defaults, so it is left alone.
    const HINI profile = !path.empty() && std::filesystem::is_regular_file(path, error)
                             ? PrfOpenProfile(0, path.c_str())
                             : HINI{0};
    ClockTextSource source;
    source.format = QueryDisplayFormat(profile, today.day, today.month);
    source.dstState = request.dstGiven ? request.dstState : QueryDstState(profile);
    source.capacity = request.capacityGiven ? request.capacity : ClockTickCapacity;
    if (profile != 0) {
        PrfCloseProfile(profile);
    }
    return source;
}

SourceStamp QuerySourceStamp(const TextRequest& request, const DATETIME& today) {
    SourceStamp stamp;
    stamp.day = today.day;
    stamp.month = today.month;
    stamp.year = today.year;
    if (request.fromSettings) {
        StampFile(SettingsPath(request), stamp.settingsTime, stamp.settingsSize);
        StampFile(BootConfigPath(), stamp.configTime, stamp.configSize);
    }
    return stamp;
}

bool SettingsSourceAvailable() {
    return true;
}
