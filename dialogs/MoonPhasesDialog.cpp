/*
 * Runs a dialog that shows moon phases in rows, each with a picture and a date line. Opening it
 * starts the search at the current date; the next button refills the same rows from the search
 * position the last fill left behind. That position is one object for the whole program, not one
 * for each dialog. The rows own their bitmaps: a refill frees the picture it replaces, and
 * destroying the dialog frees the rest.
 */
#include "dialogs/MoonPhasesDialog.h"

#include "clocktext/ClockText.h"
#include "help/ClockHelp.h"
#include "platform/cp/DosDateTime.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmGpi.h"
#include "platform/pm/PmStatics.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"

#include <array>
#include <cstddef>
#include <string>

namespace {

constexpr USHORT dateLineCapacity = 200;
constexpr const char* dateLineFormat = "%A, %t. %b %J";
constexpr ULONG closedResult = MoonCloseButtonId;
// What a screen reader says for each row's picture, by MoonPhase.
constexpr std::array<const char*, 4> phasePictureNames = {"Neumond", "erstes Viertel", "Vollmond",
                                                          "letztes Viertel"};

// The lower-left corner, not the centre, goes to the middle of the screen; the size stays.
void PlaceMoonDialog(HWND dialog) {
    const LONG x = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2;
    const LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / 2;
    WinSetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_SHOW);
}

// Gives the row's static a new picture and frees the one it showed before, so that a bitmap
// lives exactly as long as a static shows it.
void ShowRowPicture(HWND dialog, USHORT row, HBITMAP picture) {
    const HWND pictureStatic = WinWindowFromID(dialog, FirstMoonPictureId + row);
    // Asked before the new handle is set, since afterwards nothing here would still know the old
    // one.
    const HBITMAP previous = WinSendMsg(pictureStatic, SM_QUERYHANDLE, 0, 0);
    WinSendMsg(pictureStatic, SM_SETHANDLE, picture, 0);
    // A static without a picture gives 0, and a handle set again is still on show, so neither is
    // deleted.
    if (previous != 0 && previous != picture) {
        GpiDeleteBitmap(previous);
    }
}

void ReleaseRowPictures(HWND dialog) {
    for (USHORT row = 0; row < MoonRowCount; ++row) {
        // Handle 0 empties the static, which makes ShowRowPicture delete the bitmap it held.
        ShowRowPicture(dialog, row, 0);
    }
}

} // namespace

MoonSearchPosition& CurrentMoonSearchPosition() {
    static MoonSearchPosition position;
    return position;
}

// A nonzero startFlag restarts the search at today; 0 carries on from the shared position, so a
// start must have come first.
void FillMoonRows(HWND dialog, int startFlag) {
    MoonSearchPosition& position = CurrentMoonSearchPosition();
    if (startFlag != 0) {
        DATETIME today;
        DosGetDateTime(&today);
        StartMoonSearch(position, today);
    }
    const HPS space = WinGetPS(dialog);
    for (USHORT row = 0; row < MoonRowCount; ++row) {
        const MoonPhaseDay found = FindNextPhaseDay(position);
        // The phase is an offset for both picture and name: phase 2 loads FirstMoonBitmapId + 2
        // and is read out as "Vollmond".
        ShowRowPicture(
            dialog, row,
            GpiLoadBitmap(space, 0, FirstMoonBitmapId + static_cast<ULONG>(found.phase), 0, 0));
        SetAccessibleName(WinWindowFromID(dialog, FirstMoonPictureId + row),
                          phasePictureNames.at(static_cast<std::size_t>(found.phase)));
        const std::string dateLine =
            FormatClockText(dateLineCapacity, dateLineFormat, found.dateTime, 0);
        WinSetWindowText(WinWindowFromID(dialog, FirstMoonDateId + row), dateLine.c_str());
    }
    WinReleasePS(space);
}

MRESULT DialogMondphasen(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        PlaceMoonDialog(hwnd);
        FillMoonRows(hwnd, 1);
        return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case MoonNextButtonId: FillMoonRows(hwnd, 0); break;
        case MoonCloseButtonId: WinDismissDlg(hwnd, closedResult); break;
        default: break;
        }
        return 0;
    case WM_HELP: ShowHelpPanel(hwnd, MoonPhasesHelpPanelId); return 1;
    case WM_CLOSE: return 0; // only "~Beenden" ends the dialog
    // Comes before the default handling because the row statics must still exist to hand back
    // their bitmaps.
    case WM_DESTROY: ReleaseRowPictures(hwnd); return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
