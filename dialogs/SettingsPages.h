// The settings notebook and its six pages, each a dialog procedure of its own, for whoever loads
// them: the notebook loads the pages as children of its notebook control and sends the page on
// top WM_COMMAND 1 on "~Setzen"; a page applies itself then and swallows every other command.
#pragma once

#include "dialogs/DateTimePage.h"
#include "dialogs/DisplayPage.h"
#include "dialogs/FontColourPage.h"
#include "dialogs/HolidaysPage.h"
#include "dialogs/PositionPage.h"
#include "dialogs/SettingsNotebook.h"
#include "dialogs/TimeZonePage.h"
