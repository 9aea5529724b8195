// The clock's frame window procedure: the accelerator keys and the saving of the clock's place.
#pragma once

#include "platform/pm/PmTypes.h"

// Subclasses the frame: F1, Alt+F4, Alt+F7 and Shift+F10 (accelerator table 1); a pure move of
// the frame stores "Platz" (and "Ausrichtung" when right-anchored) and lays the clock out again.
// Everything else goes to frameBaseProc.
MRESULT SubFrameWin(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Stores the place of a frame that the user has moved (the new SWP), then lays out. Moves that
// also size the frame, as the layout's own, are not stored.
void SaveClockMove(const SWP& newPosition);
