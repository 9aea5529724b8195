#include "resources/KavoliResources.h"

#include "resources/ResourceParts.h"

ProgramResources BuildProgramResources() {
    ProgramResources resources;
    resources.menus.push_back(ClockMenuTemplate());
    resources.acceleratorTables.push_back(ClockAcceleratorTable());
    resources.strings = ProgramStringTable();
    resources.icons = ProgramIcons();
    resources.bitmaps = ProgramBitmaps();
    return resources;
}

void RegisterKavoliResources() {
    RegisterProgramResources(BuildProgramResources());
}
