// The settings notebook and its six pages, each a dialog procedure of its own. The notebook
// (dialog 200 or 1000) loads the pages as children of its notebook control and sends the page on
// top WM_COMMAND 1 on "~Setzen"; a page applies itself then and swallows every other command.
#pragma once

#include "platform/pm/PmTypes.h"

// The notebook, dialogs 200 (spiral-bound) and 1000 (tabbed); creation parameter: the clock's
// text window itself (the handle, not a pointer to it), which gets WM_USER after each "~Setzen".
// Each page's creation parameter is the clock frame, the text window's parent (the handle itself;
// 0 without a clock).
MRESULT DialogNotebook(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Datum & Zeit", dialog 5100: the running date and time, set into the system clock.
MRESULT TimeDate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Zeitzone", dialog 500: the TZ rule, the automatic switching, the update of config.sys.
MRESULT DialogZeitzone(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Anzeige", dialog 3100: the display format.
MRESULT DialogEinst(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Feiertage", dialog 300: the user's own holidays.
MRESULT DialogFeiertage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Schrift & Farbe", dialog 100: font, colours, frame and spacing.
MRESULT DialogSchriftFarbe(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// "Position", dialog 400: stacking, movability and anchoring.
MRESULT DialogPosition(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
