// The program's resources as one record, and their registration with the window services.
#pragma once

#include "platform/pm/PmResources.h"

// Every resource of the program: menu, accelerator table, dialogs, strings, icon and bitmaps.
ProgramResources BuildProgramResources();

// Hands BuildProgramResources() to the window services; HMODULE 0 names them from then on.
void RegisterKavoliResources();
