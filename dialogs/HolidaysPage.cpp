// "Feiertage" (dialog 300): the user's own holidays. The list holds the stored names, the two
// spin buttons the date of the selected one; "~Setzen" stores the name in the combo box's field
// on the date shown (moving it from any other date), or deletes that date's holiday when the
// field is empty, and fills the page again.
#include "calendar/CalendarArithmetic.h"
#include "calendar/Utf8Text.h"
#include "dialogs/SettingsPages.h"
#include "dialogs/WholeWindowText.h"
#include "platform/pm/PmComboBox.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmMessages.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "settings/SettingsProfile.h"
#include "settings/UserHolidayKey.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The longest holiday name, in characters.
constexpr std::size_t holidayNameCharacters = 50;
constexpr LONG lastMonth = 12;

// The key names are literals, so their data() ends in a zero.
const char* const holidays = HolidaysApplication.data();

struct HolidayDate {
    LONG day = 0;
    LONG month = 0;
};

// The settings profile each holidays page holds open from its creation until it is closed or
// destroyed.
std::map<HWND, HINI>& OpenPageProfiles() {
    static std::map<HWND, HINI> profiles;
    return profiles;
}

// The page's profile, opened when the page has none (at its creation, or after WM_CLOSE closed
// it while the page stayed).
HINI HolidaysProfile(HWND page) {
    auto& profiles = OpenPageProfiles();
    const auto found = profiles.find(page);
    if (found != profiles.end()) {
        return found->second;
    }
    const HINI profile = OpenSettingsProfile(WinQueryAnchorBlock(page), SettingsFileName.data());
    profiles.emplace(page, profile);
    return profile;
}

void CloseHolidaysProfile(HWND page) {
    auto& profiles = OpenPageProfiles();
    if (const auto found = profiles.find(page); found != profiles.end()) {
        PrfCloseProfile(found->second);
        profiles.erase(found);
    }
}

// A stored name as the page shows and compares it: its first 50 characters.
std::string HolidayName(std::string_view text) {
    return std::string(Utf8Prefix(text, holidayNameCharacters));
}

std::optional<std::string> StoredHolidayName(HINI profile, const std::string& key) {
    const auto text = QueryProfileText(profile, holidays, key.c_str());
    return text ? std::optional<std::string>(HolidayName(*text)) : std::nullopt;
}

// The day and month of a key "day.month"; nothing for a key that is not a date of that form.
std::optional<HolidayDate> ParseHolidayKey(std::string_view key) {
    HolidayDate date;
    const char* const end = key.data() + key.size();
    const auto [afterDay, dayError] = std::from_chars(key.data(), end, date.day);
    if (dayError != std::errc{} || afterDay == end || *afterDay != '.') {
        return std::nullopt;
    }
    const auto [afterMonth, monthError] = std::from_chars(afterDay + 1, end, date.month);
    if (monthError != std::errc{} || afterMonth != end || date.day < 1 || date.day > 31 ||
        date.month < 1 || date.month > lastMonth) {
        return std::nullopt;
    }
    return date;
}

// The last day a holiday may have in the month: 29 in February, since holidays carry no year.
LONG LastHolidayDay(LONG month) {
    if (month < 1 || month > lastMonth) {
        return MonthLengths[1];
    }
    return MonthLengths[static_cast<std::size_t>(month)] + (month == 2 ? 1 : 0);
}

LONG QuerySpinValue(HWND page, USHORT spinId) {
    LONG value = 0;
    WinSendDlgItemMsg(page, spinId, SPBM_QUERYVALUE, MPFROMP(&value),
                      MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
    return value;
}

void SetSpinLimits(HWND page, USHORT spinId, LONG lower, LONG upper) {
    WinSendDlgItemMsg(page, spinId, SPBM_SETLIMITS, MPFROMLONG(upper), MPFROMLONG(lower));
}

std::string QuerySelectedItemText(HWND combo, SHORT index) {
    const auto length =
        static_cast<SHORT>(WinSendMsg(combo, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(index), 0));
    if (length < 0) {
        return {};
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(index, text.size()), MPFROMP(text.data()));
    return text.data();
}

// Shows the date of the name selected in the list. Where several dates hold the name, the last
// in the profile's order wins; where none does, the spin buttons keep their values.
void ShowSelectedHolidayDate(HWND page) {
    const HWND combo = WinWindowFromID(page, HolidayNameComboId);
    const auto index =
        static_cast<SHORT>(WinSendMsg(combo, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    if (index < 0) {
        return;
    }
    const std::string selected = HolidayName(QuerySelectedItemText(combo, index));
    const HINI profile = HolidaysProfile(page);
    std::optional<HolidayDate> shown;
    for (const std::string& key : QueryProfileKeys(profile, holidays)) {
        if (StoredHolidayName(profile, key) == selected) {
            if (const auto date = ParseHolidayKey(key)) {
                shown = date;
            }
        }
    }
    if (shown) {
        WinSendDlgItemMsg(page, HolidayDaySpinId, SPBM_SETCURRENTVALUE, MPFROMLONG(shown->day), 0);
        WinSendDlgItemMsg(page, HolidayMonthSpinId, SPBM_SETCURRENTVALUE, MPFROMLONG(shown->month),
                          0);
    }
}

// The day goes up to the last day of the month shown (a day beyond it is pulled back to it).
void AdjustDayLimit(HWND page) {
    const LONG month = QuerySpinValue(page, HolidayMonthSpinId);
    SetSpinLimits(page, HolidayDaySpinId, 1, LastHolidayDay(month));
    SetSpinLimits(page, HolidayMonthSpinId, 1, lastMonth);
}

// Lists the stored names sorted, selects the first and shows its date.
void FillHolidaysPage(HWND page) {
    const HINI profile = HolidaysProfile(page);
    const HWND combo = WinWindowFromID(page, HolidayNameComboId);
    // Names may be as long as they are stored.
    WinSendMsg(combo, EM_SETTEXTLIMIT, MPFROMSHORT(holidayNameCharacters), 0);
    WinSendMsg(combo, LM_DELETEALL, 0, 0);
    const std::vector<std::string> keys = QueryProfileKeys(profile, holidays);
    for (const std::string& key : keys) {
        if (const auto name = StoredHolidayName(profile, key)) {
            WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING),
                       MPFROMP(name->c_str()));
        }
    }
    if (!keys.empty()) {
        WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    }
    SetSpinLimits(page, HolidayDaySpinId, 1, 31);
    SetSpinLimits(page, HolidayMonthSpinId, 1, lastMonth);
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    WinSendMsg(page, WM_CONTROL, MPFROM2SHORT(HolidayNameComboId, CBN_LBSELECT), combo);
}

// One name on one date: the name leaves every other date and replaces what the date held; an
// empty name deletes the date's holiday.
void ApplyHolidaysPage(HWND page) {
    const HINI profile = HolidaysProfile(page);
    const LONG month = QuerySpinValue(page, HolidayMonthSpinId);
    // A day beyond the month (a date written by hand, such as 30.2) is stored as its last day.
    const LONG day = std::min(QuerySpinValue(page, HolidayDaySpinId), LastHolidayDay(month));
    const std::string key = UserHolidayKey(static_cast<USHORT>(day), static_cast<USHORT>(month));
    const std::string name =
        HolidayName(QueryWholeWindowText(WinWindowFromID(page, HolidayNameComboId)));
    if (name.empty()) {
        PrfWriteProfileString(profile, holidays, key.c_str(), nullptr);
    } else {
        for (const std::string& storedKey : QueryProfileKeys(profile, holidays)) {
            if (StoredHolidayName(profile, storedKey) == name) {
                PrfWriteProfileString(profile, holidays, storedKey.c_str(), nullptr);
            }
        }
        PrfWriteProfileString(profile, holidays, key.c_str(), name.c_str());
    }
    WinSendMsg(page, WM_INITDLG, 0, 0);
}

} // namespace

MRESULT DialogFeiertage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG: FillHolidaysPage(hwnd); return 0;
    case WM_CONTROL:
        // By the notification alone, whichever control sends it.
        switch (SHORT2FROMMP(mp1)) {
        case CBN_LBSELECT: ShowSelectedHolidayDate(hwnd); break;
        case SPBN_ENDSPIN:
        case SPBN_CHANGE: AdjustDayLimit(hwnd); break;
        default: break;
        }
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == PageApplyCommandId) {
            ApplyHolidaysPage(hwnd);
        }
        return 0; // a page never closes itself
    case WM_CLOSE: CloseHolidaysProfile(hwnd); return 0;
    case WM_DESTROY:
        // The notebook destroys its pages without closing them first.
        CloseHolidaysProfile(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
