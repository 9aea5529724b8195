// Names of the window services' message ids and window-position flags, for test listings.
#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

// "WM_PRESPARAMCHANGED", "BKM_QUERYPAGEID", "WM_USER+2"; an id without a name in hexadecimal.
std::string MessageName(ULONG msg);

// "SWP_SIZE|SWP_MOVE|SWP_SHOW"; "0" for none; bits without a name in hexadecimal.
std::string PositionFlagNames(ULONG flags);
