// "Feiertage" (dialog 300): the user's own holidays. The list holds the stored names, the two
// spin buttons the date of the selected one; "~Setzen" stores the name in the combo box's field
// on the date shown (moving it from any other date), or deletes that date's holiday when the
// field is empty, and fills the page again.
#include "dialogs/HolidaysPage.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/Utf8Text.h"
#include "dialogs/PageControls.h"
#include "dialogs/PageProfile.h"
#include "dialogs/WholeWindowText.h"
#include "dialogs/WindowState.h"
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
#include "settings/UserHolidayKey.h"

#include <algorithm>
#include <array>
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

// What the page knows of one stored name, gathered by the fill's one pass over the keys.
struct NamedHoliday {
    std::vector<std::string> keys;   // every key holding the name, in the profile's order
    std::optional<HolidayDate> date; // the date of the last of them that is a date
};

// The page while it exists: the settings profile it holds open from its creation until it is
// closed or destroyed, and the names as the last fill read them. The selection and "~Setzen" use
// these instead of reading every key again; every apply ends in a refill.
struct HolidaysPageState {
    PageProfile profile;
    std::map<std::string, NamedHoliday> names;
};

// The profile, opened again when WM_CLOSE closed it while the page stayed.
HINI HeldProfile(HWND page, HolidaysPageState& state) {
    return state.profile.Open(WinQueryAnchorBlock(page));
}

// A stored name as the page shows and compares it: its first 50 characters.
std::string HolidayName(std::string_view text) {
    return std::string(Utf8Prefix(text, holidayNameCharacters));
}

// The first 50 characters of a stored name, in one read: 4 bytes hold any UTF-8 character, and
// the profile cuts a text only between characters. Nothing for a key that is missing.
std::optional<std::string> ReadHolidayName(HINI profile, const std::string& key) {
    std::array<char, 4 * holidayNameCharacters + 1> buffer{};
    if (PrfQueryProfileString(profile, holidays, key.c_str(), nullptr, buffer.data(),
                              static_cast<ULONG>(buffer.size())) == 0) {
        return std::nullopt;
    }
    return HolidayName(buffer.data());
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
void ShowSelectedHolidayDate(HWND page, const HolidaysPageState& state) {
    const HWND combo = WinWindowFromID(page, HolidayNameComboId);
    const auto index =
        static_cast<SHORT>(WinSendMsg(combo, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    if (index < 0) {
        return;
    }
    const std::string selected = HolidayName(QuerySelectedItemText(combo, index));
    const auto found = state.names.find(selected);
    const std::optional<HolidayDate> shown =
        found != state.names.end() ? found->second.date : std::nullopt;
    if (shown) {
        SetSpinValue(page, HolidayDaySpinId, shown->day);
        SetSpinValue(page, HolidayMonthSpinId, shown->month);
    }
}

// The day goes up to the last day of the month shown (a day beyond it is pulled back to it).
void AdjustDayLimit(HWND page) {
    const LONG month = QuerySpinValue(page, HolidayMonthSpinId);
    SetSpinLimits(page, HolidayDaySpinId, 1, LastHolidayDay(month));
    SetSpinLimits(page, HolidayMonthSpinId, 1, lastMonth);
}

// Lists the stored names sorted, selects the first and shows its date. One listing of the keys
// and one read of each; the names are sorted here and appended, which puts them in the order that
// inserting each one sorted (LIT_SORTASCENDING) gives, without searching the list for every name.
void FillHolidaysPage(HWND page, HolidaysPageState& state) {
    const HINI profile = HeldProfile(page, state);
    state.names.clear();
    const HWND combo = WinWindowFromID(page, HolidayNameComboId);
    // Names may be as long as they are stored.
    WinSendMsg(combo, EM_SETTEXTLIMIT, MPFROMSHORT(holidayNameCharacters), 0);
    WinSendMsg(combo, LM_DELETEALL, 0, 0);
    const std::vector<std::string> keys = QueryProfileKeys(profile, holidays);
    std::vector<std::string> listed;
    listed.reserve(keys.size());
    for (const std::string& key : keys) {
        auto read = ReadHolidayName(profile, key);
        if (!read) {
            continue;
        }
        std::string name = std::move(*read);
        NamedHoliday& named = state.names[name];
        named.keys.push_back(key);
        if (const auto date = ParseHolidayKey(key)) {
            named.date = date; // the last date in the profile's order wins
        }
        listed.push_back(std::move(name));
    }
    // Stable, so equal names keep the order in which a sorted insert would have placed them.
    std::stable_sort(listed.begin(), listed.end());
    for (const std::string& name : listed) {
        WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name.c_str()));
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
void ApplyHolidaysPage(HWND page, HolidaysPageState& state) {
    const HINI profile = HeldProfile(page, state);
    const LONG month = QuerySpinValue(page, HolidayMonthSpinId);
    // A day beyond the month (a date written by hand, such as 30.2) is stored as its last day.
    const LONG day = std::min(QuerySpinValue(page, HolidayDaySpinId), LastHolidayDay(month));
    const std::string key = UserHolidayKey(static_cast<USHORT>(day), static_cast<USHORT>(month));
    const std::string name =
        HolidayName(QueryWholeWindowText(WinWindowFromID(page, HolidayNameComboId)));
    if (name.empty()) {
        PrfWriteProfileString(profile, holidays, key.c_str(), nullptr);
    } else {
        // The keys that held the name at the last fill: a page's profile changes only here.
        if (const auto found = state.names.find(name); found != state.names.end()) {
            for (const std::string& storedKey : found->second.keys) {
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
    case WM_INITDLG:
        // Made at the creation; the refill after each apply finds the state the page has.
        if (HolidaysPageState* state = MakeWindowState<HolidaysPageState>(hwnd)) {
            FillHolidaysPage(hwnd, *state);
        }
        return 0;
    case WM_CONTROL:
        // By the notification alone, whichever control sends it.
        switch (SHORT2FROMMP(mp1)) {
        case CBN_LBSELECT:
            if (const HolidaysPageState* state = FindWindowState<HolidaysPageState>(hwnd)) {
                ShowSelectedHolidayDate(hwnd, *state);
            }
            break;
        case SPBN_ENDSPIN:
        case SPBN_CHANGE: AdjustDayLimit(hwnd); break;
        default: break;
        }
        return 0;
    case WM_COMMAND:
        if (HolidaysPageState* state = FindWindowState<HolidaysPageState>(hwnd);
            state != nullptr && SHORT1FROMMP(mp1) == PageApplyCommandId) {
            ApplyHolidaysPage(hwnd, *state);
        }
        return 0; // a page never closes itself
    case WM_CLOSE:
        // The names of the last fill stay until the page is destroyed.
        if (HolidaysPageState* state = FindWindowState<HolidaysPageState>(hwnd)) {
            state->profile.Close();
        }
        return 0;
    case WM_DESTROY:
        // The notebook destroys its pages without closing them first.
        FreeWindowState<HolidaysPageState>(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
