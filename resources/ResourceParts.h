// The pieces of the program's resources, one per kind; KavoliResources.cpp puts them together.
#pragma once

#include "platform/pm/PmResources.h"

#include <vector>

// Popup menu 2000.
MenuTemplate ClockMenuTemplate();

// Accelerator table 1 of the clock frame.
AcceleratorTable ClockAcceleratorTable();

// Dialog 8100, the program information, and dialog 600, the moon phases.
DialogTemplate ProgramInfoDialogTemplate();
DialogTemplate MoonPhasesDialogTemplate();

// The settings notebook, dialog 200 (spiral-bound) and dialog 1000 (tabbed).
DialogTemplate SpiralNotebookDialogTemplate();
DialogTemplate TabbedNotebookDialogTemplate();

// Notebook pages: 5100 "Datum & Zeit", 500 "Zeitzone".
DialogTemplate DateTimePageTemplate();
DialogTemplate TimeZonePageTemplate();

// Notebook pages: 3100 "Anzeige", 300 "Feiertage", 100 "Schrift & Farbe", 400 "Position".
DialogTemplate DisplayPageTemplate();
DialogTemplate HolidaysPageTemplate();
DialogTemplate FontColourPageTemplate();
DialogTemplate PositionPageTemplate();

// Help table 1 and its subtables 10 to 13.
std::vector<HelpTable> ProgramHelpTables();
std::vector<HelpSubtable> ProgramHelpSubtables();

// The string bundle 96 to 111.
std::vector<StringResource> ProgramStringTable();

// The icons and bitmaps drawn by the picture generator at build time.
std::vector<IconResource> ProgramIcons();
std::vector<BitmapResource> ProgramBitmaps();
