// Message ids and the flags carried in their parameters.
#pragma once

#include "platform/cp/Os2Types.h"

// Window life and state.
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;  // mp1 control data, mp2 nothing; nonzero refuses
inline constexpr ULONG WM_DESTROY = 0x0002; // sent before a window and its children go
inline constexpr ULONG WM_ENABLE = 0x0004;  // mp1 TRUE/FALSE
inline constexpr ULONG WM_SHOW = 0x0005;    // mp1 TRUE/FALSE
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;       // mp1 old (cx, cy), mp2 new (cx, cy)
inline constexpr ULONG WM_ACTIVATE = 0x000D;   // mp1 TRUE/FALSE, mp2 the window
inline constexpr ULONG WM_SETFOCUS = 0x000F;   // mp1 other window, mp2 TRUE gaining / FALSE losing
inline constexpr ULONG WM_COMMAND = 0x0020;    // mp1 command id, mp2 (CMDSRC_, pointer flag)
inline constexpr ULONG WM_SYSCOMMAND = 0x0021; // as WM_COMMAND, for SC_ ids
inline constexpr ULONG WM_HELP = 0x0022;       // as WM_COMMAND: F1 or a help button
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;            // mp1 timer id, mp2 0
inline constexpr ULONG WM_CLOSE = 0x0029;            // default processing posts WM_QUIT
inline constexpr ULONG WM_QUIT = 0x002A;             // WinGetMsg returns FALSE for it
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x002F; // mp1 the PP_ attribute id
inline constexpr ULONG WM_CONTROL = 0x0030;          // mp1 (control id, notification), mp2 data
inline constexpr ULONG WM_MENUSELECT = 0x0034;
inline constexpr ULONG WM_MENUEND = 0x0035; // mp1 menu id, mp2 the menu window; sent to owner
inline constexpr ULONG WM_INITDLG = 0x003B; // mp1 the window to get the focus, mp2 creation data
inline constexpr ULONG WM_UPDATEFRAME = 0x0042;      // the frame redraws after a style change
inline constexpr ULONG WM_TRACKFRAME = 0x0045;       // mp1 TF_ flags: move the frame by the user
inline constexpr ULONG WM_WINDOWPOSCHANGED = 0x0055; // mp1 -> SWP[2]: new, then old; mp2 0

// Input. Mouse messages: mp1 (x, y) in the window's coordinates, mp2 (hit test, KC_ flags).
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
inline constexpr ULONG WM_BUTTON3DOWN = 0x0077;
inline constexpr ULONG WM_BUTTON3UP = 0x0078;
inline constexpr ULONG WM_BUTTON3DBLCLK = 0x0079;
// Keys: mp1 (KC_ flags, repeat count in byte 3, scan code in byte 4), mp2 (character, VK_ key).
inline constexpr ULONG WM_CHAR = 0x007A;
// A press and release of the same button without moving between them, after the ...UP.
inline constexpr ULONG WM_BUTTON1CLICK = 0x0413;
inline constexpr ULONG WM_BUTTON2CLICK = 0x0416;
inline constexpr ULONG WM_BUTTON3CLICK = 0x0419;

// First id for the program's own messages.
inline constexpr ULONG WM_USER = 0x1000;

// Sources of WM_COMMAND (low word of mp2).
inline constexpr USHORT CMDSRC_OTHER = 0;
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// WM_CHAR flags (low word of mp1).
inline constexpr USHORT KC_NONE = 0x0000;
inline constexpr USHORT KC_CHAR = 0x0001;       // mp2 low word holds a character
inline constexpr USHORT KC_VIRTUALKEY = 0x0002; // mp2 high word holds a VK_ code
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;    // a release
inline constexpr USHORT KC_PREVDOWN = 0x0080; // the key was down already (auto-repeat)
inline constexpr USHORT KC_LONEKEY = 0x0100;

// Virtual keys.
inline constexpr USHORT VK_BUTTON1 = 0x01;
inline constexpr USHORT VK_BUTTON2 = 0x02;
inline constexpr USHORT VK_BUTTON3 = 0x03;
inline constexpr USHORT VK_BREAK = 0x04;
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ALTGRAF = 0x0C;
inline constexpr USHORT VK_PAUSE = 0x0D;
inline constexpr USHORT VK_CAPSLOCK = 0x0E;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_PRINTSCRN = 0x19;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_SCRLLOCK = 0x1C;
inline constexpr USHORT VK_NUMLOCK = 0x1D;
inline constexpr USHORT VK_ENTER = 0x1E; // the keypad's Enter
inline constexpr USHORT VK_SYSRQ = 0x1F;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;
inline constexpr USHORT VK_F7 = 0x26;
inline constexpr USHORT VK_F8 = 0x27;
inline constexpr USHORT VK_F9 = 0x28;
inline constexpr USHORT VK_F10 = 0x29;
inline constexpr USHORT VK_F11 = 0x2A;
inline constexpr USHORT VK_F12 = 0x2B;

// Hit-test result in the low word of mp2 of mouse messages.
inline constexpr USHORT HT_NORMAL = 0;
