// System values: screen size and border metrics.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr LONG SV_CXBORDER = 4;     // 1: thin border width
inline constexpr LONG SV_CYBORDER = 5;     // 1
inline constexpr LONG SV_CXSIZEBORDER = 6; // 4
inline constexpr LONG SV_CYSIZEBORDER = 7; // 4
inline constexpr LONG SV_CXDLGFRAME = 9;   // 3: dialog border width
inline constexpr LONG SV_CYDLGFRAME = 10;  // 3
inline constexpr LONG SV_CXSCREEN = 20;    // primary screen width in pixels
inline constexpr LONG SV_CYSCREEN = 21;    // primary screen height in pixels
inline constexpr LONG SV_CXBYTEALIGN = 33; // 1: horizontal alignment unit of frames
inline constexpr LONG SV_CYBYTEALIGN = 34; // 1
inline constexpr LONG SV_CYTITLEBAR = 30;

// The value (the test seam may put others in place); 0 for an unknown index.
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
