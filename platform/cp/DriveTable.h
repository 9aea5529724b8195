// The table that maps drive letters to directories.
#pragma once

#include "platform/cp/Os2Types.h"

#include <optional>
#include <string>
#include <string_view>

// The directory of drive 1..26 from the table: C is <configHome>/kavoli/C; the entries of
// `drives` ("D=/home;E=/media/usb"; letters in either case, absolute paths only) add or replace
// letters, and an entry with an empty path takes the letter away. Malformed entries are ignored.
std::optional<std::string> LookUpDriveDirectory(ULONG drive, std::string_view drives,
                                                const std::string& configHome);

// $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
std::string QueryConfigHome();
