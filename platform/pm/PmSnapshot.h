// Pictures of windows, for the program's review tools and tests.
#pragma once

#include "platform/pm/PmTypes.h"

// Saves the window as it is drawn now (its children included; the window system's decoration,
// e.g. a title bar, is not part of it) as a PNG file at pszPngPath. FALSE for an unknown window or
// a file that cannot be written.
BOOL WinSaveWindowImage(HWND hwnd, PCSZ pszPngPath);
