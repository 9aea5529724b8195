// Static controls (WC_STATIC): text, group box, bitmap. The text alignment flags DT_ go into the
// low word of the style together with the SS_ kind.
#pragma once

#include "platform/pm/PmTypes.h"

inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG SS_BITMAP = 0x0004; // the window text "#id" names the bitmap resource
inline constexpr ULONG SS_FGNDRECT = 0x0005;
inline constexpr ULONG SS_HALFTONERECT = 0x0006;
inline constexpr ULONG SS_BKGNDRECT = 0x0007;
inline constexpr ULONG SS_FGNDFRAME = 0x0008;
inline constexpr ULONG SS_HALFTONEFRAME = 0x0009;
inline constexpr ULONG SS_BKGNDFRAME = 0x000A;
inline constexpr ULONG SS_AUTOSIZE = 0x0040;

inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_MNEMONIC = 0x2000; // '~' marks the mnemonic (not drawn)
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_HALFTONE = 0x1000;
inline constexpr ULONG DT_WORDBREAK = 0x4000;

// Static messages: mp1 the bitmap (GpiLoadBitmap) for SS_BITMAP, or 0 to clear; result TRUE.
inline constexpr ULONG SM_SETHANDLE = 0x0100;
inline constexpr ULONG SM_QUERYHANDLE = 0x0101;

// SS_SYSICON draws a system icon named by the window text "#n" with one of these.
inline constexpr ULONG SS_SYSICON = 0x000B;
inline constexpr ULONG SPTR_ICONINFORMATION = 1;
inline constexpr ULONG SPTR_ICONWARNING = 2;
inline constexpr ULONG SPTR_ICONQUESTION = 3;
inline constexpr ULONG SPTR_ICONERROR = 4;
