#include "settings/SettingsProfile.h"

#include "platform/cp/DosSystem.h"
#include "platform/cp/DriveTable.h"
#include "platform/cp/InstallLayout.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

bool IsPlainFileName(const char* fileName) {
    if (fileName == nullptr) {
        return false;
    }
    const std::string_view name = fileName;
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The executable's directory with its trailing '/' and the file name; nothing when the path
// cannot be read or has no '/', and nothing for an installed clock, which never writes into its
// prefix.
std::optional<std::string> PathBesideExecutable(const char* fileName) {
    const std::string directory = QueryExecutableDirectory();
    if (directory.empty() || QueryProgramLayout() == ProgramLayout::Installed) {
        return std::nullopt;
    }
    return directory + fileName;
}

// $XDG_CONFIG_HOME/kavoli/fileName.
std::optional<std::string> PathInConfigHome(const char* fileName) {
    const std::string configHome = QueryConfigHome();
    if (configHome.empty()) {
        return std::nullopt;
    }
    return configHome + "/kavoli/" + fileName;
}

// The same, the directory made when it is missing.
std::optional<std::string> MakePathInConfigHome(const char* fileName) {
    auto path = PathInConfigHome(fileName);
    if (path) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ignored);
    }
    return path;
}

} // namespace

HINI OpenSettingsProfile(HAB hab, const char* fileName) {
    if (!IsPlainFileName(fileName)) {
        return 0;
    }
    const auto besideExecutable = PathBesideExecutable(fileName);
    if (besideExecutable && IsProfileWritable(besideExecutable->c_str())) {
        return PrfOpenProfile(hab, besideExecutable->c_str());
    }
    const auto inConfigHome = MakePathInConfigHome(fileName);
    if (inConfigHome && IsProfileWritable(inConfigHome->c_str())) {
        return PrfOpenProfile(hab, inConfigHome->c_str());
    }
    // Nowhere to write: read the user's file if there is one, else the one beside the executable.
    for (const auto& path : {inConfigHome, besideExecutable}) {
        if (path) {
            if (const HINI profile = PrfOpenProfile(hab, path->c_str()); profile != 0) {
                return profile;
            }
        }
    }
    return 0;
}

std::string QuerySettingsProfilePath(const char* fileName) {
    if (!IsPlainFileName(fileName)) {
        return {};
    }
    if (const auto besideExecutable = PathBesideExecutable(fileName);
        besideExecutable && IsProfileWritable(besideExecutable->c_str())) {
        return *besideExecutable;
    }
    return PathInConfigHome(fileName).value_or(std::string());
}
