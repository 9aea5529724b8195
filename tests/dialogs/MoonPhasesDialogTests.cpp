// The moon-phases dialog 600: its place, the five rows on 23 December 2003 and 3 December 2024,
// "~Weiter", reopening, what closes it and what does not, and the pictures it frees.
#include "dialogs/MoonPhasesDialog.h"
#include "platform/pm/PmGpi.h"
#include "resources/Kavoli_Dlg.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <array>
#include <string>

namespace {

// What one row of the dialog shows. A bitmapId of 0 means that no known picture was found in the
// static, so a missing picture fails the comparison just as a wrong one does.
struct MoonRow {
    std::string dateLine;
    ULONG bitmapId;
};

using MoonRows = std::array<MoonRow, MoonRowCount>;

// The ids run in the order in which the phases follow one another, with newMoon coming again after
// lastQuarter; the expected tables step through them in this cycle.
constexpr ULONG newMoon = 601;
constexpr ULONG firstQuarter = 602;
constexpr ULONG fullMoon = 603;
constexpr ULONG lastQuarter = 604;

class MoonPhasesTest : public DialogTest {
protected:
    // Sets the fake clock before loading, because the rows are worked out from the system date.
    // Callers assert that the result is not 0 before they read any control.
    HWND OpenOn(int year, unsigned month, unsigned day) {
        machine.now = LocalTime(year, month, day, 21, 30, 15);
        return LoadDialog(MoonPhasesDialogId, DialogMondphasen);
    }

    // Reads the rows through consecutive control ids: row 0 uses FirstMoonDateId and
    // FirstMoonPictureId, row 4 the same ids plus 4. The dialog template has to keep both runs
    // unbroken.
    MoonRows Rows(HWND dialog) {
        MoonRows rows;
        for (USHORT row = 0; row < MoonRowCount; ++row) {
            rows[row] = {ControlTextOf(dialog, static_cast<USHORT>(FirstMoonDateId + row)),
                         ShownBitmapId(dialog, static_cast<USHORT>(FirstMoonPictureId + row))};
        }
        return rows;
    }

    // Reads all rows before comparing and uses EXPECT, so one run reports every wrong row. The
    // trace counts rows from 1.
    void ExpectRows(HWND dialog, const MoonRows& expected) {
        const MoonRows shown = Rows(dialog);
        for (std::size_t row = 0; row < expected.size(); ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row + 1);
            EXPECT_EQ(shown[row].dateLine, expected[row].dateLine);
            EXPECT_EQ(shown[row].bitmapId, expected[row].bitmapId);
        }
    }

    // Posts the command a push button would post and dispatches it, so the dialog has already
    // reacted when this returns.
    void PressButton(HWND dialog, USHORT buttonId) {
        WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(buttonId),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        DispatchPending();
    }

    // Collects the handles the statics hold at this moment. They are plain copies that keep
    // nothing alive, which lets a test ask later whether a bitmap still exists.
    static std::array<HBITMAP, MoonRowCount> ShownHandles(HWND dialog) {
        std::array<HBITMAP, MoonRowCount> handles{};
        for (USHORT row = 0; row < MoonRowCount; ++row) {
            handles[row] =
                WinSendDlgItemMsg(dialog, FirstMoonPictureId + row, SM_QUERYHANDLE, 0, 0);
        }
        return handles;
    }
};

const MoonRows december2003 = {{
    {"Dienstag, 23. Dez 2003", newMoon}, // the day of opening is itself a phase day
    {"Dienstag, 30. Dez 2003", firstQuarter},
    {"Mittwoch, 07. Jan 2004", fullMoon},
    {"Donnerstag, 15. Jan 2004", lastQuarter},
    {"Mittwoch, 21. Jan 2004", newMoon},
}};

// Five rows over a cycle of four phases shift the start by one with each page: the first page ends
// with the new moon of 21 January, so this one begins with a first quarter.
const MoonRows afterDecember2003 = {{
    {"Donnerstag, 29. Jan 2004", firstQuarter},
    {"Freitag, 06. Feb 2004", fullMoon},
    {"Freitag, 13. Feb 2004", lastQuarter},
    {"Freitag, 20. Feb 2004", newMoon},
    {"Samstag, 28. Feb 2004", firstQuarter},
}};

TEST_F(MoonPhasesTest, LowerLeftCornerAtTheScreensCentreWithTheTemplatesSize) {
    // Odd sizes fix the rounding: 1025 / 2 gives 512 and 769 / 2 gives 384, the remainder being
    // dropped.
    systemValues[SV_CXSCREEN] = 1025;
    systemValues[SV_CYSCREEN] = 769;
    const HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    SWP position;
    WinQueryWindowPos(dialog, &position);
    EXPECT_EQ(position.x, 512);
    EXPECT_EQ(position.y, 384);
    const DialogTemplate* dialogTemplate = FindDialogResource(MoonPhasesDialogId);
    ASSERT_NE(dialogTemplate, nullptr);
    EXPECT_EQ(position.cx, dialogTemplate->frame.cx);
    EXPECT_EQ(position.cy, dialogTemplate->frame.cy);
    EXPECT_NE(WinIsWindowVisible(dialog), FALSE);
    EXPECT_EQ(WindowTextOf(dialog), "Die nächsten Mondphasen");
}

TEST_F(MoonPhasesTest, OpenedOn23December2003) {
    const HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    ExpectRows(dialog, december2003);
}

// 3 December is not a phase day, so the first row is a later date, and the fifth row lies beyond
// the end of the year.
TEST_F(MoonPhasesTest, OpenedOn3December2024TheSearchGoesOnIntoTheNextYear) {
    const HWND dialog = OpenOn(2024, 12, 3);
    ASSERT_NE(dialog, 0u);
    ExpectRows(dialog, {{
                           {"Sonntag, 08. Dez 2024", firstQuarter},
                           {"Sonntag, 15. Dez 2024", fullMoon},
                           {"Sonntag, 22. Dez 2024", lastQuarter},
                           {"Montag, 30. Dez 2024", newMoon},
                           {"Montag, 06. Jan 2025", firstQuarter},
                       }});
}

TEST_F(MoonPhasesTest, NextShowsTheFivePhasesThatFollowWithoutGapOrRepeat) {
    const HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    PressButton(dialog, MoonNextButtonId);
    ExpectRows(dialog, afterDecember2003);
    PressButton(dialog, MoonNextButtonId);
    EXPECT_EQ(ControlTextOf(dialog, FirstMoonDateId), "Samstag, 06. Mär 2004")
        << "the full moon after 28 February";
    EXPECT_NE(WinIsWindowVisible(dialog), FALSE);
}

TEST_F(MoonPhasesTest, ReopeningStartsAgainFromTheSystemDate) {
    HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    PressButton(dialog, MoonNextButtonId);
    PressButton(dialog, MoonCloseButtonId);
    // The close button has dismissed the dialog but not destroyed it, so WinProcessDlg returns at
    // once with the result, and the test destroys the window itself.
    EXPECT_EQ(WinProcessDlg(dialog), 2u);
    WinDestroyWindow(dialog);

    // The clock still stands at 23 December, so a position kept from the earlier "~Weiter" would
    // show up here as later rows.
    dialog = LoadDialog(MoonPhasesDialogId, DialogMondphasen);
    ExpectRows(dialog, december2003);
    WinDestroyWindow(dialog);

    dialog = OpenOn(2004, 1, 22); // the day after a new moon
    EXPECT_EQ(ControlTextOf(dialog, FirstMoonDateId), "Donnerstag, 29. Jan 2004");
}

// A message that must leave the dialog open, with the result its procedure has to return.
struct StayCase {
    const char* what;
    ULONG msg;
    MPARAM mp1;
    MRESULT result;
};

TEST_F(MoonPhasesTest, OnlyTheCloseButtonEndsIt) {
    const StayCase stays[] = {
        {"WM_CLOSE (the title bar's close button)", WM_CLOSE, 0, 0},
        {"help request", WM_HELP, MPFROMSHORT(FirstMoonPictureId), 1},
        {"another command", WM_COMMAND, MPFROMSHORT(DID_OK + 98), 0},
    };
    const HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    for (const StayCase& message : stays) {
        SCOPED_TRACE(message.what);
        EXPECT_EQ(WinSendMsg(dialog, message.msg, message.mp1, 0), message.result);
        // Anything the message caused to be posted is handled before the dialog is checked, so a
        // delayed closing would be noticed too.
        DispatchPending();
        EXPECT_NE(WinIsWindowVisible(dialog), FALSE);
    }
    ExpectRows(dialog, december2003);

    InjectKey(WinWindowFromID(dialog, MoonNextButtonId), VK_ESC, 0, 0, false);
    DispatchPending();
    EXPECT_EQ(WinIsWindowVisible(dialog), FALSE) << "Esc is the dialog's cancel: ~Beenden";
    EXPECT_EQ(WinProcessDlg(dialog), 2u);
}

// GpiDeleteBitmap serves as the probe: it returns FALSE for a handle that no longer names a
// bitmap. If it succeeded, the dialog would have left that bitmap behind.
TEST_F(MoonPhasesTest, PicturesLiveAsLongAsTheirStaticsShowThem) {
    const HWND dialog = OpenOn(2003, 12, 23);
    ASSERT_NE(dialog, 0u);
    const auto first = ShownHandles(dialog);
    PressButton(dialog, MoonNextButtonId);
    const auto second = ShownHandles(dialog);
    for (std::size_t row = 0; row < first.size(); ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row + 1);
        EXPECT_NE(second[row], 0u);
        EXPECT_NE(second[row], first[row]);
        EXPECT_EQ(GpiDeleteBitmap(first[row]), FALSE) << "freed when replaced";
    }
    WinDestroyWindow(dialog);
    for (const HBITMAP handle : second) {
        EXPECT_EQ(GpiDeleteBitmap(handle), FALSE) << "freed with the dialog";
    }
}

} // namespace
