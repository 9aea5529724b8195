// Menus from the program's menu resources, and popup menus.
#pragma once

#include "platform/pm/PmTypes.h"

// Menu item styles and attributes (MenuItemTemplate in PmResources.h).
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_SUBMENU = 0x0010;

inline constexpr USHORT MIA_NODISMISS = 0x0020;
inline constexpr USHORT MIA_FRAMED = 0x1000;
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;
inline constexpr USHORT MIA_HILITED = 0x8000;

inline constexpr SHORT MIT_END = -1;
inline constexpr SHORT MIT_NONE = -1;
inline constexpr SHORT MIT_ERROR = -1;

// Menu messages, sent to the menu window.
// MM_SETITEMATTR: mp1 (item id, TRUE to search submenus), mp2 (attribute mask, new values of the
// masked bits); TRUE when the item was found.
// MM_QUERYITEMATTR: mp1 (item id, search submenus), mp2 the mask; result the masked attributes.
// MM_SETITEMTEXT: mp1 item id, mp2 -> the new UTF-8 text ('~' marks the mnemonic).
// MM_QUERYITEMCOUNT: the number of items on the menu's own level.
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_SETITEMTEXT = 0x018E;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0191;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;

// WinPopupMenu flags.
inline constexpr ULONG PU_POSITIONONITEM = 0x0001; // idItem lies at (x, y)
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;     // keep within the screen horizontally
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;     // and vertically
inline constexpr ULONG PU_NONE = 0x0000;
inline constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0008;
inline constexpr ULONG PU_MOUSEBUTTON2DOWN = 0x0010;
inline constexpr ULONG PU_MOUSEBUTTON3DOWN = 0x0018;
inline constexpr ULONG PU_SELECTITEM = 0x0020;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040; // items can be chosen with button 1
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080; // ... with button 2
inline constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;
inline constexpr ULONG PU_KEYBOARD = 0x0200; // ... with the keyboard

// A menu window (class "#4") built from menu resource idMenu, owned by hwndFrame and destroyed with
// it. 0 when there is no such resource.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

// Shows the menu at (x, y) in hwndParent's coordinates and returns at once; the menu works inside
// the message loop. The chosen item posts WM_COMMAND (id, CMDSRC_MENU) to hwndOwner; when the menu
// closes, chosen or not, hwndOwner is sent WM_MENUEND (menu id, menu window). While it is open,
// WinQueryFocus returns the menu.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);
