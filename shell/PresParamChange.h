// The clock's answer to a change of its text window's presentation parameters: the fonts and
// colours dropped on it, and the font change that asks for a layout.
#pragma once

#include "platform/cp/Os2Types.h"

// Reacts to a change of the text window's presentation parameter: a font change lays the clock
// out; a colour change stores the window's own RGB colour ("FGColor", "BGColor").
void ApplyPresParamChange(ULONG attributeId);
