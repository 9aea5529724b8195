// Sounds a beep on the default audio output, or rings the display bell where there is none. Lives
// in the tone module (BeepModule.h), the one part of the program that uses Qt Multimedia.
#pragma once

#include "platform/cp/Os2Types.h"

// Returns at once: the tone plays through the event loop, and its output is released when it
// ends. Does nothing without an application object (no event loop to play on).
void PlayBeep(ULONG frequency, ULONG milliseconds);
