// The beep of the desktop: the tone module beside the executable, loaded at the first beep; the
// display bell when the module is missing or cannot be loaded.
#pragma once

#include "platform/cp/Os2Types.h"
#include "platform/services/BeepModule.h"

#include <string>

// The tone module's folder (the executable's directory, or <libdir>/kavoli for an installed
// clock) with the module's fixed file name; empty when the executable's path
// is unknown or not absolute (a relative path would make the loader search the library path).
std::string BeepModulePath();

// The module's entry, or nullptr when the file cannot be loaded or does not export it. A loaded
// module stays loaded: tones still playing run its code.
PlayToneEntry LoadBeepModule(const std::string& path);

// Plays the tone through the module, loading it on the first call only; without it rings the
// display bell. Returns at once; does nothing without an application object.
void PlayBeepFromModule(ULONG frequency, ULONG milliseconds);
