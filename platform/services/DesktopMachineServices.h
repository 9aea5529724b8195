// The machine services that need the desktop: the beep on the audio output and setting the
// clock through the system's time service.
#pragma once

// Puts them into the machine seam in force (CurrentMachineSeam). Called once at start-up, after
// the application object exists.
void InstallDesktopMachineServices();
