/*
 * Gathers the program's resources from the functions that build each kind into one record and
 * hands that record to the window services. Nothing is cached, so each call builds a new record.
 */
#include "resources/KavoliResources.h"

#include "resources/ResourceParts.h"

ProgramResources BuildProgramResources() {
    ProgramResources resources;
    resources.menus.push_back(ClockMenuTemplate());
    resources.acceleratorTables.push_back(ClockAcceleratorTable());
    // The templates carry their own ids, so none is given here. A new dialog needs its own line to
    // get into the record.
    resources.dialogs.push_back(ProgramInfoDialogTemplate());
    resources.dialogs.push_back(MoonPhasesDialogTemplate());
    resources.dialogs.push_back(SpiralNotebookDialogTemplate());
    resources.dialogs.push_back(TabbedNotebookDialogTemplate());
    // The six pages follow in the notebook's order.
    resources.dialogs.push_back(DateTimePageTemplate());
    resources.dialogs.push_back(TimeZonePageTemplate());
    resources.dialogs.push_back(DisplayPageTemplate());
    resources.dialogs.push_back(HolidaysPageTemplate());
    resources.dialogs.push_back(FontColourPageTemplate());
    resources.dialogs.push_back(PositionPageTemplate());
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
