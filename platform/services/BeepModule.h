// The tone module: the beep's player with Qt Multimedia in a library of its own beside the
// executable, loaded at the first beep, so that the clock starts and idles without the audio
// libraries (PulseAudio, codecs, networking) in memory.
#pragma once

// The module's file name in its folder: the executable's directory in a build, <libdir>/kavoli
// when installed.
inline constexpr char beepModuleFileName[] = "libkavoli-beep.so";

// Its one exported function, extern "C" void kavoli_play_tone(unsigned, unsigned): plays the
// tone on the default audio output, or rings the display bell without one; returns at once.
inline constexpr char playToneEntryName[] = "kavoli_play_tone";
using PlayToneEntry = void (*)(unsigned frequency, unsigned milliseconds);
