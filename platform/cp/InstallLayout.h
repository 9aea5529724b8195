// Where the program's own files lie: beside the executable (a build folder or a portable folder),
// or in the folders of an installation prefix (<prefix>/bin, <prefix>/share/kavoli, the library
// folder). The executable counts as installed when the data folder of its prefix,
// <prefix>/share/kavoli seen from <prefix>/bin, is there; a build or portable folder has none.
#pragma once

#include <string>
#include <string_view>

enum class ProgramLayout { BesideExecutable, Installed };

// The layout of an executable in exeDirectory (with its trailing '/'): Installed when
// exeDirectory + dataFromBin ("../share/kavoli") is a directory. An empty directory is
// BesideExecutable.
ProgramLayout DetectProgramLayout(const std::string& exeDirectory, std::string_view dataFromBin);

// The layout of the running executable (QueryExecutableDirectory).
ProgramLayout QueryProgramLayout();

// The folder, with its trailing '/', that holds Kavoli.hlp: <prefix>/share/kavoli/ when
// installed, else the executable's directory. Empty when the executable's path is unknown.
std::string QueryProgramDataDirectory();

// The folder, with its trailing '/', that holds the tone module: <libdir>/kavoli/ when
// installed, else the executable's directory. Empty when the executable's path is unknown.
std::string QueryProgramModuleDirectory();

