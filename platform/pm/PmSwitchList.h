// The window list: a frame given a switch entry is listed in the desktop's taskbar and window
// list with the entry's title and the frame's icon.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr ULONG MAXNAMEL = 60;

inline constexpr ULONG SWL_INVISIBLE = 0x01;
inline constexpr ULONG SWL_GRAYED = 0x02;
inline constexpr ULONG SWL_VISIBLE = 0x04;
inline constexpr ULONG SWL_NOTJUMPABLE = 0x01;
inline constexpr ULONG SWL_JUMPABLE = 0x02;

struct SWCNTRL {
    HWND hwnd = 0;
    HWND hwndIcon = 0;
    HPROGRAM hprog = 0;
    PID idProcess = 0;
    ULONG idSession = 0;
    ULONG uchVisibility = SWL_VISIBLE;
    ULONG fbJump = SWL_JUMPABLE;
    CHAR szSwtitle[MAXNAMEL + 4] = {};
    ULONG bProgType = 0;
};

// Titles the top-level window hwnd with szSwtitle (UTF-8) and lists it in the taskbar (SWL_VISIBLE)
// with its icon (FCF_ICON). Returns the entry, 0 for an unknown window. The entry goes with the
// window.
HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl);
ULONG WinRemoveSwitchEntry(HSWITCH hsw);
