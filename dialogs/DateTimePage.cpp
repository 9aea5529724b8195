// The notebook page "Datum & Zeit": the date and time in six spin buttons that run on like a
// clock, set into the system clock on "~Setzen".
#include "dialogs/DateTimePage.h"

#include "calendar/CalendarArithmetic.h"
#include "dialogs/PageControls.h"
#include "dialogs/PageProfile.h"
#include "dialogs/WindowState.h"
#include "platform/cp/DosDateTime.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmTimers.h"
#include "platform/pm/PmWindows.h"
#include "resources/Kavoli_Dlg.h"

#include <cstddef>

namespace {

struct SpinLimits {
    USHORT spinId;
    LONG lower;
    LONG upper;
};

// The limits of every field but the day, whose upper limit follows month and year.
constexpr SpinLimits hoursLimits{TimeHoursSpinId, 0, 23};
constexpr SpinLimits minutesLimits{TimeMinutesSpinId, 0, 59};
constexpr SpinLimits secondsLimits{TimeSecondsSpinId, 0, 59};
constexpr SpinLimits monthLimits{DateMonthSpinId, 1, 12};
constexpr SpinLimits yearLimits{DateYearSpinId, 1, 9999};
constexpr SpinLimits fixedLimits[] = {hoursLimits, minutesLimits, secondsLimits, monthLimits,
                                      yearLimits};
constexpr LONG longestMonth = 31;

// No spin button has the focus: 0 before any had it, 1 after one lost it.
constexpr USHORT noFieldFocused = 1;

constexpr const char* refusedTitle = "Kavoli";
constexpr const char* refusedText =
    "Datum und Uhrzeit konnten nicht gesetzt werden. Zum Stellen der Uhr fehlt das Recht "
    "(CAP_SYS_TIME oder eine Freigabe durch systemd-timedated), oder die automatische "
    "Zeitsynchronisierung ist eingeschaltet.";
constexpr const char* synchronisedText =
    "Datum und Uhrzeit wurden nicht gesetzt, weil die automatische Zeitsynchronisierung (NTP) "
    "eingeschaltet ist: Solange sie die Uhr stellt, stellt Kavoli sie nicht.";

// The page while it exists: the profile it holds and its timer, both let go of when the page is
// closed or destroyed, and the spin button that holds the focus (the field the user edits stands
// still).
struct DateTimePageState {
    HWND page = 0;
    HAB hab = 0;
    PageProfile profile;
    bool timerRunning = false;
    USHORT focusedSpinId = 0;

    DateTimePageState() = default;
    DateTimePageState(const DateTimePageState&) = delete;
    DateTimePageState& operator=(const DateTimePageState&) = delete;
    ~DateTimePageState() { Release(); }

    void Release() {
        if (timerRunning) {
            WinStopTimer(hab, page, DateTimePageTimerId);
            timerRunning = false;
        }
        profile.Close();
    }
};

void SetFixedLimits(HWND page) {
    for (const SpinLimits& limits : fixedLimits) {
        SetSpinLimits(page, limits.spinId, limits.lower, limits.upper);
    }
}

// Days of the month shown, by month and year (February by the leap year).
LONG DaysInShownMonth(HWND page) {
    const LONG month = QuerySpinValue(page, DateMonthSpinId, SPBQ_UPDATEIFVALID);
    const LONG year = QuerySpinValue(page, DateYearSpinId, SPBQ_UPDATEIFVALID);
    if (month < 1 || month > 12) {
        return longestMonth;
    }
    const auto index = static_cast<std::size_t>(month);
    return MonthLengths[index] + (month == 2 ? IsLeapYear(static_cast<USHORT>(year)) : 0);
}

void StartDateTimePage(HWND page, DateTimePageState& state) {
    state.page = page;
    state.hab = WinQueryAnchorBlock(page);
    state.profile.Open(state.hab);
    state.timerRunning =
        WinStartTimer(state.hab, page, DateTimePageTimerId, DateTimePageTimerMilliseconds) != 0;

    SetFixedLimits(page);
    SetSpinLimits(page, DateDaySpinId, 1, longestMonth);

    DATETIME now;
    DosGetDateTime(&now);
    SetSpinValue(page, TimeHoursSpinId, now.hours);
    SetSpinValue(page, TimeMinutesSpinId, now.minutes);
    SetSpinValue(page, TimeSecondsSpinId, now.seconds);
    SetSpinValue(page, DateDaySpinId, now.day);
    SetSpinValue(page, DateMonthSpinId, now.month);
    SetSpinValue(page, DateYearSpinId, now.year);
}

// One step of a field that is not being edited: the upper limit wraps to 0. TRUE when it wrapped,
// which carries into the next field.
bool AdvanceField(HWND page, USHORT focusedSpinId, const SpinLimits& limits) {
    if (focusedSpinId == limits.spinId) {
        return false;
    }
    const LONG value = QuerySpinValue(page, limits.spinId, SPBQ_UPDATEIFVALID);
    const LONG next = value >= limits.upper ? 0 : value + 1;
    SetSpinValue(page, limits.spinId, next);
    return next == 0;
}

// The shown time runs on by one second; the date never changes.
void AdvanceShownTime(HWND page, USHORT focusedSpinId) {
    if (AdvanceField(page, focusedSpinId, secondsLimits) &&
        AdvanceField(page, focusedSpinId, minutesLimits)) {
        AdvanceField(page, focusedSpinId, hoursLimits);
    }
}

// Notifications before the page's creation change only the day limit, which the creation sets
// afresh.
void FollowSpinNotification(HWND page, DateTimePageState* state, USHORT spinId, USHORT code) {
    switch (code) {
    case SPBN_SETFOCUS:
        if (state != nullptr) {
            state->focusedSpinId = spinId;
        }
        break;
    case SPBN_KILLFOCUS:
        if (state != nullptr) {
            state->focusedSpinId = noFieldFocused;
        }
        break;
    case SPBN_ENDSPIN:
    case SPBN_CHANGE:
        SetSpinLimits(page, DateDaySpinId, 1, DaysInShownMonth(page));
        SetFixedLimits(page);
        break;
    default: break;
    }
}

// A setting still waits for its answer (an authorisation): "~Setzen" asks for no second one. The
// request outlives the page that made it (its answer may come after the notebook closed), so this
// belongs to the program, not to a page.
bool& SettingPending() {
    static bool pending = false;
    return pending;
}

// The answer comes at once or, after an authorisation, from the message loop; by then the page
// may be gone, and the box goes to the desktop.
void ReportSettingResult(HWND page, APIRET result) {
    SettingPending() = false;
    if (result == NO_ERROR) {
        return;
    }
    const HWND owner = WinIsWindow(0, page) ? page : HWND_DESKTOP;
    WinMessageBox(HWND_DESKTOP, owner,
                  result == ERROR_TS_SYNCHRONISED ? synchronisedText : refusedText, refusedTitle, 0,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Sets the system clock to exactly the values shown (typed text that is not valid is put back
// first, so what is set is what the fields show), and says so when the system refuses. The
// window thread does not wait for an authorisation: the clock and the page run on meanwhile.
void SetShownDateTime(HWND page) {
    if (SettingPending()) {
        return;
    }
    const auto query = [page](USHORT spinId) {
        return QuerySpinValue(page, spinId, SPBQ_ALWAYSUPDATE);
    };
    DATETIME shown;
    shown.hours = static_cast<UCHAR>(query(TimeHoursSpinId));
    shown.minutes = static_cast<UCHAR>(query(TimeMinutesSpinId));
    shown.seconds = static_cast<UCHAR>(query(TimeSecondsSpinId));
    shown.hundredths = 0;
    shown.day = static_cast<UCHAR>(query(DateDaySpinId));
    shown.month = static_cast<UCHAR>(query(DateMonthSpinId));
    shown.year = static_cast<USHORT>(query(DateYearSpinId));
    shown.timezone = 0;
    shown.weekday =
        static_cast<UCHAR>(DayOfWeek(static_cast<SHORT>(shown.day), static_cast<float>(shown.month),
                                     static_cast<SHORT>(shown.year)));
    SettingPending() = true;
    DosSetDateTimeAsync(&shown, [page](APIRET result) { ReportSettingResult(page, result); });
}

} // namespace

MRESULT TimeDate(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        if (DateTimePageState* state = MakeWindowState<DateTimePageState>(hwnd)) {
            StartDateTimePage(hwnd, *state);
        }
        return 0;
    case WM_TIMER:
        if (const DateTimePageState* state = FindWindowState<DateTimePageState>(hwnd);
            state != nullptr && SHORT1FROMMP(mp1) == DateTimePageTimerId) {
            AdvanceShownTime(hwnd, state->focusedSpinId);
        }
        return 0;
    case WM_CONTROL:
        FollowSpinNotification(hwnd, FindWindowState<DateTimePageState>(hwnd), SHORT1FROMMP(mp1),
                               SHORT2FROMMP(mp1));
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == PageApplyCommandId) {
            SetShownDateTime(hwnd);
        }
        return 0;
    case WM_CLOSE:
        if (DateTimePageState* state = FindWindowState<DateTimePageState>(hwnd)) {
            state->Release();
        }
        return 0;
    case WM_DESTROY:
        // The notebook destroys its pages without WM_CLOSE.
        FreeWindowState<DateTimePageState>(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
