// The notebook page "Zeitzone": the TZ rule in a zone text and spin buttons, the automatic
// daylight-saving switching, and on "~Setzen" the state "Sommerzeit" and, when the rule differs
// from the environment and the user agrees, the update of config.sys.
#include "dialogs/TimeZonePage.h"

#include "calendar/CalendarNames.h"
#include "calendar/Utf8Text.h"
#include "dialogs/PageControls.h"
#include "dialogs/PageProfile.h"
#include "dialogs/WholeWindowText.h"
#include "dialogs/WindowState.h"
#include "platform/cp/DosDateTime.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/pm/PmAccessibility.h"
#include "platform/pm/PmButtons.h"
#include "platform/pm/PmComboBox.h"
#include "platform/pm/PmDialogs.h"
#include "platform/pm/PmEntryField.h"
#include "platform/pm/PmMessageBox.h"
#include "platform/pm/PmQueue.h"
#include "platform/pm/PmSpinButton.h"
#include "platform/pm/PmWindows.h"
#include "platform/prf/ProfileAccess.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "timezone/ConfigSysRewrite.h"
#include "timezone/ConfigSysUpdate.h"
#include "timezone/DaylightMove.h"
#include "timezone/TzRule.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::array<const char*, 10> builtInZones = {"EET-2EES", "CET-1CES", "GMT0BST", "AST4ADT",
                                                      "EST5EDT",  "CST6CDT",  "MST7MDT", "PST8PDT",
                                                      "AST9ADT",  "HST10HDT"};

// Index = week + 4; "keine" (week 0) makes the day control a day of the month.
constexpr std::array<const char*, 9> weekNames = {"viertletzter", "drittletzter", "vorletzter",
                                                  "letzter",      "keine",        "erste",
                                                  "zweite",       "dritte",       "vierte"};
constexpr LONG weekIndexOffset = 4;
constexpr LONG noWeekIndex = 4;

// The spin buttons take arrays of C strings; the name tables are views of literals.
template <std::size_t N>
constexpr std::array<const char*, N> TextsOf(const std::array<std::string_view, N>& names) {
    std::array<const char*, N> texts{};
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = names[i].data();
    }
    return texts;
}
constexpr auto weekdayTexts = TextsOf(WeekdayNames);
constexpr auto monthTexts = TextsOf(MonthNames);

constexpr LONG secondsPerHour = 3600;
constexpr LONG secondsPerMinute = 60;
constexpr LONG switchingOff = -1;
// What is read of the zone text. What can be typed is bounded far lower (names and offset need
// 19 characters), so the TZ string with its nine numbers stays within 255 characters.
constexpr std::size_t zoneTextCharacters = 255;
constexpr USHORT zoneTextTypingLimit = 32;

constexpr const char* messageTitle = "Kavoli";
constexpr const char* updateQuestion =
    "Umgebungsvariable stimmt nicht mit Einstellung überein.\nConfig.sys aktualiersieren?";
constexpr const char* followsSystemNote =
    "Dieses System stellt die Uhr selbst auf Sommerzeit und zurück um.\n"
    "Kavoli folgt ihm: Es zeigt die Sommerzeit an, piept bei jeder Umstellung und stellt die "
    "Uhr dabei nicht.";
constexpr const char* controlCharacterRefusal =
    "Die Zeitzone darf keine Zeilenumbrüche oder Steuerzeichen enthalten. Es wurde nichts "
    "geändert.";

// The controls of one end of the daylight window.
struct RuleEndControls {
    USHORT weekSpinId;
    USHORT daySpinId;
    USHORT dayLabelId;
    USHORT monthSpinId;
    USHORT hourSpinId;
    USHORT minuteSpinId;
};
constexpr RuleEndControls startControls{StartWeekSpinId,  StartDaySpinId,  StartDayLabelId,
                                        StartMonthSpinId, StartHourSpinId, StartMinuteSpinId};
constexpr RuleEndControls endControls{EndWeekSpinId,  EndDaySpinId,  EndDayLabelId,
                                      EndMonthSpinId, EndHourSpinId, EndMinuteSpinId};

// The page while it exists: the profile it holds from its creation until it is closed or
// destroyed.
struct TimeZonePageState {
    PageProfile profile;
};

template <std::size_t N>
void SetArray(HWND page, USHORT spinId, const std::array<const char*, N>& texts) {
    WinSendDlgItemMsg(page, spinId, SPBM_SETARRAY, MPFROMP(texts.data()), MPFROMLONG(N));
}

// The value shown; typed text that is not valid is put back first.
LONG QueryShownValue(HWND page, USHORT spinId) {
    return QuerySpinValue(page, spinId, SPBQ_ALWAYSUPDATE);
}

// Weekday names while a week is chosen, the days 1..31 with "keine".
void ShowDayKind(HWND page, const RuleEndControls& controls, bool dayOfMonth) {
    if (dayOfMonth) {
        SetSpinLimits(page, controls.daySpinId, 1, 31);
        WinSetDlgItemText(page, controls.dayLabelId, "Tag");
    } else {
        SetArray(page, controls.daySpinId, weekdayTexts);
        WinSetDlgItemText(page, controls.dayLabelId, "Wochentag");
    }
}

void ShowRuleEnd(HWND page, const RuleEndControls& controls, LONG month, LONG week, LONG day,
                 LONG second) {
    SetArray(page, controls.weekSpinId, weekNames);
    SetSpinValue(page, controls.weekSpinId, week + weekIndexOffset);
    ShowDayKind(page, controls, week == 0);
    SetSpinValue(page, controls.daySpinId, day);
    SetArray(page, controls.monthSpinId, monthTexts);
    SetSpinValue(page, controls.monthSpinId, month - 1);
    // The seconds within the minute are not shown, so "~Setzen" drops them.
    SetSpinLimits(page, controls.hourSpinId, 0, 23);
    SetSpinValue(page, controls.hourSpinId, second / secondsPerHour);
    SetSpinLimits(page, controls.minuteSpinId, 0, 59);
    SetSpinValue(page, controls.minuteSpinId, (second % secondsPerHour) / secondsPerMinute);
}

void FillTimeZonePage(HWND page, TimeZonePageState& state) {
    // The shift's two fields share the label "Zeitverstellung".
    SetAccessibleName(WinWindowFromID(page, ShiftHoursSpinId), "Zeitverstellung Stunden");
    SetAccessibleName(WinWindowFromID(page, ShiftMinutesSpinId), "Zeitverstellung Minuten");
    TzRule rule;
    ReadTzRule(rule); // a missing or partial TZ fills the page with what was read

    const HINI profile = state.profile.Open(WinQueryAnchorBlock(page));
    const LONG dstState = QueryProfileLong(profile, std::string(SettingsApplication).c_str(),
                                           std::string(SommerzeitKey).c_str())
                              .value_or(switchingOff);
    if (dstState >= 0) {
        CheckButton(page, AutomaticSwitchCheckId);
    }

    const HWND combo = WinWindowFromID(page, ZoneTextComboId);
    WinSendMsg(combo, EM_SETTEXTLIMIT, MPFROMSHORT(zoneTextTypingLimit), 0);
    for (const char* zone : builtInZones) {
        WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(zone));
    }
    const std::string zoneText = FormatZoneText(rule);
    WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP(zoneText.c_str()));
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));

    ShowRuleEnd(page, startControls, rule.startMonth, rule.startWeek, rule.startDay,
                rule.startSecond);
    ShowRuleEnd(page, endControls, rule.endMonth, rule.endWeek, rule.endDay, rule.endSecond);

    SetSpinLimits(page, ShiftHoursSpinId, 0, 23);
    SetSpinValue(page, ShiftHoursSpinId, rule.shiftSeconds / secondsPerHour);
    SetSpinLimits(page, ShiftMinutesSpinId, 0, 59);
    SetSpinValue(page, ShiftMinutesSpinId, (rule.shiftSeconds % secondsPerHour) / secondsPerMinute);
    WinSendDlgItemMsg(page, ShiftHoursSpinId, SPBM_SETMASTER,
                      MPFROMHWND(WinWindowFromID(page, ShiftMinutesSpinId)), 0);
}

// Checking the box on a system that moves local time itself: the switch will only follow it.
void NoteSelfSwitchingSystem(HWND page, USHORT controlId, USHORT code) {
    if (controlId != AutomaticSwitchCheckId || code != BN_CLICKED ||
        !IsButtonChecked(page, AutomaticSwitchCheckId) ||
        DosQuerySystemDaylight() == SystemDaylight::KeptOffset) {
        return;
    }
    WinMessageBox(HWND_DESKTOP, page, followsSystemNote, messageTitle, 0,
                  MB_OK | MB_INFORMATION | MB_MOVEABLE);
}

// Every notification of a week control sets the kind of the day control below it afresh.
void FollowWeekChange(HWND page, USHORT spinId, USHORT code) {
    if (code != SPBN_ENDSPIN && code != SPBN_CHANGE) {
        return;
    }
    const RuleEndControls* controls = spinId == StartWeekSpinId ? &startControls
                                      : spinId == EndWeekSpinId ? &endControls
                                                                : nullptr;
    if (controls == nullptr) {
        return;
    }
    ShowDayKind(page, *controls, QuerySpinValue(page, spinId) == noWeekIndex);
}

// The zone text as typed, up to 255 characters.
std::string QueryZoneText(HWND page) {
    const std::string text = QueryWholeWindowText(WinWindowFromID(page, ZoneTextComboId));
    return std::string(Utf8Prefix(text, zoneTextCharacters));
}

TzRuleNumbers QueryRuleNumbers(HWND page) {
    const auto end = [page](const RuleEndControls& controls) {
        return std::array<LONG, 4>{QueryShownValue(page, controls.monthSpinId) + 1,
                                   QueryShownValue(page, controls.weekSpinId) - weekIndexOffset,
                                   QueryShownValue(page, controls.daySpinId),
                                   QueryShownValue(page, controls.hourSpinId) * secondsPerHour +
                                       QueryShownValue(page, controls.minuteSpinId) *
                                           secondsPerMinute};
    };
    const std::array<LONG, 4> start = end(startControls);
    const std::array<LONG, 4> finish = end(endControls);
    const LONG shift = QueryShownValue(page, ShiftHoursSpinId) * secondsPerHour +
                       QueryShownValue(page, ShiftMinutesSpinId) * secondsPerMinute;
    return {start[0],  start[1],  start[2],  start[3], finish[0],
            finish[1], finish[2], finish[3], shift};
}

// "Sommerzeit" for the moment: the shift in force by the TZ rule before this "~Setzen" (the
// clock is taken to show daylight time already; on a system that moves local time itself, the
// shift while it shows daylight time), or off when TZ holds no rule.
LONG DaylightStateNow() {
    TzRule rule;
    if (ReadTzRule(rule) == 0) {
        return switchingOff;
    }
    DATETIME now;
    DosGetDateTime(&now);
    return DaylightStateAt(rule, now, DosQuerySystemDaylight());
}

// A page closed before (WM_CLOSE) has no profile: "Sommerzeit" is not written then.
void ApplyTimeZonePage(HWND page, HINI profile) {
    const std::string zoneText = QueryZoneText(page);
    // The zone text becomes a line of config.sys and the process's TZ: a line break or another
    // control character would split or corrupt both. Nothing is changed then.
    if (ContainsControlCharacter(zoneText)) {
        WinMessageBox(HWND_DESKTOP, page, controlCharacterRefusal, messageTitle, 0,
                      MB_OK | MB_ERROR | MB_MOVEABLE);
        return;
    }
    const std::string tzString = FormatTzString(zoneText, QueryRuleNumbers(page));

    const bool automatic = IsButtonChecked(page, AutomaticSwitchCheckId);
    const LONG dstState = automatic ? DaylightStateNow() : switchingOff;
    WriteProfileLong(profile, std::string(SettingsApplication).c_str(),
                     std::string(SommerzeitKey).c_str(), dstState);

    const std::optional<std::string> environment = DosScanEnv("TZ");
    if (environment && *environment == tzString) {
        return;
    }
    if (WinMessageBox(HWND_DESKTOP, page, updateQuestion, messageTitle, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) == MBID_YES) {
        UpdateConfigSysTz(tzString);
    }
}

} // namespace

MRESULT DialogZeitzone(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        if (TimeZonePageState* state = MakeWindowState<TimeZonePageState>(hwnd)) {
            FillTimeZonePage(hwnd, *state);
        }
        return 0;
    case WM_CONTROL:
        FollowWeekChange(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        NoteSelfSwitchingSystem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == PageApplyCommandId) {
            const TimeZonePageState* state = FindWindowState<TimeZonePageState>(hwnd);
            ApplyTimeZonePage(hwnd, state != nullptr ? state->profile.Handle() : 0);
        }
        return 0;
    case WM_CLOSE:
        if (TimeZonePageState* state = FindWindowState<TimeZonePageState>(hwnd)) {
            state->profile.Close();
        }
        return 0;
    case WM_DESTROY:
        // The notebook destroys its pages without WM_CLOSE.
        FreeWindowState<TimeZonePageState>(hwnd);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
