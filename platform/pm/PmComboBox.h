// Combo box control (WC_COMBOBOX): an entry field with a list. Its window text is the entry
// field's text (WinQueryWindowText / WinSetWindowText); the EM_ messages of PmEntryField.h sent
// to the combo box act on its entry field (text limit 32 characters until EM_SETTEXTLIMIT). The
// list is kept with the LM_ messages. Notifications go to the owner as WM_CONTROL, mp1
// MPFROM2SHORT(id, CBN_ code), mp2 the combo box's window.
//
// Selecting a list item (a click, the arrow keys in the list, LM_SELECTITEM) puts the item's text
// into the entry field and sends CBN_LBSELECT when the selection changed. With CBS_DROPDOWN and
// CBS_DROPDOWNLIST only the entry field's line of the window is drawn; the list drops down over
// the rest when the button is pressed.
#pragma once

#include "platform/pm/PmTypes.h"

// Styles (low word).
inline constexpr ULONG CBS_SIMPLE = 0x00000001;       // entry field and an always visible list
inline constexpr ULONG CBS_DROPDOWN = 0x00000002;     // entry field and a drop-down list
inline constexpr ULONG CBS_DROPDOWNLIST = 0x00000004; // read-only field and a drop-down list

// Item indexes of the LM_ messages (SHORT in mp1), and their results.
inline constexpr SHORT LIT_END = -1;            // LM_INSERTITEM: at the end
inline constexpr SHORT LIT_SORTASCENDING = -2;  // LM_INSERTITEM: in ascending order
inline constexpr SHORT LIT_SORTDESCENDING = -3; // LM_INSERTITEM: in descending order
inline constexpr SHORT LIT_FIRST = -1;          // LM_QUERYSELECTION, LM_SEARCHSTRING: from start
inline constexpr SHORT LIT_NONE = -1;           // result: no item
inline constexpr SHORT LIT_MEMERROR = -2;       // result: no room
inline constexpr SHORT LIT_ERROR = -3;          // result: bad index

// LM_SEARCHSTRING flags (low word of mp1).
inline constexpr USHORT LSS_CASESENSITIVE = 0x0001;
inline constexpr USHORT LSS_PREFIX = 0x0002;    // the item begins with the text
inline constexpr USHORT LSS_SUBSTRING = 0x0004; // the item contains the text
// Without LSS_PREFIX and LSS_SUBSTRING the whole item must equal the text.

// List messages. Sorting compares the UTF-8 bytes (so "Z" before "a", as stored texts compare).
// Returns the number of items.
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
// mp1 the index (0 first, or LIT_END / LIT_SORTASCENDING / LIT_SORTDESCENDING; an index past the
// end is the end), mp2 the UTF-8 text (copied). Returns the item's index, LIT_ERROR for a bad index
// or null text. The selection stays on its item.
inline constexpr ULONG LM_INSERTITEM = 0x0161;
// mp1 the index. Returns the number of items left (LIT_ERROR for a bad index).
inline constexpr ULONG LM_DELETEITEM = 0x0162;
// mp1 the index (LIT_NONE with mp2 FALSE: no item selected), mp2 TRUE to select, FALSE to
// deselect. Selecting puts the item's text into the entry field. Returns TRUE, FALSE for a bad
// index.
inline constexpr ULONG LM_SELECTITEM = 0x0164;
// mp1 LIT_FIRST (or an index: the next selected item after it; a combo box has one). Returns the
// selected index, LIT_NONE for none.
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
// mp1 the index, mp2 the new text. Returns TRUE, FALSE for a bad index.
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
// mp1 the index. Returns the bytes of its text, LIT_ERROR for a bad index.
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
// mp1 MPFROM2SHORT(index, buffer size), mp2 the buffer. Copies at most size - 1 bytes (never part
// of a character) and a zero; returns the bytes copied (0 for a bad index, with an empty buffer).
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
// mp1 MPFROM2SHORT(LSS_ flags, index to start after or LIT_FIRST), mp2 the text. Searches to the
// end and then from the start. Returns the index found, LIT_NONE for none.
inline constexpr ULONG LM_SEARCHSTRING = 0x016B;
// Empties the list (the entry field keeps its text). Returns TRUE.
inline constexpr ULONG LM_DELETEALL = 0x016E;

// Combo box messages.
// mp1 TRUE to drop the list down, FALSE to close it (drop-down styles). Returns TRUE.
inline constexpr ULONG CBM_SHOWLIST = 0x0170;
// Returns TRUE while the list is dropped down (always TRUE with CBS_SIMPLE).
inline constexpr ULONG CBM_ISLISTSHOWING = 0x0171;

// Notifications (WM_CONTROL high word).
inline constexpr USHORT CBN_LBSELECT = 4;      // the list's selection changed
inline constexpr USHORT CBN_EFCHANGE = 0x0021; // the entry field's text changed (user or program)
inline constexpr USHORT CBN_SHOWLIST = 0x0022; // the list is about to drop down
inline constexpr USHORT CBN_ENTER = 0x0023;    // Enter in the field, or a double click in the list
inline constexpr USHORT CBN_EFSCROLL = 0x0024;
