// The settings notebook: its two looks by the system version, the six pages in order, "~Setzen"
// applying only the page on top before the clock reloads, "~Beenden", and the help button.
#include "dialogs/SettingsPages.h"
#include "help/ClockHelp.h"
#include "platform/pmhelp/PmHelp.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "tests/dialogs/notebook/NotebookTestSupport.h"
#include "tests/shell/ClockMessageTables.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A page as the notebook presents it: the text on its tab and the id of the dialog it was made
// from. The comparison lets whole page lists be checked at once, order included.
struct PageShown {
    std::string tabText;
    ULONG dialogId = 0;
    bool operator==(const PageShown&) const = default;
};

// Lets the test framework print a page readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const PageShown& page) {
    return out << '"' << page.tabText << "\" " << page.dialogId;
}

// The order matters: it is the order of the tabs, and the first entry is the page on top when the
// notebook opens.
const std::vector<PageShown> allPages = {{"Datum & Zeit", DateTimePageDialogId},
                                         {"Zeitzone", TimeZonePageDialogId},
                                         {"Anzeige", DisplayPageDialogId},
                                         {"Feiertage", HolidaysPageDialogId},
                                         {"Schrift & Farbe", FontColourPageDialogId},
                                         {"Position", PositionPageDialogId}};

constexpr std::array<ULONG, 2> bothLooks = {SpiralNotebookDialogId, TabbedNotebookDialogId};

// "~Setzen": the button posts its command to the notebook dialog, which has the page on top apply
// itself and only then tells the clock, which reloads (and lays out twice, as every reload does).
constexpr ExpectedMessage setzenPressed[] = {
    Posted("dialog", WM_COMMAND)
        .Mp1(NotebookApplyButtonId)
        .Mp2(MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE)),
    Sent("notebook", BKM_QUERYPAGEID).Mp2(MPFROM2SHORT(BKA_TOP, 0)),
    Sent("notebook", BKM_QUERYPAGEWINDOWHWND),
    Sent("page on top", WM_COMMAND).Mp1(PageApplyCommandId),
};
// Joins the button's own messages with those of a clock reload. The table names windows by role,
// so it serves whichever page is on top.
constexpr auto setzen = Rows(setzenPressed, clockReload);

class SettingsNotebookTest : public NotebookTest {
protected:
    // Walks the notebook from its first page to its last and collects tab text and dialog id, so a
    // missing, additional or misplaced page changes the list.
    std::vector<PageShown> Pages() const {
        std::vector<PageShown> pages;
        const HWND book = NotebookControl();
        for (auto pageId =
                 LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
             pageId != 0; pageId = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(pageId),
                                                         MPFROM2SHORT(BKA_NEXT, 0)))) {
            std::array<char, 64> tab{};
            // BOOKTEXT carries a pointer to the buffer and its size; the notebook writes the tab
            // text into the local array, which has to outlive the call.
            BOOKTEXT text{tab.data(), static_cast<ULONG>(tab.size())};
            WinSendMsg(book, BKM_QUERYTABTEXT, MPFROMLONG(pageId), MPFROMP(&text));
            const HWND page =
                HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pageId), 0));
            pages.push_back({tab.data(), WinQueryWindowUShort(page, QWS_ID)});
        }
        return pages;
    }

    // The windows of "~Setzen" by their roles in its table.
    WindowRoles SetzenRoles(HWND topPage) const {
        // The page on top is passed in because the same message table is checked once with the
        // date page and once with the time-zone page.
        return {{"dialog", Notebook()},
                {"notebook", NotebookControl()},
                {"page on top", topPage},
                {"frame", Frame()},
                {"text window", Text()}};
    }

    // Opens the notebook through the clock's menu command, as the user does, and runs act inside
    // its modal loop; returns the id of the dialog that ran.
    ULONG RunNotebookFromMenu(const std::function<void(HWND dialog)>& act) {
        ULONG openedId = 0;
        HWND opened = 0;
        // The callback refers to local variables and to act, so it has to be taken out again
        // before this method returns. It runs as the modal loop starts, which is why act posts its
        // commands: the loop then picks them up in order.
        CurrentPmSeam().modalLoopStarted = [&](HWND dialog) {
            opened = dialog;
            openedId = WinQueryWindowUShort(dialog, QWS_ID);
            act(dialog);
        };
        // Posted with CMDSRC_MENU, as a choice from the clock's menu would be, so the clock's own
        // command handling picks the dialog and opens it.
        WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(MenuSettingsId),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        DispatchPending(); // returns when the command, and with it the modal loop, has ended
        CurrentPmSeam().modalLoopStarted = nullptr;
        // Without a modal dialog both ids would stay 0, and this check fails rather than letting
        // the test go on unnoticed.
        EXPECT_NE(opened, 0u) << "the command ran a modal dialog";
        EXPECT_EQ(WinIsWindow(hab, opened), FALSE) << "closed and destroyed";
        return openedId;
    }
};

TEST_F(SettingsNotebookTest, BothLooksHoldTheSixPagesInOrderOnTheirPageArea) {
    SetTz(std::string(CentralEuropeRule));
    for (const ULONG look : bothLooks) {
        SCOPED_TRACE(testing::Message() << "notebook " << look);
        const HWND dialog = OpenNotebook(look);
        EXPECT_EQ(Pages(), allPages);
        EXPECT_EQ(TopPageDialogId(), DateTimePageDialogId);
        RECTL area;
        WinSendMsg(NotebookControl(), BKM_QUERYPAGERECT, MPFROMP(&area), 0);
        // Every page template is laid out for the page area; the notebook gives it in full.
        EXPECT_GE(area.xRight - area.xLeft, SettingsPageWidth);
        // Up to 8 units more than the template's size are accepted in each direction, but nothing
        // less, since a smaller area would cut off controls.
        EXPECT_LE(area.xRight - area.xLeft, SettingsPageWidth + 8);
        EXPECT_GE(area.yTop - area.yBottom, SettingsPageHeight);
        EXPECT_LE(area.yTop - area.yBottom, SettingsPageHeight + 8);
        for (const PageShown& shown : allPages) {
            const HWND page = PageWindow(shown.dialogId);
            // Parent and owner are both checked, as the parent decides clipping and position and
            // the owner receives the notifications.
            EXPECT_EQ(WinQueryWindow(page, QW_PARENT), NotebookControl()) << shown;
            EXPECT_EQ(WinQueryWindow(page, QW_OWNER), NotebookControl()) << shown;
            // Of the six pages, just the date-and-time page may be visible after opening; the
            // others exist already but stay hidden.
            EXPECT_EQ(WinIsWindowVisible(page) != FALSE, shown.dialogId == DateTimePageDialogId)
                << shown;
        }
        // The fixture remembers one notebook at a time, so this one has to go before the next look
        // is opened.
        WinDestroyWindow(dialog);
    }
}

TEST_F(SettingsNotebookTest, APageWithoutItsTemplateIsLeftOutAndTheOthersStay) {
    ProgramResources resources = BuildProgramResources();
    std::erase_if(resources.dialogs,
                  [](const DialogTemplate& dialog) { return dialog.id == TimeZonePageDialogId; });
    // Registering the reduced set has to come before the notebook opens, because the page dialogs
    // are loaded from the registered resources at that moment.
    RegisterProgramResources(resources);
    OpenNotebook(TabbedNotebookDialogId);
    std::vector<PageShown> expected = allPages;
    // Removing the entry keeps the order of the rest, so the test also shows that the later pages
    // move up without a gap.
    std::erase(expected, PageShown{"Zeitzone", TimeZonePageDialogId});
    EXPECT_EQ(Pages(), expected);
}

// Two probe handles enclose the life of a notebook. Every handle numbered between them must have
// been closed by the time the notebook is destroyed.
TEST_F(SettingsNotebookTest, DestroyingTheNotebookReleasesTheProfilesOfItsPages) {
    // Only the two pages that hold a profile while they exist besides the notebook itself.
    ProgramResources resources = BuildProgramResources();
    // With these four templates gone, the notebook is left with the date-and-time page and the
    // time-zone page.
    std::erase_if(resources.dialogs, [](const DialogTemplate& dialog) {
        return dialog.id == DisplayPageDialogId || dialog.id == HolidaysPageDialogId ||
               dialog.id == FontColourPageDialogId || dialog.id == PositionPageDialogId;
    });
    RegisterProgramResources(resources);
    // Handles are numbered upwards: those opened between the two probes belong to the pages.
    const HINI before = PrfOpenProfile(0, ProfilePath().c_str());
    PrfCloseProfile(before);
    WinDestroyWindow(OpenNotebook(TabbedNotebookDialogId));
    const HINI after = PrfOpenProfile(0, ProfilePath().c_str());
    PrfCloseProfile(after);
    // If the first probe is 5 and two opens take 6 and 7, the second probe is 8 and the difference
    // 3. A smaller difference would leave the loop below with too few handles to check.
    EXPECT_GE(after - before, 3u) << "each page opened the profile";
    for (HINI handle = before + 1; handle < after; ++handle) {
        ULONG size = 0;
        // Querying through a closed handle fails, so a success here means that the profile was
        // left open.
        EXPECT_FALSE(PrfQueryProfileSize(handle, "Einstellung", nullptr, &size))
            << "handle " << handle << " still open";
    }
}

TEST_F(SettingsNotebookTest, SetzenAppliesOnlyThePageOnTopAndThenTheClockReloads) {
    SetTz(std::string(CentralEuropeRule));
    // The stored 3600 differs from the -1 that switching the automatic off writes, so the value
    // tells whether the time-zone page has been applied.
    StoreLong("Sommerzeit", 3600);
    machine.now = LocalTime(2024, 6, 12, 10, 15, 30);
    OpenNotebook(TabbedNotebookDialogId);
    const HWND zonePage = PageWindow(TimeZonePageDialogId);
    const HWND datePage = PageWindow(DateTimePageDialogId);
    // Without this the page's own tick could move the seconds between the edit and "~Setzen", and
    // 08:00:00 would no longer be exact.
    StopPageTimer(datePage);

    // Edits on both pages: the automatic switching off, the time 08:00:00.
    TurnTo(TimeZonePageDialogId);
    // The click needs a visible control, so the page is turned to first. The edit then stays
    // pending while the other page is on top.
    Click(WinWindowFromID(zonePage, AutomaticSwitchCheckId));
    TurnTo(DateTimePageDialogId);
    WinSendDlgItemMsg(datePage, TimeHoursSpinId, SPBM_SETCURRENTVALUE, MPFROMLONG(8), 0);
    WinSendDlgItemMsg(datePage, TimeMinutesSpinId, SPBM_SETCURRENTVALUE, MPFROMLONG(0), 0);
    WinSendDlgItemMsg(datePage, TimeSecondsSpinId, SPBM_SETCURRENTVALUE, MPFROMLONG(0), 0);

    // Created after the edits, so that page turning and typing do not appear among the messages
    // compared with the table.
    MessageSpy clockMessages;
    ClickButton(NotebookApplyButtonId); // with "Datum & Zeit" on top
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(DescribeDateTime(machine.clockSettings[0]), "2024-06-12 08:00:00 (weekday 3)");
    EXPECT_EQ(StoredLong("Sommerzeit"), 3600) << "the time-zone page was not applied";
    EXPECT_TRUE(MessagesMatch(setzen, clockMessages.Messages(), SetzenRoles(datePage)));
    // The time-zone page's pending edit must not reach the running clock either, so its state
    // keeps the stored 3600.
    EXPECT_EQ(CurrentClockState().dstState, 3600);

    TurnTo(TimeZonePageDialogId);
    // Cleared after the turn to the other page and before the click, so the second comparison
    // again sees nothing but "~Setzen".
    clockMessages.Clear();
    ClickButton(NotebookApplyButtonId);
    EXPECT_EQ(machine.clockSettings.size(), 1u) << "the date-and-time page was not applied";
    EXPECT_EQ(StoredLong("Sommerzeit"), -1);
    EXPECT_TRUE(messageBoxes.empty()) << "the rule is the one in force";
    EXPECT_TRUE(MessagesMatch(setzen, clockMessages.Messages(), SetzenRoles(zonePage)));
    EXPECT_EQ(CurrentClockState().dstState, -1) << "the clock reloaded what the page wrote";
}

TEST_F(SettingsNotebookTest, TheSystemVersionChoosesTheLook) {
    struct VersionCase {
        const char* version;
        ULONG dialogId;
    };
    // The change of look lies at 20.40: 20.30 still gets the spiral notebook, while 20.40 itself
    // and 20.45 get the tabbed one.
    const std::array cases{VersionCase{"20.30", SpiralNotebookDialogId},
                           VersionCase{"20.40", TabbedNotebookDialogId},
                           VersionCase{"20.45", TabbedNotebookDialogId}};
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        // Set before the menu command is posted, because the version decides which dialog that
        // command opens.
        const ScopedEnvironmentVariable version("KAVOLI_OS_VERSION", std::string(c.version));
        MessageSpy clockMessages(Text());
        // Both commands wait in the queue in this order, so the notebook applies its page first
        // and then closes, which ends the modal loop.
        const ULONG opened = RunNotebookFromMenu([](HWND dialog) {
            // "~Setzen", then "~Beenden", as the user presses them.
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(NotebookApplyButtonId),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(NotebookCloseButtonId),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
        });
        EXPECT_EQ(opened, c.dialogId);
        const std::vector<ULONG> received = clockMessages.MessageIds();
        // The one WM_USER comes from "~Setzen"; "~Beenden" must not add a second. A wrong creation
        // parameter would send the message elsewhere and leave the count at 0.
        EXPECT_EQ(std::count(received.begin(), received.end(), WM_USER), 1)
            << "the clock's text window came as creation parameter";
    }
}

TEST_F(SettingsNotebookTest, BeendenEndsTheNotebookWithTwoAndAppliesNothing) {
    SetTz(std::string(CentralEuropeRule));
    const HWND dialog = OpenNotebook(SpiralNotebookDialogId);
    StopPageTimer(PageWindow(DateTimePageDialogId));
    MessageSpy clockMessages(Text());
    ClickButton(NotebookCloseButtonId);
    EXPECT_EQ(WinProcessDlg(dialog), 2u);
    EXPECT_TRUE(machine.clockSettings.empty());
    // The key was not stored beforehand, so an empty result shows that closing wrote nothing, not
    // even a default.
    EXPECT_EQ(StoredLong("Sommerzeit"), std::nullopt);
    EXPECT_EQ(clockMessages.MessageIds({WM_TIMER}), std::vector<ULONG>{});
}

// Esc from a field of a page is the notebook's cancel (a page swallows every command, so it must
// not end there and leave the notebook open with its edits); unapplied edits are gone when the
// notebook opens again.
TEST_F(SettingsNotebookTest, EscInAPageEndsTheNotebookAndItsEditsWithIt) {
    SetTz(std::string(CentralEuropeRule));
    // Position 3 corresponds to the top button, which is what the reopened page has to show in
    // spite of the edit made below.
    StoreLong("Position", 3);
    for (const ULONG look : {TabbedNotebookDialogId, SpiralNotebookDialogId}) {
        SCOPED_TRACE(testing::Message() << "notebook " << look);
        HWND dialog = OpenNotebook(look);
        TurnTo(PositionPageDialogId);
        // The first pending edit sits on a page that is no longer on top when Esc is pressed, the
        // second in the field that receives the key. Both have to be lost.
        Click(WinWindowFromID(PageWindow(PositionPageDialogId), StackNoneButtonId));
        TurnTo(TimeZonePageDialogId);
        const HWND zone = PageWindow(TimeZonePageDialogId);
        TypeOver(WinWindowFromID(zone, ShiftMinutesSpinId), "1");
        PressKey(WinWindowFromID(zone, ShiftMinutesSpinId), VK_ESC);
        DispatchPending();
        EXPECT_FALSE(WinIsWindowVisible(dialog)) << "Esc left the notebook open";
        if (WinIsWindowVisible(dialog) != FALSE) {
            WinDismissDlg(dialog, 0); // the loop below would wait for ever
        }
        // The dialog is dismissed but still exists, so its result can be read here before it is
        // destroyed.
        EXPECT_EQ(WinProcessDlg(dialog), static_cast<ULONG>(DID_CANCEL));
        WinDestroyWindow(dialog);

        dialog = OpenNotebook(look);
        // The new notebook has new pages filled from the stored values: the typed 1 is back to 0,
        // and the top button is checked again instead of the none button.
        EXPECT_EQ(SpinValue(PageWindow(TimeZonePageDialogId), ShiftMinutesSpinId), 0);
        const HWND position = PageWindow(PositionPageDialogId);
        EXPECT_NE(WinSendDlgItemMsg(position, StackTopButtonId, BM_QUERYCHECK, 0, 0), 0);
        EXPECT_EQ(WinSendDlgItemMsg(position, StackNoneButtonId, BM_QUERYCHECK, 0, 0), 0);
        EXPECT_EQ(StoredLong("Position"), 3);
        WinDestroyWindow(dialog);
    }
}

TEST_F(SettingsNotebookTest, TheHelpButtonIsEnabledOnlyWithHelp) {
    // The round without the library has to come first, because the installed file stays beside the
    // executable for the rest of the test.
    for (const bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary ? "with the help library" : "without it");
        if (withLibrary) {
            InstallHelpLibrary();
        }
        const HWND dialog = OpenNotebook(TabbedNotebookDialogId);
        EXPECT_EQ(CurrentHelpState().helpAvailable != FALSE, withLibrary);
        EXPECT_EQ(WinIsWindowEnabled(WinWindowFromID(dialog, NotebookHelpButtonId)) != FALSE,
                  withLibrary);
        // A missing help library may disable the button but must not cost the notebook any of its
        // pages.
        EXPECT_EQ(Pages().size(), allPages.size()) << "everything else works";
        WinDestroyWindow(dialog);
    }
}

// Every opening sets help up anew; the instance it replaces goes with its parsed library.
TEST_F(SettingsNotebookTest, OpeningTheNotebookAgainAndAgainKeepsOneHelpInstance) {
    InstallHelpLibrary();
    // Starts from one instance set up for the clock's frame, so the first opening already has
    // something to replace.
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    ASSERT_EQ(QueryHelpInstanceCount(), 1u);
    for (int opening = 0; opening < 40; ++opening) {
        // Even rounds open the tabbed notebook and odd ones the spiral, so replacement is tested
        // across a change of look as well.
        const HWND dialog =
            OpenNotebook(opening % 2 == 0 ? TabbedNotebookDialogId : SpiralNotebookDialogId);
        ASSERT_EQ(CurrentHelpState().helpAvailable, TRUE);
        WinDestroyWindow(dialog);
        // Checked after the notebook is gone: the count must neither grow with the openings nor
        // fall to 0. ASSERT ends the test at the first wrong round.
        ASSERT_EQ(QueryHelpInstanceCount(), 1u) << "opening " << opening;
    }
}

TEST_F(SettingsNotebookTest, TheHelpButtonShowsThePanelOfTheFocusedField) {
    // The focused control decides the panel. With the focus on the notebook control itself, the
    // page on top decides instead, as the case with panel 95 shows.
    struct HelpCase {
        ULONG pageDialogId;
        USHORT focusedId; // 0: the notebook control
        USHORT panelId;
    };
    const std::array cases{HelpCase{DateTimePageDialogId, TimeHoursSpinId, 131},
                           HelpCase{TimeZonePageDialogId, StartWeekSpinId, 191},
                           HelpCase{TimeZonePageDialogId, 0, 95}};
    InstallHelpLibrary();
    SetTz(std::string(CentralEuropeRule));
    OpenNotebook(TabbedNotebookDialogId);
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "page " << c.pageDialogId << ", control " << c.focusedId);
        TurnTo(c.pageDialogId);
        const HWND page = PageWindow(c.pageDialogId);
        WinSetActiveWindow(HWND_DESKTOP, Notebook()); // back from the help viewer
        // The focus is set after turning the page and activating the notebook, since either step
        // could move it and lead to another panel.
        FocusOn(c.focusedId != 0 ? WinWindowFromID(page, c.focusedId) : NotebookControl());
        ClickButton(NotebookHelpButtonId);
        HelpViewerState viewer;
        // The viewer state is filled by this call, so a failure has to stop the test before the
        // fields are read.
        ASSERT_NE(QueryHelpViewerState(CurrentHelpState().helpInstance, &viewer), FALSE);
        EXPECT_EQ(viewer.page, HelpViewerPage::Panel);
        EXPECT_EQ(viewer.panelId, c.panelId);
    }
}

TEST_F(SettingsNotebookTest, TabsAndKeysTurnThePages) {
    struct TurnCase {
        ULONG dialogId;
        // A negative x counts from the right edge of the control and a positive one from the left;
        // y counts downwards from the top.
        POINTL secondTab; // in the notebook control's coordinates, measured from its top
    };
    // Spiral: tabs on the right from the top down, 25 high with a gap of 2; tabbed: tabs on top
    // from the left, 110 wide.
    const std::array cases{TurnCase{SpiralNotebookDialogId, {-60, 4 + 8 + 27 + 12}},
                           TurnCase{TabbedNotebookDialogId, {4 + 112 + 55, 4 + 12}}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "notebook " << c.dialogId);
        const HWND dialog = OpenNotebook(c.dialogId);
        SWP book;
        WinQueryWindowPos(NotebookControl(), &book);
        // Window coordinates start at the bottom left, so y is turned round. For the spiral look 4
        // + 8 + 27 + 12 = 51 gives the point cx - 60, cy - 51, where 27 is one tab with its gap.
        // For the tabbed look x is 4 + 112 + 55 = 171, the middle of the second tab.
        ClickAt(NotebookControl(), c.secondTab.x < 0 ? book.cx + c.secondTab.x : c.secondTab.x,
                book.cy - c.secondTab.y);
        EXPECT_EQ(TopPageDialogId(), TimeZonePageDialogId);
        EXPECT_TRUE(WinIsWindowVisible(PageWindow(TimeZonePageDialogId)));
        EXPECT_FALSE(WinIsWindowVisible(PageWindow(DateTimePageDialogId)));
        // The arrow key turns pages when the notebook control has the focus. From the second page
        // it leads to the third, so the click and the key are tested one upon the other.
        FocusOn(NotebookControl());
        PressKey(NotebookControl(), VK_RIGHT);
        EXPECT_EQ(TopPageDialogId(), DisplayPageDialogId);
        WinDestroyWindow(dialog);
    }
}

} // namespace
