#include "shell/ProgramInfoDialog.h"

#include "help/ClockHelp.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmSysValues.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"

namespace {

// The result of a close by the user; the start-up picture is dismissed with 0.
constexpr ULONG closedByUser = 1;

// Centred on the screen with the picture's size: the lower-left corner at half the screen less
// half the picture, each halved by integer division (135 is half of 271 without the remainder).
// Nothing clamps it: on a screen smaller than the picture the corner lies at negative points.
void CentreProgramInfo(HWND dialog) {
    const LONG x = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2 - InformationBitmapWidth / 2;
    const LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / 2 - InformationBitmapHeight / 2;
    WinSetWindowPos(dialog, HWND_TOP, x, y, InformationBitmapWidth, InformationBitmapHeight,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
}

// What the picture says, for a screen reader.
void NameProgramInfoPicture(HWND dialog) {
    SetAccessibleName(WinWindowFromID(dialog, ProgramInfoPictureId),
                      "Kavoli Version 2.00, die Uhr für den Schreibtisch");
}

} // namespace

MRESULT DialogProInfo(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        NameProgramInfoPicture(hwnd);
        CentreProgramInfo(hwnd);
        return FALSE;
    case WM_HELP: ShowHelpPanel(hwnd, ClockHelpPanelId); return TRUE;
    case WM_CHAR:
        // A key released that was pressed before the dialog opened does not close it.
        if ((SHORT1FROMMP(mp1) & KC_KEYUP) == 0) {
            WinDismissDlg(hwnd, closedByUser);
        }
        return FALSE;
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN: WinDismissDlg(hwnd, closedByUser); return FALSE;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
