// The commands of the clock's popup menu.
#pragma once

#include "platform/pm/PmTypes.h"

// Carries out a command of the popup menu (2100, 2401, 2403, 2500, 2501, 2600); other ids do
// nothing.
void CarryOutClockCommand(USHORT commandId);
