// The page "Datum & Zeit": the system date and time in six spin buttons that run on once a second
// with carries while the field being edited stands still, day limits by month and leap year, and
// "~Setzen" setting the system clock to exactly what is shown, or saying why it could not.
#include "dialogs/SettingsPages.h"
#include "resources/Kavoli_Dlg.h"
#include "tests/dialogs/notebook/NotebookTestSupport.h"

#include <array>
#include <string>

namespace {

struct ShownTime {
    LONG hours, minutes, seconds;
    bool operator==(const ShownTime&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownTime& time) {
    return out << time.hours << ':' << time.minutes << ':' << time.seconds;
}

class DateTimePageTest : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        machine.now = LocalTime(2024, 6, 12, 10, 15, 30);
        OpenNotebook(TabbedNotebookDialogId);
        page = PageWindow(DateTimePageDialogId);
        ASSERT_NE(page, 0u);
    }

    void Show(USHORT spinId, LONG value) {
        WinSendDlgItemMsg(page, spinId, SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0);
    }
    void ShowTime(ShownTime time) {
        Show(TimeHoursSpinId, time.hours);
        Show(TimeMinutesSpinId, time.minutes);
        Show(TimeSecondsSpinId, time.seconds);
    }
    void ShowDate(LONG day, LONG month, LONG year) {
        Show(DateDaySpinId, day);
        Show(DateMonthSpinId, month);
        Show(DateYearSpinId, year);
    }
    ShownTime Time() const {
        return {SpinValue(page, TimeHoursSpinId), SpinValue(page, TimeMinutesSpinId),
                SpinValue(page, TimeSecondsSpinId)};
    }
    HWND Spin(USHORT spinId) const { return WinWindowFromID(page, spinId); }

    HWND page = 0;
};

TEST_F(DateTimePageTest, ShowsTheSystemDateAndTimeWithinTheirLimits) {
    StopPageTimer(page);
    struct Field {
        USHORT spinId;
        LONG value, lower, upper;
    };
    const std::array fields{
        Field{TimeHoursSpinId, 10, 0, 23},   Field{TimeMinutesSpinId, 15, 0, 59},
        Field{TimeSecondsSpinId, 30, 0, 59}, Field{DateDaySpinId, 12, 1, 31},
        Field{DateMonthSpinId, 6, 1, 12},    Field{DateYearSpinId, 2024, 1, 9999}};
    for (const Field& field : fields) {
        SCOPED_TRACE(testing::Message() << "spin button " << field.spinId);
        EXPECT_EQ(SpinValue(page, field.spinId), field.value);
        EXPECT_EQ(SpinLimits(page, field.spinId), std::make_pair(field.lower, field.upper));
    }
    EXPECT_EQ(ControlTextOf(page, TimeGroupBoxId), "Uhrzeit");
    EXPECT_EQ(ControlTextOf(page, DateGroupBoxId), "Datum");
}

TEST_F(DateTimePageTest, TheShownTimeRunsOnWithCarriesWhileTheEditedFieldStandsStill) {
    StopPageTimer(page);
    struct RunCase {
        const char* name;
        USHORT focused; // 0: none of the six
        ShownTime start;
        int ticks;
        ShownTime expected;
    };
    const std::array cases{
        RunCase{"seconds", 0, {10, 15, 30}, 3, {10, 15, 33}},
        RunCase{"carry into the hour", 0, {10, 59, 58}, 2, {11, 0, 0}},
        RunCase{"midnight", 0, {23, 59, 59}, 1, {0, 0, 0}},
        RunCase{"seconds edited: nothing runs", TimeSecondsSpinId, {10, 15, 59}, 2, {10, 15, 59}},
        RunCase{"minutes edited: the seconds wrap alone",
                TimeMinutesSpinId,
                {10, 59, 59},
                2,
                {10, 59, 1}},
        RunCase{
            "hours edited: seconds and minutes run", TimeHoursSpinId, {23, 59, 59}, 1, {23, 0, 0}},
        RunCase{"a date field edited", DateDaySpinId, {23, 59, 59}, 1, {0, 0, 0}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDate(31, 12, 2024);
        ShowTime(c.start);
        FocusOn(c.focused != 0 ? Spin(c.focused) : NotebookControl());
        PageTick(page, c.ticks);
        EXPECT_EQ(Time(), c.expected);
        EXPECT_EQ(SpinValue(page, DateDaySpinId), 31) << "the date never advances";
        EXPECT_EQ(SpinValue(page, DateMonthSpinId), 12);
        EXPECT_EQ(SpinValue(page, DateYearSpinId), 2024);
    }
    // Leaving the field lets it run again.
    ShowTime({10, 15, 59});
    FocusOn(Spin(TimeSecondsSpinId));
    PageTick(page);
    FocusOn(NotebookControl());
    PageTick(page);
    EXPECT_EQ(Time(), (ShownTime{10, 16, 0}));
}

TEST_F(DateTimePageTest, TheDayLimitsFollowMonthAndLeapYear) {
    StopPageTimer(page);
    struct LimitCase {
        LONG monthBefore; // spun up once to the month of the case
        LONG year;
        LONG lastDay;
    };
    const std::array cases{LimitCase{1, 2024, 29},  LimitCase{1, 2023, 28}, LimitCase{1, 2000, 29},
                           LimitCase{1, 1900, 28},  LimitCase{3, 2023, 30}, LimitCase{4, 2023, 31},
                           LimitCase{10, 2023, 30}, LimitCase{11, 2023, 31}};
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.monthBefore + 1 << " of " << c.year);
        ShowDate(15, c.monthBefore, c.year);
        FocusOn(Spin(DateMonthSpinId));
        PressKey(Spin(DateMonthSpinId), VK_UP);
        EXPECT_EQ(SpinValue(page, DateMonthSpinId), c.monthBefore + 1);
        EXPECT_EQ(SpinLimits(page, DateDaySpinId), std::make_pair(LONG{1}, c.lastDay));
    }
    // Typing the year follows too: February of 2023 after 2024.
    ShowDate(15, 1, 2024);
    FocusOn(Spin(DateMonthSpinId));
    PressKey(Spin(DateMonthSpinId), VK_UP);
    TypeOver(Spin(DateYearSpinId), "2023");
    EXPECT_EQ(SpinLimits(page, DateDaySpinId), std::make_pair(LONG{1}, LONG{28}));
    // A day beyond the new month's end is pulled into it, and that is what is set.
    ShowDate(31, 3, 2023);
    FocusOn(Spin(DateMonthSpinId));
    PressKey(Spin(DateMonthSpinId), VK_UP);
    EXPECT_EQ(SpinValue(page, DateDaySpinId), 30);
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(machine.clockSettings[0].day, 30);
    EXPECT_EQ(machine.clockSettings[0].month, 4);
}

TEST_F(DateTimePageTest, SetzenSetsExactlyTheShownValues) {
    StopPageTimer(page);
    ShowTime({12, 0, 0});
    ShowDate(1, 1, 2000);
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    const DATETIME& set = machine.clockSettings[0];
    EXPECT_EQ(DescribeDateTime(set), "2000-01-01 12:00:00 (weekday 6)");
    EXPECT_EQ(set.hundredths, 0);
    EXPECT_TRUE(messageBoxes.empty());
    EXPECT_EQ(Time(), (ShownTime{12, 0, 0})) << "the page runs on from the values set";

    // Typed values are set; a typed text outside the limits stays while it is typed and gives way
    // to the last valid value ("6", typed on the way) before anything is set.
    TypeOver(Spin(TimeHoursSpinId), "7");
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(machine.clockSettings.size(), 2u);
    EXPECT_EQ(machine.clockSettings[1].hours, 7);
    TypeOver(Spin(TimeMinutesSpinId), "60");
    EXPECT_EQ(SpinText(page, TimeMinutesSpinId), "60");
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(machine.clockSettings.size(), 3u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[2]), "2000-01-01 07:06:00 (weekday 6)");
    EXPECT_EQ(SpinText(page, TimeMinutesSpinId), "6");
}

TEST_F(DateTimePageTest, ARefusedSettingIsToldInAMessageBox) {
    StopPageTimer(page);
    machine.refuseClockSetting = true;
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text,
              "Datum und Uhrzeit konnten nicht gesetzt werden. Zum Stellen der Uhr fehlt das "
              "Recht (CAP_SYS_TIME oder eine Freigabe durch systemd-timedated), oder die "
              "automatische Zeitsynchronisierung ist eingeschaltet.");
    EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
    EXPECT_EQ(messageBoxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_EQ(Time(), (ShownTime{10, 15, 30})) << "the page keeps its values";
}

TEST_F(DateTimePageTest, TimeSynchronisationRefusesTheSettingAndSaysSo) {
    StopPageTimer(page);
    machine.timeSynchronised = true;
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text,
              "Datum und Uhrzeit wurden nicht gesetzt, weil die automatische "
              "Zeitsynchronisierung (NTP) eingeschaltet ist: Solange sie die Uhr stellt, stellt "
              "Kavoli sie nicht.");
    EXPECT_EQ(messageBoxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_EQ(machine.now, LocalTime(2024, 6, 12, 10, 15, 30)) << "the clock was not set";
}

// The authorisation takes a while: the page and the clock run on, a second "~Setzen" asks
// nothing more, and the answer is taken when it comes.
TEST_F(DateTimePageTest, WhileTheSettingWaitsThePageRunsOnAndAsksNothingMore) {
    StopPageTimer(page);
    machine.holdClockAnswers = true;
    ShowTime({12, 0, 0});
    ShowDate(1, 1, 2000);
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(HeldClockSettings(), 1u);
    PageTick(page, 5);
    EXPECT_EQ(Time(), (ShownTime{12, 0, 5}));
    ClickButton(NotebookApplyButtonId);
    EXPECT_EQ(HeldClockSettings(), 1u) << "no second request";
    EXPECT_EQ(machine.clockSettings.size(), 1u);

    AnswerClockSetting(false);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].caption, "Kavoli");
    EXPECT_NE(messageBoxes[0].text.find("nicht gesetzt"), std::string::npos);

    // After the answer "~Setzen" asks again; this time the answer comes after the notebook closed.
    ClickButton(NotebookApplyButtonId);
    ASSERT_EQ(HeldClockSettings(), 1u);
    WinDestroyWindow(Notebook());
    AnswerClockSetting(false);
    EXPECT_EQ(messageBoxes.size(), 2u) << "told without the page";
}

TEST_F(DateTimePageTest, ClosingThePageStopsItsTimer) {
    EXPECT_EQ(WinSendMsg(page, WM_CLOSE, 0, 0), 0u);
    EXPECT_EQ(WinStopTimer(hab, page, DateTimePageTimerId), FALSE);
    EXPECT_NE(WinIsWindow(hab, page), FALSE) << "the page never closes itself";
    // Every command but 1 is swallowed.
    EXPECT_EQ(WinSendMsg(page, WM_COMMAND, MPFROMSHORT(DID_CANCEL), 0), 0u);
    DispatchPending();
    EXPECT_NE(WinIsWindow(hab, page), FALSE);
    EXPECT_TRUE(machine.clockSettings.empty());
}

// Each page holds its own timer: a second page of the kind, made and destroyed, leaves the first
// one's timer to the first one's closing.
TEST_F(DateTimePageTest, ASecondPageOfTheKindLeavesTheFirstOnesTimerAlone) {
    const HWND second =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, TimeDate, 0, DateTimePageDialogId, nullptr);
    ASSERT_NE(second, 0u);
    WinDestroyWindow(second);
    EXPECT_EQ(WinSendMsg(page, WM_CLOSE, 0, 0), 0u);
    EXPECT_EQ(WinStopTimer(hab, page, DateTimePageTimerId), FALSE) << "stopped by its closing";
}

} // namespace
