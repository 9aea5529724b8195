/*
 * Derives the program's data and module folders from the executable's directory. The presence of
 * the data folder alone decides between the two layouts, and both folder queries use that test, so
 * they agree. Nothing is cached: each query reads the path and looks at the disk again.
 */
#include "platform/cp/InstallLayout.h"

#include "platform/cp/DosSystem.h"

#include <filesystem>
#include <system_error>

namespace {

// The paths from the install rules' bin folder to the data and module folders ("../share/kavoli"
// and "../lib/x86_64-linux-gnu/kavoli" for the prefix /usr); the build passes them in.
#ifndef KAVOLI_DATA_FROM_BIN
#define KAVOLI_DATA_FROM_BIN "../share/kavoli"
#endif
#ifndef KAVOLI_MODULES_FROM_BIN
#define KAVOLI_MODULES_FROM_BIN "../lib/kavoli"
#endif
constexpr std::string_view dataFromBin = KAVOLI_DATA_FROM_BIN;
constexpr std::string_view modulesFromBin = KAVOLI_MODULES_FROM_BIN;

// Relies on the trailing '/' of exeDirectory: "/usr/bin/" and "../share/kavoli" give
// "/usr/bin/../share/kavoli/".
std::string FolderOf(const std::string& exeDirectory, std::string_view fromBin) {
    if (exeDirectory.empty()) {
        return {};
    }
    return exeDirectory + std::string(fromBin) + '/';
}

} // namespace

ProgramLayout DetectProgramLayout(const std::string& exeDirectory, std::string_view fromBin) {
    if (exeDirectory.empty()) {
        return ProgramLayout::BesideExecutable;
    }
    std::error_code error;
    // With the error argument, a folder that is missing or cannot be examined gives false and
    // throws nothing.
    return std::filesystem::is_directory(exeDirectory + std::string(fromBin), error)
               ? ProgramLayout::Installed
               : ProgramLayout::BesideExecutable;
}

ProgramLayout QueryProgramLayout() {
    return DetectProgramLayout(QueryExecutableDirectory(), dataFromBin);
}

std::string QueryProgramDataDirectory() {
    const std::string directory = QueryExecutableDirectory();
    return DetectProgramLayout(directory, dataFromBin) == ProgramLayout::Installed
               ? FolderOf(directory, dataFromBin)
               : directory;
}

// The module folder itself is not tested, so a path can be returned that does not exist.
std::string QueryProgramModuleDirectory() {
    const std::string directory = QueryExecutableDirectory();
    return DetectProgramLayout(directory, dataFromBin) == ProgramLayout::Installed
               ? FolderOf(directory, modulesFromBin)
               : directory;
}
