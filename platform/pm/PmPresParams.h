// Presentation parameters: a window's own font and colours, inherited by its children.
// Fonts are strings "points.face" with optional ".Bold" / ".Italic" ("10.Helv"); the old faces
// "Helv", "Tms Rmn" and "Courier" draw in the sans-serif, serif and monospace families, and the
// string is kept as it was set. RGB colours are 3 bytes: blue, green, red. Index colours are a LONG
// CLR_ value. Every change sends WM_PRESPARAMCHANGED (mp1 = attribute id) to the window and to
// the children that inherit it.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;
inline constexpr ULONG PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLOR = 5;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLORINDEX = 6;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLOR = 7;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLORINDEX = 8;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLOR = 9;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLORINDEX = 10;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLOR = 11;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLORINDEX = 12;
inline constexpr ULONG PP_BORDERCOLOR = 13;
inline constexpr ULONG PP_BORDERCOLORINDEX = 14;
inline constexpr ULONG PP_FONTNAMESIZE = 15;
inline constexpr ULONG PP_USER = 0x8000;

// WinQueryPresParam flags.
inline constexpr ULONG QPF_NOINHERIT = 0x0001;     // only the window's own value
inline constexpr ULONG QPF_ID1COLORINDEX = 0x0002; // id1 is an index colour: return it as RGB
inline constexpr ULONG QPF_ID2COLORINDEX = 0x0004; // id2 is an index colour: return it as RGB
inline constexpr ULONG QPF_PURERGBCOLOR = 0x0008;

// Index colours.
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

// Sets the window's own value (cbParam bytes; a font string ends at its first zero or at
// cbParam). Setting an RGB colour removes the window's index value of the same colour and the
// other way round. FALSE for an unknown window, an empty value or a font string that cannot be
// read (nothing changes then).
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, const void* pbParam);

// Looks for id1, then id2 (0: none), on the window, then (without QPF_NOINHERIT) on its parents.
// Copies at most cbBuf bytes (a font string always zero-terminated) and returns the bytes copied
// (0: not found); *pulId gets the id found when pulId is not null.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, void* pbBuf,
                        ULONG fs);

// Removes the window's own value; sends WM_PRESPARAMCHANGED when there was one.
BOOL WinRemovePresParam(HWND hwnd, ULONG id);
