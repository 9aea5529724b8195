// Button controls (WC_BUTTON). A push button posts WM_COMMAND (its id, CMDSRC_PUSHBUTTON) to its
// owner when clicked; with BS_HELP it posts WM_HELP instead.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_3STATE = 0x0005;
inline constexpr ULONG BS_AUTO3STATE = 0x0006;
inline constexpr ULONG BS_USERBUTTON = 0x0007;
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400; // Enter in the dialog presses it
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;
inline constexpr ULONG BS_NOBORDER = 0x1000;

// Button messages (check and radio buttons; their handling comes with those controls).
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;

// Button notifications (WM_CONTROL high word).
inline constexpr USHORT BN_CLICKED = 1;
inline constexpr USHORT BN_DBLCLICKED = 2;
