// Stacking of top-level windows. Private to the layer.
#pragma once

#include "platform/pm/PmTypes.h"

struct WindowRecord;

// HWND_TOP or HWND_BOTTOM (or behind another top-level window). A request for what the window
// already has asks nothing of the window system.
void ApplyTopLevelZOrder(WindowRecord& record, HWND insertBehind);

// The window was raised or activated by other means: the next request is carried out again.
void NoteZOrderUnknown(HWND hwnd);
