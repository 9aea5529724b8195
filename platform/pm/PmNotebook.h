// Notebook control (WC_NOTEBOOK): pages with tabs, each page a window (normally a dialog loaded
// with WinLoadDlg whose parent is the notebook control; the page keeps its procedure and answers
// QW_PARENT with the notebook). Only the page on top is visible. Notifications go to the owner as
// WM_CONTROL, mp1 MPFROM2SHORT(notebook id, BKN_ code).
#pragma once

#include "platform/pm/PmTypes.h"

// Notebook styles (low word of the window style). Two looks are drawn: the spiral-bound notebook
// (BKS_SPIRALBIND, binding on the left, back pages at the corner that BKS_BACKPAGES.. names) and
// the tabbed dialog (BKS_TABBEDDIALOG: a row of tabs above the page, no binding, no back pages).
// The major tabs stand on the side that BKS_MAJORTAB.. names.
inline constexpr ULONG BKS_BACKPAGESBR = 0x00000001; // back pages at the bottom right
inline constexpr ULONG BKS_BACKPAGESBL = 0x00000002;
inline constexpr ULONG BKS_BACKPAGESTR = 0x00000004;
inline constexpr ULONG BKS_BACKPAGESTL = 0x00000008;
inline constexpr ULONG BKS_MAJORTABRIGHT = 0x00000010;
inline constexpr ULONG BKS_MAJORTABLEFT = 0x00000020;
inline constexpr ULONG BKS_MAJORTABTOP = 0x00000040;
inline constexpr ULONG BKS_MAJORTABBOTTOM = 0x00000080;
inline constexpr ULONG BKS_SQUARETABS = 0x00000000;
inline constexpr ULONG BKS_ROUNDEDTABS = 0x00000100;
inline constexpr ULONG BKS_POLYGONTABS = 0x00000200;
inline constexpr ULONG BKS_SOLIDBIND = 0x00000000;
inline constexpr ULONG BKS_SPIRALBIND = 0x00000400;
inline constexpr ULONG BKS_TABBEDDIALOG = 0x00000800;
inline constexpr ULONG BKS_STATUSTEXTLEFT = 0x00000000;
inline constexpr ULONG BKS_STATUSTEXTRIGHT = 0x00001000;
inline constexpr ULONG BKS_STATUSTEXTCENTER = 0x00002000;
inline constexpr ULONG BKS_TABTEXTLEFT = 0x00000000;
inline constexpr ULONG BKS_TABTEXTRIGHT = 0x00004000;
inline constexpr ULONG BKS_TABTEXTCENTER = 0x00008000;

// Page styles (low word of mp2 of BKM_INSERTPAGE).
inline constexpr USHORT BKA_STATUSTEXTON = 0x0001; // the page has a status line below it
inline constexpr USHORT BKA_MAJOR = 0x0040;        // the page has a major tab
inline constexpr USHORT BKA_MINOR = 0x0080;        // the page has a minor tab (drawn as major)
inline constexpr USHORT BKA_AUTOPAGESIZE = 0x0100; // the page window is kept the page area's size

// Insertion and query orders (high word of mp2 of BKM_INSERTPAGE, BKM_QUERYPAGEID).
inline constexpr USHORT BKA_LAST = 0x0002;
inline constexpr USHORT BKA_FIRST = 0x0004;
inline constexpr USHORT BKA_NEXT = 0x0008; // after the page mp1
inline constexpr USHORT BKA_PREV = 0x0010; // before the page mp1
inline constexpr USHORT BKA_TOP = 0x0020;  // queries only: the page on top

// What BKM_SETDIMENSIONS sizes (mp2), and what BKM_DELETEPAGE deletes (mp2).
inline constexpr USHORT BKA_MAJORTAB = 0x0001;
inline constexpr USHORT BKA_MINORTAB = 0x0002;
inline constexpr USHORT BKA_PAGEBUTTON = 0x0100;
inline constexpr USHORT BKA_SINGLE = 0x0001; // the page mp1
inline constexpr USHORT BKA_ALL = 0x0002;    // every page (mp1 not used)

// Notebook messages. Page ids are ULONG values, never 0, unique within the notebook.
// mp1 the page that BKA_NEXT / BKA_PREV refer to (else 0), mp2 MPFROM2SHORT(page style, order).
// Returns the new page's id, 0 on failure (an unknown reference page, a bad order). The first
// page inserted comes on top (BKN_PAGESELECTED follows).
inline constexpr ULONG BKM_INSERTPAGE = 0x0350;
// mp1 page id (BKA_SINGLE) , mp2 BKA_SINGLE or BKA_ALL. The page windows are not destroyed (they
// are hidden). Returns TRUE, FALSE for an unknown page.
inline constexpr ULONG BKM_DELETEPAGE = 0x0351;
// mp1 page id, mp2 the page window (0: none). The window is made a child of the notebook if it is
// not already, put on the page area (sized to it with BKA_AUTOPAGESIZE) and shown only while its
// page is on top. Returns TRUE, FALSE for an unknown page.
inline constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x0352;
// mp1 page id. Returns the page window (0 for none or an unknown page).
inline constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x0353;
// mp1 page id, mp2 the tab text (UTF-8, '~' not interpreted; copied). Returns TRUE / FALSE.
inline constexpr ULONG BKM_SETTABTEXT = 0x0354;
// mp1 page id, mp2 -> BOOKTEXT. Copies at most textLen - 1 bytes and a zero (never part of a
// character); returns the bytes of the whole text (0 for none or an unknown page).
inline constexpr ULONG BKM_QUERYTABTEXT = 0x0355;
// mp1 page id, mp2 the status-line text (UTF-8, copied). Returns TRUE / FALSE.
inline constexpr ULONG BKM_SETSTATUSLINETEXT = 0x0356;
// mp1 MPFROM2SHORT(width, height) in pixels, mp2 BKA_MAJORTAB, BKA_MINORTAB or BKA_PAGEBUTTON.
// Returns TRUE. Tab sizes change the page area (tabs on the right: width; on top: height).
inline constexpr ULONG BKM_SETDIMENSIONS = 0x0357;
// mp1 reference page id (for BKA_NEXT / BKA_PREV), mp2 MPFROM2SHORT(order, 0): BKA_TOP, BKA_FIRST,
// BKA_LAST, BKA_NEXT, BKA_PREV. Returns the page id, 0 for none.
inline constexpr ULONG BKM_QUERYPAGEID = 0x0358;
// mp1 page id. Puts the page on top (BKN_PAGESELECTED when the top page changes). Returns TRUE,
// FALSE for an unknown page.
inline constexpr ULONG BKM_TURNTOPAGE = 0x0359;
// mp1 0, mp2 0. Returns the number of pages.
inline constexpr ULONG BKM_QUERYPAGECOUNT = 0x035A;
// mp1 -> RECTL: the page area in the notebook's window coordinates. Returns TRUE.
inline constexpr ULONG BKM_QUERYPAGERECT = 0x035B;

// Notifications (WM_CONTROL high word). mp2 -> PAGESELECTNOTIFY, valid during the call.
// BKN_PAGESELECTEDPENDING comes before the change, BKN_PAGESELECTED after it.
inline constexpr USHORT BKN_PAGESELECTED = 0x0130;
inline constexpr USHORT BKN_PAGESELECTEDPENDING = 0x0131;

struct PAGESELECTNOTIFY {
    HWND hwndBook = 0;
    ULONG ulPageIdCur = 0; // the page on top before (0 for none)
    ULONG ulPageIdNew = 0; // the page on top now
};

struct BOOKTEXT {
    PSZ pString = nullptr;
    ULONG textLen = 0; // size of the buffer in bytes
};
