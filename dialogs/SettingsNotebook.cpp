// The settings notebook: six pages, each a dialog of its own; "~Setzen" applies the page on top
// and makes the clock reload its settings, "~Beenden" closes the notebook.
#include "dialogs/SettingsNotebook.h"

#include "dialogs/SettingsPages.h"
#include "dialogs/WindowState.h"
#include "help/ClockHelp.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmNotebook.h"
#include "platform/pm/PmResources.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"

#include <array>

namespace {

struct NotebookPageEntry {
    const char* tabText;
    ULONG dialogId;
    PFNWP procedure;
};

constexpr std::array<NotebookPageEntry, 6> notebookPages = {{
    {"Datum & Zeit", DateTimePageDialogId, TimeDate},
    {"Zeitzone", TimeZonePageDialogId, DialogZeitzone},
    {"Anzeige", DisplayPageDialogId, DialogEinst},
    {"Feiertage", HolidaysPageDialogId, DialogFeiertage},
    {"Schrift & Farbe", FontColourPageDialogId, DialogSchriftFarbe},
    {"Position", PositionPageDialogId, DialogPosition},
}};

constexpr USHORT majorTabWidth = 110;
constexpr USHORT minorTabWidth = 75;
constexpr USHORT tabHeight = 25;
constexpr USHORT pageStyle = BKA_MAJOR | BKA_AUTOPAGESIZE | BKA_STATUSTEXTON;
constexpr ULONG closedResult = NotebookCloseButtonId;

// The notebook while it exists: the clock window to notify and the notebook control.
struct OpenNotebook {
    HWND clockWindow = 0;
    HWND notebook = 0;
};

// Inserts the pages in their order. A page whose template is not among the program's resources,
// or that the notebook refuses, is left out; the others still come. Each page's creation
// parameter is the clock frame itself (the handle, not a pointer to it).
void InsertPages(HWND notebook, HWND clockFrame) {
    bool first = true;
    for (const NotebookPageEntry& entry : notebookPages) {
        if (FindDialogResource(entry.dialogId) == nullptr) {
            continue;
        }
        const auto pageId = static_cast<ULONG>(WinSendMsg(
            notebook, BKM_INSERTPAGE, 0, MPFROM2SHORT(pageStyle, first ? BKA_FIRST : BKA_LAST)));
        if (pageId == 0) {
            continue;
        }
        first = false;
        const HWND page = WinLoadDlg(notebook, notebook, entry.procedure, 0, entry.dialogId,
                                     reinterpret_cast<void*>(MPFROMHWND(clockFrame)));
        WinSendMsg(notebook, BKM_SETPAGEWINDOWHWND, MPFROMLONG(pageId), MPFROMHWND(page));
        WinSendMsg(notebook, BKM_SETTABTEXT, MPFROMLONG(pageId), MPFROMP(entry.tabText));
        WinSetOwner(page, notebook);
    }
}

void BuildNotebook(HWND dialog, OpenNotebook& open, MPARAM createParams) {
    // The creation parameter is the clock's text window itself, not a pointer to it.
    open.clockWindow = HWNDFROMMP(createParams);
    open.notebook = WinWindowFromID(dialog, NotebookControlId);
    // The help and the position page take the clock frame, the text window's parent.
    const HWND clockFrame = WinQueryWindow(open.clockWindow, QW_PARENT);

    SetUpHelp(open.notebook, NotebookHelpTableId, clockFrame);
    WinEnableWindow(WinWindowFromID(dialog, NotebookHelpButtonId),
                    CurrentHelpState().helpAvailable);

    WinSendMsg(open.notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(majorTabWidth, tabHeight),
               MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(open.notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(minorTabWidth, tabHeight),
               MPFROMSHORT(BKA_MINORTAB));
    InsertPages(open.notebook, clockFrame);
}

// Only the page on top applies itself, before the clock is told to reload.
void ApplyTopPage(const OpenNotebook& open) {
    const auto topPageId =
        static_cast<ULONG>(WinSendMsg(open.notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
    const HWND page = WinSendMsg(open.notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(topPageId), 0);
    WinSendMsg(page, WM_COMMAND, MPFROMSHORT(PageApplyCommandId), 0);
    WinPostMsg(open.clockWindow, WM_USER, 0, 0);
}

} // namespace

MRESULT DialogNotebook(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        if (OpenNotebook* open = MakeWindowState<OpenNotebook>(hwnd)) {
            BuildNotebook(hwnd, *open, mp2);
        }
        return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case NotebookApplyButtonId:
            if (const OpenNotebook* open = FindWindowState<OpenNotebook>(hwnd)) {
                ApplyTopPage(*open);
            }
            break;
        case NotebookCloseButtonId: WinDismissDlg(hwnd, closedResult); break;
        default: break;
        }
        return 0;
    case WM_CONTROL: return 0; // the notebook's notifications, BKN_PAGESELECTED among them
    case WM_DESTROY: FreeWindowState<OpenNotebook>(hwnd); return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
