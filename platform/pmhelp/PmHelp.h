// The Help Manager: help instances that show the panels of a help library in the help viewer,
// the HM_ messages sent to them, and context help through the program's help tables.
//
// A help instance is a window of the window services (an object window); the program talks to it
// with WinSendMsg(instance, HM_..., mp1, mp2). The library is a file of the project's own format
// (docs/help-library.md) in the executable's directory. Panel 0 is the viewer's help-for-help.
#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

// A help table by resource id: the id in the low 16 bits, all ones in the high 16 bits.
using PHELPTABLE = ULONG;

constexpr PHELPTABLE MakeHelpTableReference(USHORT helpTableId) {
    return 0xFFFF0000u | helpTableId;
}

// Set-up of a help instance. cb is 44 as the program sets it; it is not checked.
struct HELPINIT {
    ULONG cb = 0;
    ULONG ulReturnCode = 0;               // set by WinCreateHelpInstance: 0 or an HMERR_ code
    PCSZ pszTutorialName = nullptr;       // not used
    PHELPTABLE phtHelpTable = 0;          // 0: no help table (no context help)
    HMODULE hmodHelpTableModule = 0;      // 0: the program's own resources (the only ones)
    HMODULE hmodAccelActionBarModule = 0; // not used
    ULONG idAccelTable = 0;               // not used
    ULONG idActionBar = 0;                // not used
    PCSZ pszHelpWindowTitle = nullptr;    // UTF-8; the viewer's title
    ULONG fShowPanelId = 0;               // nonzero: panel ids stand after the panel titles
    PCSZ pszHelpLibraryName = nullptr;    // a plain file name beside the executable
};

// ulReturnCode values, and results of HM_ messages.
inline constexpr ULONG HMERR_NO_ERROR = 0;
inline constexpr ULONG HMERR_NO_WINDOW_SYSTEM = 0x1001; // no anchor block, window not created
inline constexpr ULONG HMERR_LOAD_LIBRARY = 0x1002; // library missing, unreadable or without panels
inline constexpr ULONG HMERR_INVALID_LIBRARY_NAME = 0x1003; // empty, or more than a file name
inline constexpr ULONG HMERR_INVALID_HELP_TABLE = 0x1004;   // not a resource of the program
inline constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x1010;
inline constexpr ULONG HMERR_INVALID_QUERY = 0x1011; // an mp2 other than HM_RESOURCEID
inline constexpr ULONG HMERR_INVALID_PARAMETER = 0x1012;

// How HM_DISPLAY_HELP names the panel (mp2).
inline constexpr ULONG HM_RESOURCEID = 0;
inline constexpr ULONG HM_PANELNAME = 1; // not supported: panels have ids only

// Messages to a help instance.
// mp1: the panel id (low 16 bits), mp2: HM_RESOURCEID. Shows the panel in the viewer and brings
// the viewer to the front. Returns 0, or HMERR_PANEL_NOT_FOUND / HMERR_INVALID_QUERY.
inline constexpr ULONG HM_DISPLAY_HELP = 0x0220;
// Shows the contents (the list of all panels). Returns 0.
inline constexpr ULONG HM_HELP_CONTENTS = 0x0221;
// mp1 -> RECTL in PM desktop coordinates: the viewer's outer rectangle from now on (also for a
// viewer not yet shown). An empty rectangle is ignored. Returns 0 (HMERR_INVALID_PARAMETER for a
// null mp1).
inline constexpr ULONG HM_SET_COVERPAGE_SIZE = 0x0222;
// Hides the viewer. Returns 0.
inline constexpr ULONG HM_DISMISS_WINDOW = 0x0223;

// Reads the library and makes an instance. On failure returns 0 with ulReturnCode nonzero (no
// instance is left behind); on success ulReturnCode is 0.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinitHMInitStructure);

// Destroys the instance and its viewer; its associations end. FALSE for no instance.
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);

// Ties the instance to an application window (and so to the windows below it and the windows it
// owns); an instance of 0 unties the window. FALSE for an unknown window or instance.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);

// How many help instances exist, each with its parsed help library.
ULONG QueryHelpInstanceCount();

// The instance tied to the window or to the nearest window above it (parents, then owners); 0 when
// there is none.
HWND WinQueryHelpInstance(HWND hwndApp);

// Context help, for a help request (F1, a help button) that a dialog leaves to default processing:
// hwndDialog is the window that got WM_HELP, idControl the id in its mp1. The instance is the one
// tied to hwndDialog or above it (else the newest). The help window is the nearest window from
// hwndDialog upwards whose id has an entry in the instance's help table. The panel is the one its
// subtable gives for idControl (for a BS_HELP button: for the window that has the input focus and
// the windows between it and the help window), else for the windows from hwndDialog up to the
// help window (a notebook page), else the entry's extended-help panel; when the library lacks
// them, the viewer shows its contents. TRUE when the viewer was shown, FALSE when the window has
// no help (no instance, no help table, no entry).
BOOL DisplayContextHelp(HWND hwndDialog, USHORT idControl);

// What an instance's viewer shows, for tests and diagnostics.
enum class HelpViewerPage { None, Panel, Contents, SearchResults };

struct HelpViewerState {
    BOOL visible = FALSE;
    HelpViewerPage page = HelpViewerPage::None; // None: the viewer has not been opened yet
    USHORT panelId = 0;                         // for Panel
    std::string title;                          // the window title
    RECTL rectangle{}; // outer rectangle, PM desktop coordinates (the set-up one before opening)
};

// FALSE for no instance.
BOOL QueryHelpViewerState(HWND hwndHelpInstance, HelpViewerState* state);
