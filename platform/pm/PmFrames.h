// Frame windows: creation flags, frame styles and the frame's own messages' flags.
#pragma once

#include "platform/pm/PmTypes.h"

// Frame creation flags (FRAMECDATA::flCreateFlags).
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_DLGBORDER = 0x00000100;
inline constexpr ULONG FCF_BORDER = 0x00000200;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
inline constexpr ULONG FCF_NOMOVEWITHOWNER = 0x00002000;
inline constexpr ULONG FCF_ICON = 0x00004000;       // icon idResources of the program's resources
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000; // accelerator table idResources

// Frame styles (low word of QWL_STYLE of a WC_FRAME window). The layer draws the borders:
// FS_BORDER a 1-pixel line, FS_DLGBORDER a 3-pixel raised frame, FS_SIZEBORDER a sizing frame.
inline constexpr ULONG FS_ICON = 0x0001;
inline constexpr ULONG FS_ACCELTABLE = 0x0002;
inline constexpr ULONG FS_TASKLIST = 0x0008;
inline constexpr ULONG FS_NOBYTEALIGN = 0x0010;
inline constexpr ULONG FS_NOMOVEWITHOWNER = 0x0020;
inline constexpr ULONG FS_SYSMODAL = 0x0040;
inline constexpr ULONG FS_DLGBORDER = 0x0080;
inline constexpr ULONG FS_BORDER = 0x0100;
inline constexpr ULONG FS_SCREENALIGN = 0x0200;
inline constexpr ULONG FS_MOUSEALIGN = 0x0400;
inline constexpr ULONG FS_SIZEBORDER = 0x0800;

// Frame creation data (control data of WinCreateWindow with WC_FRAME).
struct FRAMECDATA {
    USHORT cb = 10;
    ULONG flCreateFlags = 0;
    USHORT hmodResources = 0; // 0: the program's own resources
    USHORT idResources = 0;   // id of the icon and accelerator table
};

// WM_TRACKFRAME flags (mp1). TF_MOVE moves the frame with the mouse until the button is released
// (the window system's own move where it offers one). With TF_SETPOINTERPOS the pointer is put on
// the frame and the arrow keys move it; Enter ends, Esc puts it back. The end of a move is one
// WM_WINDOWPOSCHANGED to the frame with SWP_MOVE and without SWP_SIZE.
inline constexpr ULONG TF_LEFT = 0x0001;
inline constexpr ULONG TF_TOP = 0x0002;
inline constexpr ULONG TF_RIGHT = 0x0004;
inline constexpr ULONG TF_BOTTOM = 0x0008;
inline constexpr ULONG TF_MOVE = 0x000F;
inline constexpr ULONG TF_SETPOINTERPOS = 0x0010;

// Frame control ids.
inline constexpr ULONG FID_SYSMENU = 0x8002;
inline constexpr ULONG FID_TITLEBAR = 0x8003;
inline constexpr ULONG FID_MENU = 0x8005;
inline constexpr ULONG FID_CLIENT = 0x8008;
