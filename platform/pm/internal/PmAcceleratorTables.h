// Matching keys against a frame's accelerator table. Private to the layer.
#pragma once

#include "PmInput.h"

// Posts the command of the entry of frame's table that matches the key (WM_COMMAND, or
// WM_SYSCOMMAND / WM_HELP by its flags) to the frame; FALSE when no entry matches.
bool TranslateAccelerator(HWND frame, const PmKey& key);
