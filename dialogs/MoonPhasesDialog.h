// The moon-phases dialog 600 "Die nächsten Mondphasen": the next five principal phases from
// today, each a picture and its date; "~Weiter" shows the five after them, "~Beenden" closes.
#pragma once

#include "moon/MoonPhaseSearch.h"
#include "platform/pm/PmTypes.h"

// Where the search stands between the dialog's messages; one record for the program. Every
// opening starts it again from the system date.
MoonSearchPosition& CurrentMoonSearchPosition();

// Dialog procedure of dialog 600.
MRESULT DialogMondphasen(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Fills the five rows with the next phase days from the search position; with startFlag 1 the
// search first starts again from today (DosGetDateTime), with 0 it goes on where it stopped.
void FillMoonRows(HWND dialog, int startFlag);
