// The clock's one-second tick (timer 1001) and the minute redraw (WM_TIMER 1002) it posts.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "platform/cp/Os2Types.h"

// Capacity of the clock text in the tick and the minute redraw, in characters.
inline constexpr USHORT TickTextCapacity = 150;

// Reads the clock; posts the minute redraw at second 0 and the settings reload at 00:00:00;
// rebuilds the text now when the format shows seconds; keeps the stacking; runs the
// daylight-saving switch.
void RunClockTick();

// Rebuilds the clock text from currentDateTime.
void RedrawClockMinute();

// Sets the text window's text: displayFormat expanded for dateTime, at most capacity characters.
void ShowClockText(USHORT capacity, const DATETIME& dateTime);

// Puts the frame to the top or bottom of the z-order by stackingMode, unless a window whose
// class name begins with "#4" (a menu, the notebook) has the focus.
void KeepClockStacking();
