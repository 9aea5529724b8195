#include "resources/KavoliResources.h"

#include "resources/ResourceParts.h"

ProgramResources BuildProgramResources() {
    ProgramResources resources;
    resources.menus.push_back(ClockMenuTemplate());
    resources.acceleratorTables.push_back(ClockAcceleratorTable());
    resources.dialogs.push_back(ProgramInfoDialogTemplate());
    resources.dialogs.push_back(MoonPhasesDialogTemplate());
    resources.strings = ProgramStringTable();
    resources.helpTables = ProgramHelpTables();
    resources.helpSubtables = ProgramHelpSubtables();
    resources.icons = ProgramIcons();
    resources.bitmaps = ProgramBitmaps();
    return resources;
}

void RegisterKavoliResources() {
    RegisterProgramResources(BuildProgramResources());
}
