// The text of a window and of a dialog's control, whole, as the tests compare it.
#pragma once

#include "platform/pm/Pm.h"

#include <string>

std::string WindowTextOf(HWND window);
std::string ControlTextOf(HWND dialog, USHORT controlId);
