// The start-up picture: the program information dialog shown for 3000 ms before the clock's
// windows exist, when the first argument is "NOLOGO".
#pragma once

#include "platform/pm/PmTypes.h"

// Loads dialog 8100 modeless, waits 3000 ms without processing messages, and hides it.
void ShowStartupPicture(HAB hab);
