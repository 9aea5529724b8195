// The clock's size and place: fitted to its text, border and spacing, kept on the screen at the
// stored place and anchoring.
#pragma once

#include "platform/prf/PrfProfile.h"

// Gives the frame the stored border style, sizes frame and text window to the text plus border
// and spacing, places the frame by "Platz" and "Ausrichtung" inside the screen, shows both and
// stores the text window's own font under "FontNameSize".
void LayoutClockWindow(HINI profile);
