// The clock's layout on its windows: frame and text window sized to the text and placed on the
// screen by the stored settings, the arithmetic done by ComputeClockGeometry (ClockGeometry.h).
#pragma once

#include "platform/pm/PmTypes.h"
#include "platform/prf/PrfProfile.h"

// One layout, in this order: reads "Rahmenstil", "AbstandText", "Platz" and "Ausrichtung",
// gives the frame the border style, measures the text window's text in its current font,
// computes the geometry, sizes, places and shows frame and text window, and stores the text
// window's own font under "FontNameSize". Without a presentation space for the text window only
// the border style takes effect.
void LayoutClockWindow(HINI profile);

// Lays the clock out at once, in the settings profile opened for it (as a font change of the
// text window does).
void LayOutClockNow();

// Asks for a layout once the messages already queued are done: posts the text window the font
// change (WM_PRESPARAMCHANGED, PP_FONTNAMESIZE) whose handling lays the clock out.
void PostLayoutRequest(HWND textWindow);
