// Workplace Shell objects: the system's colour and font palettes. They are the layer's own palette
// windows, one of each; creating one that is already open brings it to the front.
//
// Colour palette: a grid of colour swatches. Dragging a swatch onto a window of the program sets
// that window's PP_BACKGROUNDCOLOR, with Ctrl held at the drop its PP_FOREGROUNDCOLOR; a double
// click edits the swatch (colour dialog). Font palette: font samples ("10.Helv", "12.Tms Rmn",
// "8.Courier", ...); dragging one sets PP_FONTNAMESIZE; a double click edits the sample (font
// dialog). Edited swatches and samples last while the program runs.
//
// Drops from other programs work the same: a standard colour drag (MIME application/x-color)
// sets a colour as above, a plain text "points.face" (as "12.Helv", "10.Tms Rmn.Bold") a font.
// The target is the innermost window of the program under the pointer; it gets
// WM_PRESPARAMCHANGED as for every presentation-parameter change. Other drops are refused.
#pragma once

#include "platform/pm/PmTypes.h"

using HOBJECT = ULONG;

// What to do when the object exists already.
inline constexpr ULONG CO_FAILIFEXISTS = 0;
inline constexpr ULONG CO_REPLACEIFEXISTS = 1;
inline constexpr ULONG CO_UPDATEIFEXISTS = 2;

// The palette objects' classes.
inline constexpr PCSZ WPCLASS_COLORPALETTE = "WPColorPalette";
inline constexpr PCSZ WPCLASS_FONTPALETTE = "WPFontPalette";

// Creates (or, with CO_UPDATEIFEXISTS / CO_REPLACEIFEXISTS, updates) the object of class
// pszClassName titled pszTitle (the palette window's title). The set-up string is "KEY=value"
// pairs separated by ';': "OPEN=DEFAULT" opens the object's window, or brings it to the front
// when it is open. The location ("<WP_NOWHERE>", ...) is accepted and not used. Returns the
// object's handle (the same one each time), 0 for an unknown class, for CO_FAILIFEXISTS when the
// object exists, or without the window system.
HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ pszLocation,
                        ULONG ulFlags);
