// The four pages inside the settings notebook, driven as a user would: turning to a page, editing
// it and pressing "~Setzen", which applies only the page on top and makes the clock reload.
#include "dialogs/SettingsPages.h"
#include "platform/prf/PrfProfile.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "tests/dialogs/pages/PageTestSupport.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Fixture for the pages in their real surroundings, a dialog with a notebook and one apply button
// for all pages. StartClock comes before OpenNotebook, since the clock's text window is handed to
// the dialog. TurnTo then brings a page to the top and returns its window, the test edits controls
// in it, and PressApply applies that page; results are read from the profile and from the clock.
class NotebookPagesTest : public PageTest {
protected:
    void OpenNotebook(ULONG dialogId = TabbedNotebookDialogId) {
        // The creation parameter is the clock's text window itself.
        notebookDialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogNotebook, 0, dialogId,
                                    reinterpret_cast<void*>(Text()));
        ASSERT_NE(notebookDialog, 0u);
        WinShowWindow(notebookDialog, TRUE);
        WinSetActiveWindow(HWND_DESKTOP, notebookDialog);
        DispatchPending();
        notebook = WinWindowFromID(notebookDialog, NotebookControlId);
    }

    // The dialog goes before the base fixture's own teardown. A test that destroys it earlier sets
    // the handle to 0, and the window check covers a dialog that has ended in another way.
    void TearDown() override {
        if (notebookDialog != 0 && WinIsWindow(hab, notebookDialog) != FALSE) {
            WinDestroyWindow(notebookDialog);
        }
        PageTest::TearDown();
    }

    std::string TabText(ULONG pageId) const {
        std::array<char, 64> text{};
        // The structure tells the notebook where to write the tab's text and how much room there
        // is. The buffer starts zeroed, so it reads as an empty text until something is written.
        BOOKTEXT bookText{text.data(), static_cast<ULONG>(text.size())};
        WinSendMsg(notebook, BKM_QUERYTABTEXT, MPFROMLONG(pageId), MPFROMP(&bookText));
        return text.data();
    }

    ULONG TopPageId() const {
        return static_cast<ULONG>(
            WinSendMsg(notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
    }

    HWND PageWindow(ULONG pageId) const {
        return WinSendMsg(notebook, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pageId), 0);
    }

    // Turns the pages with Ctrl+PgDn, as a user would, until the tab's page is on top.
    HWND TurnTo(const std::string& tab) {
        // Six turns at most, so a tab that is not found ends in a failed expectation instead of an
        // endless loop. The pages are turned forward only, so a test has to visit them in notebook
        // order, "Anzeige" before "Position".
        for (int turn = 0; turn < 6 && TabText(TopPageId()) != tab; ++turn) {
            FocusOn(notebook);
            InjectKey(notebook, VK_PAGEDOWN, 0, KC_CTRL, false);
            InjectKey(notebook, VK_PAGEDOWN, 0, KC_CTRL, true);
            DispatchPending();
        }
        EXPECT_EQ(TabText(TopPageId()), tab);
        return PageWindow(TopPageId());
    }

    void PressApply() {
        // The button belongs to the dialog around the notebook, not to a page, so it is looked up
        // there whichever page is on top.
        Click(WinWindowFromID(notebookDialog, NotebookApplyButtonId));
        DispatchPending();
    }

    HWND notebookDialog = 0;
    HWND notebook = 0;
};

TEST_F(NotebookPagesTest, TheDisplayPagesFormatReachesTheClockOnSetzen) {
    StartClock(); // 12 June 2024, 10:15:30
    OpenNotebook();
    const HWND display = TurnTo("Anzeige");
    ASSERT_NE(display, 0u);
    const HWND field = WinWindowFromID(display, DisplayFormatFieldId);
    EXPECT_TRUE(WinIsWindowVisible(display));
    EraseText(field);
    TypeText(field, "%H:%M");
    PressApply();
    EXPECT_EQ(StoredString(InitStrKey), "%H:%M");
    EXPECT_EQ(ClockText(), "10:15");
    // "10:15" has five characters, so the frame has been fitted to the new text and not just
    // repainted.
    EXPECT_EQ(FramePosition().cx, 5 * characterWidth);
}

TEST_F(NotebookPagesTest, SetzenOnAnotherPageStoresNothingOfTheDisplayPage) {
    StartClock();
    OpenNotebook();
    const HWND display = TurnTo("Anzeige");
    const HWND field = WinWindowFromID(display, DisplayFormatFieldId);
    EraseText(field);
    TypeText(field, "%S");
    // Turning away leaves "%S" typed but not applied. The click that follows gives the "Position"
    // page something of its own to store.
    const HWND position = TurnTo("Position");
    Click(WinWindowFromID(position, StackTopButtonId));
    PressApply();
    // No value at all, not even a default: the format key has never been written. The position
    // below shows that applying did work for the page on top.
    EXPECT_EQ(StoredString(InitStrKey), std::nullopt);
    EXPECT_EQ(StoredLong(PositionKey), 3);
    EXPECT_EQ(WindowTextOf(field), "%S") << "the edit stays on its page";
}

TEST_F(NotebookPagesTest, TheFourPagesAreInBothNotebooksInTheirOrderAndFitTheirPageArea) {
    StartClock();
    for (const ULONG dialogId : {SpiralNotebookDialogId, TabbedNotebookDialogId}) {
        OpenNotebook(dialogId);
        std::vector<std::string> tabs;
        // Starts at the first page and asks for the one after the current id each time; id 0 marks
        // the end.
        for (ULONG pageId = static_cast<ULONG>(
                 WinSendMsg(notebook, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
             pageId != 0;
             pageId = static_cast<ULONG>(WinSendMsg(notebook, BKM_QUERYPAGEID, MPFROMLONG(pageId),
                                                    MPFROM2SHORT(BKA_NEXT, 0)))) {
            tabs.push_back(TabText(pageId));
            SWP size;
            WinQueryWindowPos(PageWindow(pageId), &size);
            EXPECT_GE(size.cx, SettingsPageWidth) << dialogId << ", " << TabText(pageId);
            EXPECT_GE(size.cy, SettingsPageHeight) << dialogId << ", " << TabText(pageId);
        }
        const std::vector<std::string> mine = {"Anzeige", "Feiertage", "Schrift & Farbe",
                                               "Position"};
        // An assertion and not an expectation, because the range taken next starts four before the
        // end and would begin outside a shorter vector. Other pages may come before these four.
        ASSERT_GE(tabs.size(), mine.size());
        EXPECT_EQ(std::vector<std::string>(tabs.end() - 4, tabs.end()), mine) << dialogId;
        // Each notebook is destroyed before the next is opened, as the fixture keeps a single
        // handle. Setting it to 0 tells TearDown that nothing is left to destroy.
        WinDestroyWindow(notebookDialog);
        notebookDialog = 0;
    }
}

TEST_F(NotebookPagesTest, ClosingTheNotebookReleasesEveryProfileItsPagesHeld) {
    StartClock();
    // Probed after the clock has started, so handles opened during its start lie below the range
    // examined at the end.
    const HINI before = PrfOpenProfile(0, ProfilePath().c_str());
    PrfCloseProfile(before);
    OpenNotebook();
    WinDestroyWindow(notebookDialog);
    notebookDialog = 0;
    const HINI after = PrfOpenProfile(0, ProfilePath().c_str());
    PrfCloseProfile(after);
    // Tries every handle given out between the two probes. A successful size query would mean that
    // a page still holds its profile after the dialog has gone.
    for (HINI handle = before + 1; handle < after; ++handle) {
        ULONG size = 0;
        EXPECT_FALSE(PrfQueryProfileSize(handle, HolidaysApplication.data(), nullptr, &size))
            << "handle " << handle << " still open";
    }
}

} // namespace
