// Presentation spaces for measuring text, and bitmaps.
#pragma once

#include "platform/pm/PmTypes.h"

// A presentation space of the window, carrying the window's current font (its own or inherited
// PP_FONTNAMESIZE, else the system font). 0 for an unknown window.
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);

// Points of GpiQueryTextBox, relative to the start of the text on its baseline.
inline constexpr LONG TXTBOX_TOPLEFT = 0;     // (0, ascent)
inline constexpr LONG TXTBOX_BOTTOMLEFT = 1;  // (0, -descent)
inline constexpr LONG TXTBOX_TOPRIGHT = 2;    // (width, ascent)
inline constexpr LONG TXTBOX_BOTTOMRIGHT = 3; // (width, -descent)
inline constexpr LONG TXTBOX_CONCAT = 4;      // (width, 0): where the next text would start
inline constexpr LONG TXTBOX_COUNT = 5;

// The box of lCount1 bytes of UTF-8 text in the space's font; fills the first lCount2 (at most
// TXTBOX_COUNT) points. Width is the advance of the text, ascent and descent those of the font.
BOOL GpiQueryTextBox(HPS hps, LONG lCount1, const char* pchString, LONG lCount2,
                     POINTL* aptlPoints);

// Bitmap id of the program's resources (hmod 0) at its natural size (width, height 0) or scaled to
// width x height. 0 when there is no such bitmap.
HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG id, LONG width, LONG height);
BOOL GpiDeleteBitmap(HBITMAP hbm);
