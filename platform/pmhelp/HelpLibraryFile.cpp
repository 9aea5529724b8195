/*
 * Loads a help library by name from the program data directory: checks the name, checks the file,
 * reads it whole and parses it. A step that fails ends the load with a result code, and only a
 * library with at least one panel is handed out.
 */
#include "platform/pmhelp/HelpLibraryFile.h"

#include "platform/cp/InstallLayout.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Keeps the path inside the directory: "../a" fails for its slash. A zero byte would cut the path
// short in fopen.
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
    // No separator is added, so the directory must already end in one.
    loaded.path = directory + std::string(libraryName);
    std::error_code error;
    const std::filesystem::path file(loaded.path);
    const bool regular = std::filesystem::is_regular_file(file, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    // The size limit is tested before the buffer is allocated. Directories and missing files end
    // here too.
    if (!regular || error || size > MaxHelpLibraryBytes) {
        loaded.result = HelpLibraryLoad::Unreadable;
        return loaded;
    }
    // Plain C stdio: the start-up path needs no iostreams and their locale machinery.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
        std::fopen(loaded.path.c_str(), "rb"), std::fclose);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read, as when the file shrank meanwhile, counts as unreadable; otherwise the parser
    // would get a tail of zero bytes.
    if (!stream || std::fread(text.data(), 1, text.size(), stream.get()) != text.size()) {
        loaded.result = HelpLibraryLoad::Unreadable;
        return loaded;
    }
    auto library = std::make_shared<HelpLibrary>(ParseHelpLibrary(text));
    if (library->panels.empty()) {
        loaded.result = HelpLibraryLoad::NoPanels;
        return loaded;
    }
    loaded.result = HelpLibraryLoad::Loaded;
    loaded.library = std::move(library);
    return loaded;
}
