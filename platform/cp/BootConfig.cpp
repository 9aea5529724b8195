#include "platform/cp/BootConfig.h"

#include "platform/cp/DosDrives.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"

#include <cstdio>
#include <memory>

std::optional<std::string> FindBootTzValue(std::string_view configText) {
    constexpr std::string_view prefix = "SET TZ=";
    std::optional<std::string> value;
    while (!configText.empty()) {
        const auto end = configText.find('\n');
        std::string_view line = configText.substr(0, end);
        configText =
            end == std::string_view::npos ? std::string_view{} : configText.substr(end + 1);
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
    // Plain C stdio: the start-up path needs no iostreams and their locale machinery.
    const std::string path = *directory + "/config.sys";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        return;
    }
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, count);
    }
    if (const auto value = FindBootTzValue(text)) {
        DosSetEnv("TZ", *value);
    }
}
