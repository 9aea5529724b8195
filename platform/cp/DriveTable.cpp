/*
 * Finds a drive's directory from a built-in default for C and a list of entries that override it.
 * The lookup reads no environment itself; the caller supplies the list and the configuration
 * folder, the latter from QueryConfigHome.
 */
#include "platform/cp/DriveTable.h"

#include "platform/cp/DosEnvironment.h"

std::optional<std::string> LookUpDriveDirectory(ULONG drive, std::string_view drives,
                                                const std::string& configHome) {
    if (drive < 1 || drive > 26) {
        return std::nullopt;
    }
    const char letter = static_cast<char>('A' + drive - 1);
    std::optional<std::string> directory;
    if (letter == 'C' && !configHome.empty()) {
        directory = configHome + "/kavoli/C";
    }
    // The whole list is read, so the last valid entry for a letter wins: "D=/home;d=" leaves D
    // without a directory.
    while (!drives.empty()) {
        const auto end = drives.find(';');
        const std::string_view entry = drives.substr(0, end);
        drives = end == std::string_view::npos ? std::string_view{} : drives.substr(end + 1);
        if (entry.size() < 2 || entry[1] != '=') {
            continue;
        }
        char entryLetter = entry[0];
        if (entryLetter >= 'a' && entryLetter <= 'z') {
            entryLetter = static_cast<char>(entryLetter - 'a' + 'A');
        }
        if (entryLetter != letter) {
            continue;
        }
        const std::string_view path = entry.substr(2);
        if (path.empty()) {
            directory.reset();
        } else if (path.front() == '/') {
            directory = std::string(path);
        }
    }
    return directory;
}

std::string QueryConfigHome() {
    if (const auto xdg = DosScanEnv("XDG_CONFIG_HOME");
        xdg && !xdg->empty() && xdg->front() == '/') {
        return *xdg;
    }
    if (const auto home = DosScanEnv("HOME"); home && !home->empty()) {
        return *home + "/.config";
    }
    // With an empty result C has no default directory.
    return {};
}
