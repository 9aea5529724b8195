// The program: start-up, the one message loop, and shut-down.
#pragma once

#include "platform/pm/PmTypes.h"

// Runs the clock until it is closed and returns the exit code, 0 on every path.
// installMachineServices (may be null) is called once the window system is open, before anything
// else touches the machine; the executable passes the desktop's beep and clock setting.
int RunClockProgram(int argc, const char* const* argv, void (*installMachineServices)());

// Creates the frame and its static text child (both hidden, size 0), subclassed
// with SubFrameWin and SubTextWin, and the first WM_USER posted to the text window. Fills
// frameWindow, textWindow, textBaseProc and frameBaseProc of the ClockState.
void CreateClockWindows();

// Lists the frame in the window list as "Kavoli V2.00".
void AddClockSwitchEntry();

// Fetches and dispatches messages until WM_QUIT.
void RunMessageLoop(HAB hab);
