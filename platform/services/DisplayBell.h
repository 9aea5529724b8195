// The display bell, the beep where no tone can be played.
#pragma once

// Rings it through the window system; does nothing without a widget application.
void RingDisplayBell();
