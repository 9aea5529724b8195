// The settings profile "Kavoli.ini": beside the executable, or in the user's configuration
// directory where the executable's directory cannot be written.
#pragma once

#include "platform/cp/Os2Handles.h"
#include "platform/prf/PrfProfile.h"

#include <string>

// Opens the profile fileName (a plain file name, such as "Kavoli.ini") in the executable's
// directory. For an installed clock (InstallLayout.h), or where that cannot be written, or the
// executable's path has no directory or is unreadable, it opens $XDG_CONFIG_HOME/kavoli/fileName
// (default ~/.config/kavoli), making the directory. Where neither can be written, the file that is
// there is still read (the one in the configuration directory first). Returns 0 when no profile can
// be opened; every read then fails and every write is lost.
HINI OpenSettingsProfile(HAB hab, const char* fileName);

// The path of the profile fileName that the clock writes, as OpenSettingsProfile chooses it,
// without making or opening anything: for readers beside the clock (kavoli-text --settings).
// Empty when there is none.
std::string QuerySettingsProfilePath(const char* fileName);
