// Finding and reading the help library file beside the executable.
#pragma once

#include "HelpLibrary.h"

#include <memory>
#include <string>
#include <string_view>

enum class HelpLibraryLoad {
    Loaded,
    BadName,     // empty, or more than a plain file name ("/", ".", "..")
    NoDirectory, // the executable's path is unknown
    Unreadable,  // missing, no regular file, too large, or a read error
    NoPanels,    // read, but not one panel could be taken from it
};

struct LoadedHelpLibrary {
    HelpLibraryLoad result = HelpLibraryLoad::Unreadable;
    std::string path;
    std::shared_ptr<const HelpLibrary> library{}; // set when Loaded
};

// Larger files are refused unread.
inline constexpr std::size_t MaxHelpLibraryBytes = 8u * 1024u * 1024u;

// Reads the library named libraryName (a plain file name) in the program's data folder: the
// executable's directory, or <prefix>/share/kavoli for an installed clock (InstallLayout.h).
LoadedHelpLibrary LoadHelpLibrary(std::string_view libraryName);
