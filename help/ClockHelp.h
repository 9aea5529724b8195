// Help for the clock and its dialogs: one help instance, and whether help can be shown.
#pragma once

#include "platform/pm/PmTypes.h"

struct ClockHelpState {
    HWND helpInstance = 0; // the current help instance, replaced by every SetUpHelp
    BOOL helpAvailable = FALSE;
};

ClockHelpState& CurrentHelpState();

// Destroys the current help instance, creates one with help table helpTableId for the window
// and sets helpAvailable. The instance is made on the anchor block of clockFrame, the clock's
// frame, whichever window it serves; without a clock frame help stays unavailable.
void SetUpHelp(HWND window, ULONG helpTableId, HWND clockFrame);

// Destroys the current help instance, if any.
void DestroyHelp();

// Shows help panel panelId; nothing while help is unavailable.
void ShowHelpPanel(HWND owner, USHORT panelId);

// Shows the help viewer's help-for-help; nothing while help is unavailable.
void ShowHelpForHelp(HWND owner);
