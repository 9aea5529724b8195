// Help for the clock: set up from the library beside the executable, panels shown through the
// help instance, and the error boxes when a panel cannot be shown.
#include "help/ClockHelp.h"
#include "platform/pmhelp/PmHelp.h"
#include "resources/Kavoli_Dlg.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockTestSupport.h"
#include "tests/support/UserInput.h"

#include <filesystem>

namespace {

// Each test starts the clock and calls SetUpHelp itself, because the library has to be in place,
// or left out, before that call.
class ClockHelpTest : public ClockTest {
protected:
    void InstallHelpLibrary() {
        // The test machine's executable path decides where help is looked for, so the copy goes
        // into that folder.
        const auto programDirectory = std::filesystem::path(machine.executablePath).parent_path();
        std::filesystem::copy_file(KAVOLI_HELP_LIBRARY, programDirectory / "Kavoli.hlp",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    HelpViewerState Viewer() const {
        HelpViewerState state;
        // Asks the instance that is current at the time of the call. The result is a snapshot, so
        // tests call this again after each step.
        QueryHelpViewerState(CurrentHelpState().helpInstance, &state);
        return state;
    }

    void TearDown() override {
        // The help state lives outside the fixture. It is cleared before the clock is taken down,
        // so the next test does not begin with this one's instance.
        DestroyHelp();
        ClockTest::TearDown();
    }
};

TEST_F(ClockHelpTest, WithoutALibraryHelpIsUnavailableAndSilent) {
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    EXPECT_EQ(CurrentHelpState().helpAvailable, FALSE);
    ShowHelpPanel(Text(), ClockHelpPanelId);
    ShowHelpForHelp(Text());
    // Missing help is no error to the user: both calls return without a box. The box is kept for a
    // panel that fails while help is available.
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ClockHelpTest, LibraryBesideTheProgramMakesHelpAvailableWithTheCoverPage) {
    InstallHelpLibrary();
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    ASSERT_EQ(CurrentHelpState().helpAvailable, TRUE);
    const HelpViewerState viewer = Viewer();
    EXPECT_EQ(viewer.title, "Kavoli");
    // 1024 by 768: the full width and the height above the lowest fifth.
    EXPECT_EQ(viewer.rectangle.xLeft, 0);
    // Window coordinates count upwards from the bottom of the screen, so the strip left free lies
    // below 152 and yTop is the full 768.
    EXPECT_EQ(viewer.rectangle.yBottom, 152);
    EXPECT_EQ(viewer.rectangle.xRight, 1024);
    EXPECT_EQ(viewer.rectangle.yTop, 768);
}

TEST_F(ClockHelpTest, PanelsAndHelpForHelpAreShown) {
    InstallHelpLibrary();
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    ShowHelpPanel(Text(), ClockHelpPanelId);
    EXPECT_EQ(Viewer().page, HelpViewerPage::Panel);
    EXPECT_EQ(Viewer().panelId, ClockHelpPanelId);
    ShowHelpForHelp(Text());
    // The panel shown before had a nonzero id, so the 0 proves that the page changed.
    EXPECT_EQ(Viewer().panelId, 0);
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ClockHelpTest, PanelThatCannotBeShownGivesTheErrorBox) {
    InstallHelpLibrary();
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    // Set-up has succeeded, so help counts as available and only this panel number is unknown to
    // the library.
    ShowHelpPanel(Text(), 4711);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "Hilfe ist nicht verfügbar");
    EXPECT_NE(messageBoxes[0].style & MB_ICONHAND, 0u);
}

TEST_F(ClockHelpTest, LaterFailedSetUpMakesHelpUnavailableAgain) {
    InstallHelpLibrary();
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    ASSERT_EQ(CurrentHelpState().helpAvailable, TRUE);
    // Kept so that the test can destroy the first instance itself once the second set-up has
    // changed the help state.
    const HWND first = CurrentHelpState().helpInstance;
    std::filesystem::remove(std::filesystem::path(machine.executablePath).parent_path() /
                            "Kavoli.hlp");
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    EXPECT_EQ(CurrentHelpState().helpAvailable, FALSE);
    // Must stay silent as if help had never been there. If availability were still TRUE from the
    // first set-up, this call would go to the old instance.
    ShowHelpPanel(Text(), ClockHelpPanelId);
    EXPECT_TRUE(messageBoxes.empty());
    WinDestroyHelpInstance(first);
}

TEST_F(ClockHelpTest, MenuAndF1ShowPanel90WhenHelpIsAvailable) {
    InstallHelpLibrary();
    StartClock();
    SetUpHelp(Frame(), ClockHelpTableId, Frame());
    // Posted in the form a menu choice takes, so the panel appears only when the queue is
    // dispatched.
    WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(MenuHelpIndexId), MPFROM2SHORT(CMDSRC_MENU, 0));
    DispatchPending();
    EXPECT_EQ(Viewer().panelId, ClockHelpPanelId);
    WinPostMsg(Text(), WM_COMMAND, MPFROMSHORT(MenuHelpForHelpId), MPFROM2SHORT(CMDSRC_MENU, 0));
    DispatchPending();
    EXPECT_EQ(Viewer().panelId, 0);
    // Help for help has just set the panel id to 0, so its return to the clock's panel can only
    // come from the key.
    InjectKeyStroke(Frame(), VK_F1);
    DispatchPending();
    EXPECT_EQ(Viewer().panelId, ClockHelpPanelId);
    EXPECT_TRUE(messageBoxes.empty());
}

} // namespace
