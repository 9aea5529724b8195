// The clock's size and place: fitted to its text, border and spacing, kept on the screen at the
// stored place and anchoring; and the saving of fonts and colours dropped on it.
#pragma once

#include "platform/prf/PrfProfile.h"

// Reacts to a change of the text window's presentation parameter: a font change lays the clock
// out; a colour change stores the window's own RGB colour ("FGColor", "BGColor").
void ApplyPresParamChange(ULONG attributeId);

// Gives the frame the stored border style, sizes frame and text window to the text plus border
// and spacing, places the frame by "Platz" and "Ausrichtung" inside the screen, shows both and
// stores the text window's own font under "FontNameSize".
void LayoutClockWindow(HINI profile);
