// The update of config.sys from the time-zone page's "Setzen": the rewrite and its message box.
#pragma once

#include "platform/cp/Os2Types.h"

#include <string>

// Backs config.sys up, writes the TZ text into it and into the process's environment, and tells
// the user the outcome in a message box. Returns the answer of that box.
ULONG UpdateConfigSysTz(const std::string& tzString);
