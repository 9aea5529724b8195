// Spin button control (WC_SPINBUTTON): a field with up and down arrows holding either a number
// between two limits (SPBM_SETLIMITS) or an index into an array of texts (SPBM_SETARRAY).
// Notifications go to the owner as WM_CONTROL, mp1 MPFROM2SHORT(id, SPBN_ code), mp2 the spin
// button's window.
//
// Values:
// - Spinning wraps: up from the upper limit (or the last array entry) gives the lower limit (the
//   first entry), down from the lower gives the upper.
// - SPBM_SETLIMITS and SPBM_OVERRIDESETLIMITS pull a current value outside the new limits to the
//   nearest limit (a day of 31 becomes 30 when the limits become 1..30); SPBM_SETARRAY pulls the
//   index into the new array. Neither notifies.
// - SPBM_SETCURRENTVALUE takes the value as given, also outside the limits (it is shown as given;
//   an array index outside the array shows an empty field), so a value set in one step and a limit
//   corrected in the next never loses the value. It returns FALSE for such a value and never
//   notifies. The arrows bring an outside value back into the limits.
// - Typed text becomes the value when it is valid (a whole number within the limits, or an array
//   entry, compared without regard to case): on SPBM_QUERYVALUE with SPBQ_UPDATEIFVALID or
//   SPBQ_ALWAYSUPDATE, on the arrows and when the field loses the focus. Invalid text is put back
//   to the value when the field loses the focus and with SPBQ_ALWAYSUPDATE.
//
// Notifications: SPBN_UPARROW / SPBN_DOWNARROW for each step of the arrows (mouse, the Up and Down
// keys, SPBM_SPINUP / SPBM_SPINDOWN), then SPBN_CHANGE when the value changed; SPBN_ENDSPIN when
// the arrow button or key is released (after each SPBM_SPINUP / SPBM_SPINDOWN too); SPBN_CHANGE
// for each edit typed into the field; SPBN_SETFOCUS / SPBN_KILLFOCUS when the field gains or loses
// the input focus. A servant spun by its master's arrows sends them with its own id.
#pragma once

#include "platform/pm/PmTypes.h"

// Styles (low word).
inline constexpr ULONG SPBS_ALLCHARACTERS = 0x00000000; // any text may be typed
inline constexpr ULONG SPBS_NUMERICONLY = 0x00000001;   // only digits (and a leading '-')
inline constexpr ULONG SPBS_READONLY = 0x00000002;      // nothing may be typed; the arrows spin
inline constexpr ULONG SPBS_MASTER = 0x00000010;        // has arrows of its own
// Not a master: a spin button becomes a servant only through SPBM_SETMASTER; until then it shows
// arrows of its own as a master does.
inline constexpr ULONG SPBS_SERVANT = 0x00000000;
inline constexpr ULONG SPBS_JUSTDEFAULT = 0x00000000; // numbers right-aligned, texts left
inline constexpr ULONG SPBS_JUSTRIGHT = 0x00000004;
inline constexpr ULONG SPBS_JUSTLEFT = 0x00000008;
inline constexpr ULONG SPBS_JUSTCENTER = 0x0000000C;
inline constexpr ULONG SPBS_NOBORDER = 0x00000020;
inline constexpr ULONG SPBS_PADWITHZEROS = 0x00000080; // numbers with leading zeros to the
                                                       // digits of the wider limit ("05" in 0..59)
inline constexpr ULONG SPBS_FASTSPIN = 0x00000100;     // holding an arrow speeds up

// How SPBM_QUERYVALUE treats the typed text (high word of mp2).
inline constexpr USHORT SPBQ_UPDATEIFVALID = 0; // valid text becomes the value; invalid stays shown
inline constexpr USHORT SPBQ_ALWAYSUPDATE = 1;  // as above; invalid text is put back to the value
inline constexpr USHORT SPBQ_DONOTUPDATE = 3;   // tells the typed value, changes nothing

// Messages.
// mp1 upper limit, mp2 lower limit (LONG; swapped when the lower is above the upper). Switches an
// array spin button to numbers. Returns TRUE.
inline constexpr ULONG SPBM_OVERRIDESETLIMITS = 0x0200;
// mp1 -> LONG upper, mp2 -> LONG lower (either may be null). Returns TRUE.
inline constexpr ULONG SPBM_QUERYLIMITS = 0x0201;
// mp1 the most characters that may be typed (Unicode characters; 0: no limit). Returns TRUE.
inline constexpr ULONG SPBM_SETTEXTLIMIT = 0x0202;
// mp1 the number of steps (1 when 0). Spins as the arrow would; returns TRUE.
inline constexpr ULONG SPBM_SPINUP = 0x0203;
inline constexpr ULONG SPBM_SPINDOWN = 0x0204;
// mp1 -> the buffer, mp2 MPFROM2SHORT(buffer size, SPBQ_ flag). With size 0 the buffer is a LONG
// and gets the value (numbers) or the index (arrays); with a size the shown text is copied (at
// most size - 1 bytes and a zero). Returns TRUE when the text was valid.
inline constexpr ULONG SPBM_QUERYVALUE = 0x0205;
// mp1 -> array of UTF-8 texts (const char* const*; copied), mp2 the number of entries. Switches to
// the array (index 0..count-1). Returns TRUE.
inline constexpr ULONG SPBM_SETARRAY = 0x0206;
// As SPBM_OVERRIDESETLIMITS.
inline constexpr ULONG SPBM_SETLIMITS = 0x0207;
// mp1 the value (LONG), or the array index. Returns TRUE, FALSE when it lies outside (it is still
// taken, see above).
inline constexpr ULONG SPBM_SETCURRENTVALUE = 0x0208;
// mp1 the master spin button (0: none). The window becomes a servant: it shows no arrows and the
// master's arrows spin whichever of the master and its servants last had the focus (the master
// until one did). Returns TRUE, FALSE for a master that is not a spin button.
inline constexpr ULONG SPBM_SETMASTER = 0x0209;

// Notifications (WM_CONTROL high word).
inline constexpr USHORT SPBN_UPARROW = 0x020A;
inline constexpr USHORT SPBN_DOWNARROW = 0x020B;
inline constexpr USHORT SPBN_ENDSPIN = 0x020C;
inline constexpr USHORT SPBN_CHANGE = 0x020D;
inline constexpr USHORT SPBN_SETFOCUS = 0x020E;
inline constexpr USHORT SPBN_KILLFOCUS = 0x020F;
