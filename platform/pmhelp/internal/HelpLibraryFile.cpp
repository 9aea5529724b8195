/*
 * Builds the path of a help library from a plain file name, reads the file within the size limit
 * and parses it. Each step that fails returns at once with its own result, so callers can tell the
 * causes apart. The path is filled in as soon as it is known, also when reading or parsing fails
 * afterwards.
 */
#include "HelpLibraryFile.h"

#include "platform/cp/DosSystem.h"
#include "platform/cp/InstallLayout.h"
#include "platform/cp/SafeFiles.h"

#include <memory>

namespace {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

LoadedHelpLibrary LoadHelpLibrary(std::string_view libraryName) {
    LoadedHelpLibrary loaded;
    if (!IsPlainFileName(libraryName)) {
        loaded.result = HelpLibraryLoad::BadName;
        return loaded;
    }
    const std::string directory = QueryProgramDataDirectory();
    if (directory.empty()) {
        loaded.result = HelpLibraryLoad::NoDirectory;
        return loaded;
    }
    // The name is appended directly, so the directory has to end with its separator.
    loaded.path = directory + std::string(libraryName);
    // Never blocks on a FIFO, never reads a device or a file beyond the limit.
    const RegularFileContent content = ReadRegularFile(loaded.path, MaxHelpLibraryBytes);
    if (content.result != FileReadResult::Read) {
        loaded.result = HelpLibraryLoad::Unreadable;
        return loaded;
    }
    const std::string& text = content.bytes;
    auto library = std::make_shared<HelpLibrary>(ParseHelpLibrary(text));
    // Faults alone do not refuse a library: one readable panel is enough, and the errors travel
    // with it.
    if (library->panels.empty()) {
        loaded.result = HelpLibraryLoad::NoPanels;
        return loaded;
    }
    loaded.result = HelpLibraryLoad::Loaded;
    loaded.library = std::move(library);
    return loaded;
}
