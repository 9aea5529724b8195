// The viewer's own help-for-help panel, shown for panel 0 when the library brings none.
#pragma once

#include "HelpLibrary.h"

const HelpPanel& BuiltInHelpForHelp();
