// Entry field control (WC_ENTRYFIELD): one line of text. Its text is the window text
// (WinQueryWindowText / WinSetWindowText). Notifications go to the owner as WM_CONTROL, mp1
// MPFROM2SHORT(id, EN_ code), mp2 the entry field's window.
//
// Text limit: at most this many Unicode characters ("Mär" is three) may be typed or pasted; 32
// until EM_SETTEXTLIMIT changes it. Text set by the program (WinSetWindowText) is kept whole even
// when it is longer, and so is the text when the limit is lowered below it: nothing is cut, the
// user can only delete until it fits.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr LONG defaultEntryFieldTextLimit = 32;

// Styles (low word). The text always scrolls with the cursor (ES_AUTOSCROLL is accepted).
inline constexpr ULONG ES_LEFT = 0x00000000;
inline constexpr ULONG ES_CENTER = 0x00000001;
inline constexpr ULONG ES_RIGHT = 0x00000002;
inline constexpr ULONG ES_AUTOSCROLL = 0x00000004;
inline constexpr ULONG ES_MARGIN = 0x00000008; // a sunken border around the text
inline constexpr ULONG ES_AUTOTAB = 0x00000010;
inline constexpr ULONG ES_READONLY = 0x00000020;
inline constexpr ULONG ES_COMMAND = 0x00000040;
inline constexpr ULONG ES_UNREADABLE = 0x00000080; // shows the text as stars

// Messages.
// mp1 the limit in Unicode characters (0..32767). Returns TRUE.
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
// Returns TRUE when the text has changed since the last EM_QUERYCHANGED (or creation), and clears
// that mark. Changes by the user and by the program both count.
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
// Returns MRFROM2SHORT(first, after-last) of the selection, in characters.
inline constexpr ULONG EM_QUERYSEL = 0x0141;
// mp1 MPFROM2SHORT(first, after-last) in characters. Returns TRUE.
inline constexpr ULONG EM_SETSEL = 0x0142;
// Returns the limit in characters.
inline constexpr ULONG EM_QUERYTEXTLIMIT = 0x0144;
// mp1 TRUE / FALSE. Returns the previous state.
inline constexpr ULONG EM_SETREADONLY = 0x0145;
inline constexpr ULONG EM_QUERYREADONLY = 0x0146;

// Notifications (WM_CONTROL high word).
inline constexpr USHORT EN_SETFOCUS = 0x0031;
inline constexpr USHORT EN_KILLFOCUS = 0x0032;
inline constexpr USHORT EN_CHANGE = 0x0034;   // the text changed (user or program)
inline constexpr USHORT EN_OVERFLOW = 0x0038; // a key was refused at the text limit
