// "Anzeige" (dialog 3100): the display format, edited in one entry field above the legend of the
// codes and stored as "InitStr" on "~Setzen".
#include "dialogs/DisplayPage.h"

#include "calendar/UserHoliday.h"
#include "calendar/Utf8Text.h"
#include "dialogs/WholeWindowText.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"

#include <string>
#include <string_view>

namespace {

// The format this page offers while none is stored (one blank before "%W"; the clock's own
// default has two).
constexpr std::string_view DefaultPageFormat = " %F, %t. %B %J %H:%M %W. Woche %Y. Tag ";

// The key names are literals, so their data() ends in a zero.
const char* const settings = SettingsApplication.data();

void FillDisplayPage(HWND page) {
    const HWND field = WinWindowFromID(page, DisplayFormatFieldId);
    SetAccessibleName(field, "Anzeigeformat"); // the field has no label of its own
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    WinSendMsg(field, EM_SETTEXTLIMIT, MPFROMSHORT(DisplayFormatCharacters), 0);
    const std::string stored = QueryProfileText(profile, settings, InitStrKey.data())
                                   .value_or(std::string(DefaultPageFormat));
    // A longer text (written by hand) is shown as the clock uses it: its first 79 characters.
    WinSetWindowText(field, std::string(Utf8Prefix(stored, DisplayFormatCharacters)).c_str());
    PrfCloseProfile(profile);
}

// Stores the text as typed, its codes unchecked; an empty text is stored empty.
void ApplyDisplayPage(HWND page) {
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    const std::string typed = QueryWholeWindowText(WinWindowFromID(page, DisplayFormatFieldId));
    const std::string format(Utf8Prefix(typed, DisplayFormatCharacters));
    PrfWriteProfileString(profile, settings, InitStrKey.data(), format.c_str());
    PrfCloseProfile(profile);
}

} // namespace

MRESULT DialogEinst(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: FillDisplayPage(hwnd); return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == PageApplyCommandId) {
            ApplyDisplayPage(hwnd);
        }
        return 0; // a page never closes itself
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
