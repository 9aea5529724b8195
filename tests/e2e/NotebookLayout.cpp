// kavoli-e2e-notebook-layout DIALOG_ID
// Where the settings notebook's controls lie, for the end-to-end tests that click them: builds the
// notebook template DIALOG_ID (200 or 1000) offscreen with the six page templates on it as the
// program does (default procedures, so no settings are read), and prints one line per control:
//   PAGE_DIALOG_ID CONTROL_ID X Y WIDTH HEIGHT TAB
// in pixels of the notebook dialog's client area with the origin at its top-left corner, as X
// reports it; TAB counts the control's place among the page's tab stops from 1 (0: no stop).
// The notebook's own controls have page 0.
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmNotebook.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmWindows.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<ULONG, 6> pageDialogs{DateTimePageDialogId,   TimeZonePageDialogId,
                                           DisplayPageDialogId,    HolidaysPageDialogId,
                                           FontColourPageDialogId, PositionPageDialogId};

MRESULT PlainDialog(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return msg == WM_COMMAND ? 0 : WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void PrintControls(HWND dialog, HWND parent, ULONG pageId) {
    SWP frame;
    WinQueryWindowPos(dialog, &frame);
    int stops = 0;
    for (HWND child = WinQueryWindow(parent, QW_TOP); child != 0;
         child = WinQueryWindow(child, QW_NEXT)) {
        SWP place;
        WinQueryWindowPos(child, &place);
        POINTL corner{0, place.cy}; // the top-left corner, in the child's own coordinates
        WinMapWindowPoints(child, dialog, &corner, 1);
        const bool stop = (WinQueryWindowULong(child, QWL_STYLE) & WS_TABSTOP) != 0;
        std::printf("%lu %u %ld %ld %ld %ld %d\n", static_cast<unsigned long>(pageId),
                    WinQueryWindowUShort(child, QWS_ID), static_cast<long>(corner.x),
                    static_cast<long>(frame.cy - corner.y), static_cast<long>(place.cx),
                    static_cast<long>(place.cy), stop ? ++stops : 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kavoli-e2e-notebook-layout DIALOG_ID\n");
        return 2;
    }
    const auto dialogId = static_cast<ULONG>(std::strtoul(argv[1], nullptr, 10));
    RegisterKavoliResources();
    const HAB hab = WinInitialize(0);
    const HMQ hmq = hab != 0 ? WinCreateMsgQueue(hab, 0) : 0;
    const HWND dialog =
        hmq != 0 ? WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDialog, 0, dialogId, nullptr) : 0;
    if (dialog == 0) {
        std::fprintf(stderr, "kavoli-e2e-notebook-layout: no dialog %s\n", argv[1]);
        return 1;
    }
    const HWND book = WinWindowFromID(dialog, NotebookControlId);
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(110, 25), MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(75, 25), MPFROMSHORT(BKA_MINORTAB));
    PrintControls(dialog, dialog, 0);
    bool first = true;
    for (const ULONG pageDialog : pageDialogs) {
        const ULONG page =
            LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, 0,
                                  MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE | BKA_STATUSTEXTON,
                                               first ? BKA_FIRST : BKA_LAST)));
        first = false;
        const HWND window = WinLoadDlg(book, book, PlainDialog, 0, pageDialog, nullptr);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(window));
        WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(page), 0);
        PrintControls(dialog, window, pageDialog);
    }
    WinDestroyWindow(dialog);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
