// The page "Zeitzone": filled from TZ and "Sommerzeit", the week "keine" with day numbers, and
// "~Setzen": the state by the check box, the question when the rule differs from the environment,
// the update of config.sys on Yes, and the refusal of a zone text with control characters.
#include "platform/cp/DosEnvironment.h"
#include "resources/Kavoli_Dlg.h"
#include "tests/dialogs/notebook/NotebookTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <string>
#include <vector>

namespace {

// Works the time zone page the way a user does, through its spin buttons, combo box and check box,
// and judges it by what it leaves behind: TZ, config.sys with its backup config.000, the stored
// "Sommerzeit" and the message boxes shown. TZ, and where it matters the stored state and the
// machine's time, must be set before the notebook opens, because the page is filled from them. A
// test then changes controls and calls Apply. Tests that run several cases destroy the notebook
// after each one, so that the next OpenPage starts from its own values.
constexpr const char* eastRule = "EST5EDT,4,1,0,7200,10,-1,0,7200,3600";
// Compared character for character with the box shown, so a change to the page's wording needs the
// same change here.
constexpr const char* question =
    "Umgebungsvariable stimmt nicht mit Einstellung überein.\nConfig.sys aktualiersieren?";
constexpr const char* refusal =
    "Die Zeitzone darf keine Zeilenumbrüche oder Steuerzeichen enthalten. Es wurde nichts "
    "geändert.";
// The fields after the zone text are month, week, day and second for the start, the same four for
// the end, and the shift in seconds. Here 3,-1,0,7200 is the last Sunday in March at 2:00,
// 10,-1,0,10800 the last Sunday in October at 3:00, and 3600 a shift of one hour. The SET line
// stands between two others, so a rewritten file, which carries it at the end, differs from this
// one even in its order.
const std::string configBefore = "REM Kavoli\r\nSET TZ=CET-1CES,3,-1,0,7200,10,-1,0,10800,3600\r\n"
                                 "FILES=20\r\n";

// What the spin buttons of one end of the daylight window show.
struct RuleEndShown {
    // These three are compared as the words on the page, while hour and minute are compared as
    // numbers. The day is a weekday name as long as a week is chosen, and a number when the week
    // is "keine".
    std::string week, day, month;
    LONG hour = 0, minute = 0;
    bool operator==(const RuleEndShown&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it to print both values
// when a comparison fails, so it has to stay in the namespace of RuleEndShown.
std::ostream& operator<<(std::ostream& out, const RuleEndShown& shown) {
    return out << shown.week << ' ' << shown.day << ' ' << shown.month << ' ' << shown.hour << ':'
               << shown.minute;
}

class TimeZonePageTest : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        // Written anew for each test, after the base fixture is ready, so no test starts from a
        // rule that another one applied.
        WriteBootFile("config.sys", configBefore);
    }

    // Opens the notebook with TZ as given and turns to the page.
    void OpenPage(const std::optional<std::string>& tz) {
        // Comes before OpenNotebook because the page takes its rule from the environment; nullopt
        // stands for no TZ at all.
        SetTz(tz);
        OpenNotebook(TabbedNotebookDialogId);
        TurnTo(TimeZonePageDialogId);
        page = PageWindow(TimeZonePageDialogId);
        // ASSERT_NE returns without a value, so this helper has to stay void.
        ASSERT_NE(page, 0u);
    }

    RuleEndShown Start() const {
        return {SpinText(page, StartWeekSpinId), SpinText(page, StartDaySpinId),
                SpinText(page, StartMonthSpinId), SpinValue(page, StartHourSpinId),
                SpinValue(page, StartMinuteSpinId)};
    }
    RuleEndShown End() const {
        return {SpinText(page, EndWeekSpinId), SpinText(page, EndDaySpinId),
                SpinText(page, EndMonthSpinId), SpinValue(page, EndHourSpinId),
                SpinValue(page, EndMinuteSpinId)};
    }
    std::string ZoneText() const { return ControlTextOf(page, ZoneTextComboId); }
    HWND Control(USHORT id) const { return WinWindowFromID(page, id); }
    std::optional<std::string> Tz() const { return DosScanEnv("TZ"); }
    bool Checked() const {
        return WinSendDlgItemMsg(page, AutomaticSwitchCheckId, BM_QUERYCHECK, 0, 0) != 0;
    }

    // "~Setzen" with the answer to a question, if one comes.
    void Apply(std::optional<ULONG> answer = std::nullopt) {
        // The answer is queued before the click because the question comes up while the click is
        // handled. Tests that expect no question pass nothing and look at messageBoxes.
        if (answer) {
            messageBoxAnswers.push_back(*answer);
        }
        ClickButton(NotebookApplyButtonId);
    }

    // Nothing of the rules changed: config.sys as before, no backup, TZ as before.
    void ExpectRulesUntouched(const std::optional<std::string>& tzBefore) {
        // Leaves "Sommerzeit" out on purpose of the comparison: that state is stored by Apply even
        // when the rule stays as it is.
        EXPECT_EQ(ReadBootFile("config.sys"), configBefore);
        EXPECT_EQ(ReadBootFile("config.000"), std::nullopt);
        EXPECT_EQ(Tz(), tzBefore);
    }

    // Set by each OpenPage. Control handles fetched from it belong to that one notebook and must
    // be fetched again after the next opening.
    HWND page = 0;
};

TEST_F(TimeZonePageTest, TheCentralEuropeRuleFillsThePageAndIsAppliedWithoutAQuestion) {
    // A stored 0 opens the page with the box checked, and it differs from the 3600 expected below,
    // so the later check proves that Apply wrote a new state.
    StoreLong("Sommerzeit", 0);
    OpenPage(std::string(CentralEuropeRule));
    EXPECT_EQ(ZoneText(), "CET-1CES");
    const HWND combo = Control(ZoneTextComboId);
    std::vector<std::string> list;
    for (SHORT item = 0; item < SHORT1FROMMR(WinSendMsg(combo, LM_QUERYITEMCOUNT, 0, 0)); ++item) {
        std::array<char, 40> text{};
        WinSendMsg(combo, LM_QUERYITEMTEXT, MPFROM2SHORT(item, text.size()), MPFROMP(text.data()));
        list.emplace_back(text.data());
    }
    // Order and repetition count here: "CET-1CES" stands at positions 0 and 2, and "PST8PDT" at
    // position 8, the index another test selects.
    EXPECT_EQ(list, (std::vector<std::string>{"CET-1CES", "EET-2EES", "CET-1CES", "GMT0BST",
                                              "AST4ADT", "EST5EDT", "CST6CDT", "MST7MDT", "PST8PDT",
                                              "AST9ADT", "HST10HDT"}));
    EXPECT_EQ(Start(), (RuleEndShown{"letzter", "Sonntag", "März", 2, 0}));
    EXPECT_EQ(End(), (RuleEndShown{"letzter", "Sonntag", "Oktober", 3, 0}));
    // The last field of the rule, 3600 seconds, is split into 1 hour and 0 minutes.
    EXPECT_EQ(SpinValue(page, ShiftHoursSpinId), 1);
    EXPECT_EQ(SpinValue(page, ShiftMinutesSpinId), 0);
    EXPECT_EQ(ControlTextOf(page, StartDayLabelId), "Wochentag");
    EXPECT_EQ(ControlTextOf(page, EndDayLabelId), "Wochentag");
    EXPECT_TRUE(Checked());

    Apply();
    EXPECT_TRUE(messageBoxes.empty()) << "the same string as in the environment";
    EXPECT_EQ(StoredLong("Sommerzeit"), 3600) << "June: daylight time";
    ExpectRulesUntouched(std::string(CentralEuropeRule));
}

TEST_F(TimeZonePageTest, TheEasternRuleComesBackWithATwoDigitOffsetAndAsks) {
    // No has to come first: it leaves config.sys as it was, so the Yes round still starts from
    // configBefore and can find exactly that text in the backup.
    for (const ULONG answer : {MBID_NO, MBID_YES}) {
        SCOPED_TRACE(answer == MBID_YES ? "Yes" : "No");
        OpenPage(std::string(eastRule));
        // Filling the page from TZ pads a one-digit offset to two characters, so 5 becomes 05. The
        // -1 of "CET-1CES" already has two and stays.
        EXPECT_EQ(ZoneText(), "EST05EDT");
        EXPECT_EQ(Start(), (RuleEndShown{"erste", "Sonntag", "April", 2, 0}));
        messageBoxes.clear();
        Apply(answer);
        ASSERT_GE(messageBoxes.size(), 1u);
        EXPECT_EQ(messageBoxes[0].text, question);
        EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
        EXPECT_EQ(messageBoxes[0].style, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE);
        // Differs from eastRule by the added 0 alone. That is enough for the question, although
        // both strings describe the same rule.
        const std::string built = "EST05EDT,4,1,0,7200,10,-1,0,7200,3600";
        if (answer == MBID_NO) {
            EXPECT_EQ(messageBoxes.size(), 1u);
            ExpectRulesUntouched(std::string(eastRule));
        } else {
            // After Yes a second box follows, a plain notice with OK, so the count tells the two
            // answers apart.
            ASSERT_EQ(messageBoxes.size(), 2u);
            EXPECT_EQ(messageBoxes[1].style, MB_OK | MB_INFORMATION | MB_MOVEABLE);
            EXPECT_EQ(Tz(), built);
            // The old SET TZ line is taken out of its place and the new one added at the end, with
            // no line break after it.
            EXPECT_EQ(ReadBootFile("config.sys"), "REM Kavoli\r\nFILES=20\r\nSET TZ=" + built);
            EXPECT_EQ(ReadBootFile("config.000"), configBefore);
        }
        WinDestroyWindow(Notebook());
    }
}

TEST_F(TimeZonePageTest, SecondsWithinTheMinuteAreDropped) {
    // 7230 seconds are 2:00:30 and 10859 are 3:00:59. The page has spin buttons for hours and
    // minutes only, so the rule built from them comes back with 7200 and 10800.
    OpenPage("CET-1CES,3,-1,0,7230,10,-1,0,10859,3600");
    EXPECT_EQ(Start().hour, 2);
    EXPECT_EQ(Start().minute, 0);
    EXPECT_EQ(End().hour, 3);
    EXPECT_EQ(End().minute, 0);
    Apply(MBID_YES);
    EXPECT_EQ(Tz(), "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
}

TEST_F(TimeZonePageTest, WeekKeineMakesTheDayADayOfTheMonth) {
    struct KeineCase {
        USHORT weekSpin, daySpin, dayLabel;
        const char* expected; // the TZ after "~Setzen"
    };
    // In the expected rules a week of 0 stands for "keine", and the day after it is a day of the
    // month: 3,0,25 is the 25th of March. Each case changes one end and expects the other to keep
    // its -1,0.
    const std::array cases{
        KeineCase{StartWeekSpinId, StartDaySpinId, StartDayLabelId,
                  "CET-1CES,3,0,25,7200,10,-1,0,10800,3600"},
        KeineCase{EndWeekSpinId, EndDaySpinId, EndDayLabelId,
                  "CET-1CES,3,-1,0,7200,10,0,25,10800,3600"},
    };
    for (const KeineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "week spin button " << c.weekSpin);
        OpenPage(std::string(CentralEuropeRule));
        // "letzter" spun up once is "keine".
        FocusOn(Control(c.weekSpin));
        PressKey(Control(c.weekSpin), VK_UP);
        EXPECT_EQ(SpinText(page, c.weekSpin), "keine");
        EXPECT_EQ(ControlTextOf(page, c.dayLabel), "Tag");
        // With "keine" the same spin button changes from weekday names to the numbers 1 to 31,
        // which is what lets 25 be typed next.
        EXPECT_EQ(SpinLimits(page, c.daySpin), std::make_pair(LONG{1}, LONG{31}));
        TypeOver(Control(c.daySpin), "25");
        Apply(MBID_YES);
        EXPECT_EQ(Tz(), c.expected);
        // And back to a week: weekday names again.
        FocusOn(Control(c.weekSpin));
        PressKey(Control(c.weekSpin), VK_DOWN);
        EXPECT_EQ(SpinText(page, c.weekSpin), "letzter");
        EXPECT_EQ(ControlTextOf(page, c.dayLabel), "Wochentag");
        // Sunday is day 0 in the rules, so Saturday is the highest weekday, and 25 is cut down to
        // it instead of returning to the earlier Sunday.
        EXPECT_EQ(SpinText(page, c.daySpin), "Samstag") << "day 25 pulled into the weekdays";
        WinDestroyWindow(Notebook());
        SetTz(std::string(CentralEuropeRule));
    }
}

TEST_F(TimeZonePageTest, WithoutTzThePageShowsTheEmptyRule) {
    StoreLong("Sommerzeit", 0);
    OpenPage(std::nullopt);
    EXPECT_EQ(ZoneText(), "");
    // The empty rule has week 0, shown as "keine", and the label of the day follows from that just
    // as it does when the user picks it.
    EXPECT_EQ(SpinText(page, StartWeekSpinId), "keine");
    EXPECT_EQ(ControlTextOf(page, StartDayLabelId), "Tag");
    EXPECT_EQ(SpinValue(page, StartDaySpinId), 0);
    EXPECT_EQ(SpinValue(page, StartMonthSpinId), -1);
    EXPECT_EQ(SpinValue(page, StartHourSpinId), 0);
    EXPECT_EQ(SpinValue(page, ShiftHoursSpinId), 0);
    // A stored 0 means switched on, whether or not there is a rule; a stored -1 opens the page
    // with the box clear.
    EXPECT_TRUE(Checked()) << "the box follows the stored state";
}

TEST_F(TimeZonePageTest, TheCheckBoxGivesTheStateStoredAsSommerzeit) {
    struct StateCase {
        const char* name;
        std::optional<std::string> tz;
        LocalSeconds now;
        bool check;
        LONG expected;
    };
    // The state is -1 when switched off, 0 when switched on in standard time, and the rule's
    // shift, here 3600, in daylight time. Without TZ there is no rule to work from, so a checked
    // box still gives -1.
    const std::array cases{
        StateCase{"off", std::string(CentralEuropeRule), LocalTime(2024, 6, 12, 10, 0, 0), false,
                  -1},
        StateCase{"on in summer", std::string(CentralEuropeRule), LocalTime(2024, 6, 12, 10, 0, 0),
                  true, 3600},
        StateCase{"on in winter", std::string(CentralEuropeRule), LocalTime(2024, 1, 12, 10, 0, 0),
                  true, 0},
        StateCase{"on without TZ", std::nullopt, LocalTime(2024, 6, 12, 10, 0, 0), true, -1},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous round stored; after "on in summer" the 3600 would otherwise
        // open the next page with the box already checked.
        StoreLong("Sommerzeit", -1);
        machine.now = c.now;
        OpenPage(c.tz);
        EXPECT_FALSE(Checked());
        if (c.check) {
            Click(Control(AutomaticSwitchCheckId));
            EXPECT_TRUE(Checked());
        }
        // With the rule unchanged no box may come, so no answer is queued. Without TZ the rule
        // built from the page differs from the environment, and No keeps the environment as it is.
        Apply(c.tz ? std::nullopt : std::optional<ULONG>(MBID_NO)); // no TZ: a question
        EXPECT_EQ(StoredLong("Sommerzeit"), c.expected);
        WinDestroyWindow(Notebook());
    }
}

// On a system whose zone moves local time itself, checking the box tells the user that the
// clock will only follow it, and the state stored is the one that zone shows.
TEST_F(TimeZonePageTest, OnASelfSwitchingSystemCheckingTheBoxSaysTheClockFollowsIt) {
    constexpr const char* note =
        "Dieses System stellt die Uhr selbst auf Sommerzeit und zurück um.\n"
        "Kavoli folgt ihm: Es zeigt die Sommerzeit an, piept bei jeder Umstellung und stellt "
        "die Uhr dabei nicht.";
    struct Case {
        const char* name;
        SystemDaylight system;
        LocalSeconds now;
        LONG expected;
        std::size_t notes;
    };
    // Where the system zone has one fixed offset, the rule in TZ decides again: 12 June lies in
    // its daylight window, hence 3600 and no note. The January and June dates of the other two are
    // chosen against the rule, so a state taken from the rule would fail.
    const std::array cases{
        // The system says daylight time in January: the state follows the system, not the rule.
        Case{"zone in daylight time", SystemDaylight::Daylight, LocalTime(2024, 1, 12, 10, 0, 0),
             3600, 1},
        Case{"zone in standard time", SystemDaylight::Standard, LocalTime(2024, 6, 12, 10, 0, 0), 0,
             1},
        Case{"zone with one offset", SystemDaylight::KeptOffset, LocalTime(2024, 6, 12, 10, 0, 0),
             3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreLong("Sommerzeit", -1);
        machine.systemDaylight = c.system;
        machine.now = c.now;
        // The counts below are per round, so boxes from the round before must go first.
        messageBoxes.clear();
        OpenPage(std::string(CentralEuropeRule));
        Click(Control(AutomaticSwitchCheckId));
        ASSERT_TRUE(Checked());
        ASSERT_EQ(messageBoxes.size(), c.notes);
        if (c.notes > 0) {
            EXPECT_EQ(messageBoxes[0].text, note);
            EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
            EXPECT_EQ(messageBoxes[0].style, MB_OK | MB_INFORMATION | MB_MOVEABLE);
        }
        Click(Control(AutomaticSwitchCheckId)); // unchecking says nothing
        EXPECT_EQ(messageBoxes.size(), c.notes);
        // Checked once more because Apply stores -1 for a clear box. Boxes brought up by this
        // click are not counted.
        Click(Control(AutomaticSwitchCheckId));
        Apply();
        EXPECT_EQ(StoredLong("Sommerzeit"), c.expected);
        EXPECT_TRUE(machine.clockSettings.empty()) << "no tick, no setting";
        WinDestroyWindow(Notebook());
    }
}

TEST_F(TimeZonePageTest, ABuiltInZoneOrATypedOneChangesOnlyTheZoneText) {
    OpenPage(std::string(CentralEuropeRule));
    const HWND combo = Control(ZoneTextComboId);
    // Selects by position in the built-in list, counted from 0.
    WinSendMsg(combo, LM_SELECTITEM, MPFROMSHORT(8), MPFROMLONG(TRUE)); // "PST8PDT"
    DispatchPending();
    EXPECT_EQ(ZoneText(), "PST8PDT");
    EXPECT_EQ(Start(), (RuleEndShown{"letzter", "Sonntag", "März", 2, 0}));
    EXPECT_EQ(End(), (RuleEndShown{"letzter", "Sonntag", "Oktober", 3, 0}));
    Apply(MBID_YES);
    // Only the zone text is exchanged; months, weeks, days, times and shift stay those of the rule
    // the page was opened with. The offset is taken as selected, without the padding seen when TZ
    // is read.
    EXPECT_EQ(Tz(), "PST8PDT,3,-1,0,7200,10,-1,0,10800,3600");

    TypeOver(combo, "MEZ-1MES");
    Apply(MBID_YES);
    EXPECT_EQ(Tz(), "MEZ-1MES,3,-1,0,7200,10,-1,0,10800,3600");
    // The second update replaces the line written by the first, so there is one SET TZ line and
    // not two.
    EXPECT_EQ(ReadBootFile("config.sys"),
              "REM Kavoli\r\nFILES=20\r\nSET TZ=MEZ-1MES,3,-1,0,7200,10,-1,0,10800,3600");
}

TEST_F(TimeZonePageTest, AZoneTextWithControlCharactersIsRefusedAndNothingChanges) {
    struct RefusalCase {
        const char* name;
        std::string tz;     // the TZ the page opens with
        std::string pasted; // the text pasted over the zone text ("" : none)
    };
    const std::array cases{
        RefusalCase{"a pasted line break", std::string(CentralEuropeRule), "CET-1CES\nSET X=1"},
        RefusalCase{"a pasted tab", std::string(CentralEuropeRule), "CET-1\tCES"},
        RefusalCase{"a control character from TZ", "C\x01T-1CES,3,-1,0,7200,10,-1,0,10800,3600",
                    ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        messageBoxes.clear();
        OpenPage(c.tz);
        const HWND combo = Control(ZoneTextComboId);
        if (!c.pasted.empty()) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(c.pasted));
            FocusOn(combo);
            // Ctrl+A selects the present text so that Ctrl+V replaces it. The clipboard is used
            // here because a line break or tab pressed as a key may act on the dialog instead of
            // entering the text.
            InjectKey(combo, 0, 'a', KC_CTRL, false);
            InjectKey(combo, 0, 'a', KC_CTRL, true);
            InjectKey(combo, 0, 'v', KC_CTRL, false);
            InjectKey(combo, 0, 'v', KC_CTRL, true);
            DispatchPending();
            // Shows that the field itself lets the character through, so the refusal below comes
            // from "~Setzen".
            ASSERT_EQ(ZoneText(), c.pasted) << "pasted as it is";
        }
        Apply();
        ASSERT_EQ(messageBoxes.size(), 1u) << "no question, only the refusal";
        EXPECT_EQ(messageBoxes[0].text, refusal);
        EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
        EXPECT_EQ(messageBoxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
        // The zone text is checked before anything is stored, so even the state of the check box
        // is not written.
        EXPECT_EQ(StoredLong("Sommerzeit"), std::nullopt) << "no key written";
        ExpectRulesUntouched(c.tz);
        WinDestroyWindow(Notebook());
    }
}

} // namespace
