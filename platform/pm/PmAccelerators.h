// Accelerator tables. A frame created with FCF_ACCELTABLE takes table idResources of the program's
// resources: a key pressed while the frame or one of its children has the focus that matches an
// entry posts WM_COMMAND (cmd, CMDSRC_ACCELERATOR) to the frame instead of WM_CHAR.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr USHORT AF_CHAR = 0x0001;       // key is a character
inline constexpr USHORT AF_VIRTUALKEY = 0x0002; // key is a VK_ code
inline constexpr USHORT AF_SCANCODE = 0x0004;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;
inline constexpr USHORT AF_LONEKEY = 0x0040;
inline constexpr USHORT AF_SYSCOMMAND = 0x0100; // WM_SYSCOMMAND instead of WM_COMMAND
inline constexpr USHORT AF_HELP = 0x0200;       // WM_HELP instead of WM_COMMAND

// One entry: AF_ flags, the key, the command id. The Shift, Ctrl and Alt flags must match exactly.
struct ACCEL {
    USHORT fs = 0;
    USHORT key = 0;
    USHORT cmd = 0;
};
