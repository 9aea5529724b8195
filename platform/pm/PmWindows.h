// Windows: creation, procedures and messages sent to them, position and z-order, window words,
// text, class names, focus and activation, and coordinate mapping.
#pragma once

#include "platform/pm/PmMessages.h"
#include "platform/pm/PmTypes.h"

// Window classes of the layer, named as WinQueryClassName reports them.
inline constexpr PCSZ WC_FRAME = "#1";
inline constexpr PCSZ WC_COMBOBOX = "#2";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_MENU = "#4";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_LISTBOX = "#7";
inline constexpr PCSZ WC_SPINBUTTON = "#32";
inline constexpr PCSZ WC_NOTEBOOK = "#40";

// Styles common to all windows (high word of QWL_STYLE). The low word belongs to the class.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// Window words.
inline constexpr LONG QWL_USER = 0;   // one pointer-sized word for the program
inline constexpr LONG QWS_ID = -1;    // the window id (read only)
inline constexpr LONG QWL_STYLE = -2; // the style bits

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_NOADJUST = 0x0040;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_DEACTIVATE = 0x0100;

// WinQueryWindow relations.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Creates a window of a class (WC_ or registered) as child of parent (HWND_DESKTOP for a
// top-level window), position relative to the parent's lower-left corner. The class procedure
// gets WM_CREATE with mp1 = controlData. WC_FRAME takes a FRAMECDATA (PmFrames.h). WS_VISIBLE
// shows it. presParams is not used (set them with WinSetPresParam). Returns 0 on failure.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     const void* controlData, const void* presParams);

// Sends WM_DESTROY to the window and then to its children, stops their timers, drops their queued
// messages and frees them. Menus and dialogs owned by it stay.
BOOL WinDestroyWindow(HWND hwnd);

BOOL WinIsWindow(HAB hab, HWND hwnd);

// A class for the program's own windows: cbWindowData extra bytes of window words (QWL_USER
// offsets 0, 4, ...).
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);

// Puts pfnwp in front of the window's procedure and returns the previous one, which gets every
// message pfnwp passes on. 0 for an unknown window.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

// Calls the window's procedure at once and returns its result (0 for an unknown window).
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Appends the message to the end of the queue (first in, first out). hwnd 0 posts to the queue
// itself (for WM_QUIT). FALSE for an unknown window.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Default processing: WM_CLOSE posts WM_QUIT to the window; WM_CHAR goes on to the owner;
// WM_BUTTON1DOWN activates the window's top-level frame; everything else (WM_COMMAND included)
// returns 0. Frames handle WM_TRACKFRAME and WM_UPDATEFRAME in their own class procedure.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Changes position (SWP_MOVE: x, y relative to the parent), size (SWP_SIZE), visibility
// (SWP_SHOW, SWP_HIDE) and z-order (SWP_ZORDER: behind hwndInsertBehind, or HWND_TOP /
// HWND_BOTTOM). A z-order change that would change nothing costs nothing. Sends
// WM_WINDOWPOSCHANGED (mp1 -> new and old SWP) to the window when anything was asked.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);

// Position and size relative to the parent; fl has SWP_SHOW or SWP_HIDE.
BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp);

// (0, 0, cx, cy) of the window.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl);

BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);

// Repaints the window (prcl and fIncludeChildren are taken as "all").
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);

// QWL_STYLE, or window words of a registered class at byte offsets. Setting QWL_STYLE changes only
// the word (a frame redraws its border on WM_UPDATEFRAME).
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index); // QWS_ID
void* WinQueryWindowPtr(HWND hwnd, LONG index);     // QWL_USER
BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* p);

// Text as UTF-8. Query copies at most cchBufferMax - 1 bytes (never part of a character) and a
// zero; returns the bytes copied without the zero.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);

// The class name ("#1" for frames, "#4" for menus...), cut to cchMax - 1 bytes; returns its length.
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);

// Relatives: QW_PARENT, QW_OWNER, QW_TOP (first child)...
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);

// The child (direct) with that window id, or 0.
HWND WinWindowFromID(HWND hwndParent, ULONG id);

// The window that a pointer click at a point of hwndParent (in its window coordinates) reaches:
// the topmost visible child there (with fChildren its descendants too), statics let through to
// what lies beneath them; hwndParent itself when no child is there; 0 outside it.
HWND WinWindowFromPoint(HWND hwndParent, const POINTL* pptl, BOOL fChildren);

// The window with the input focus: an open popup menu while one is open, else the focus window of
// the active top-level window, else 0. hwndDesktop is HWND_DESKTOP.
HWND WinQueryFocus(HWND hwndDesktop);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);

// Activates a top-level window (raises it and asks the window system for the input focus).
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
HWND WinQueryActiveWindow(HWND hwndDesktop);

// The pointer in desktop coordinates.
BOOL WinQueryPointerPos(HWND hwndDesktop, POINTL* pptl);

// Converts points from one window's coordinates to another's (HWND_DESKTOP: desktop).
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt);
