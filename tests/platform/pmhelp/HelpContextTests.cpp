// Context help: a dialog's panel through help table 1 by the window id and the focused control,
// with the window's extended-help panel as fallback.
#include "HelpInstance.h"
#include "HelpTestSupport.h"
#include "tests/support/UserInput.h"

#include <optional>

namespace {

// Sets up one help instance tied to a notebook window that holds a page, and asks for help from
// places below, above and outside it. ContextPanel does the round trip for most tests: it closes
// the viewer, makes the request and turns the viewer's state into a panel number. The F1 test
// sends a real key through the queue instead. The instance must exist before it can be tied, and
// the page is loaded into the notebook so that it lies below the tied window.
class HelpContextTest : public HelpTest {
public:
    void SetUp() override {
        HelpTest::SetUp();
        instance = CreateProgramHelpInstance();
        dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testDialogId, nullptr);
        notebook = WinWindowFromID(dialog, 703);
        page = WinLoadDlg(notebook, notebook, WinDefDlgProc, 0, testPageId, nullptr);
        // A failed check in SetUp keeps the test body from running with null handles.
        ASSERT_NE(instance, 0u);
        ASSERT_NE(page, 0u);
        // Tied to the "notebook" as the settings notebook does it; requests from the dialog
        // above it go to the newest instance.
        ASSERT_TRUE(WinAssociateHelpInstance(instance, notebook));
    }

    // The panel the viewer shows after the request, or nothing when it was refused.
    std::optional<USHORT> ContextPanel(HWND window, USHORT control) {
        // Closes what an earlier request left open, so a visible viewer can only come from this
        // one.
        WinSendMsg(instance, HM_DISMISS_WINDOW, 0, 0);
        if (!DisplayContextHelp(window, control)) {
            return std::nullopt;
        }
        const HelpViewerState state = ViewerState(instance);
        EXPECT_TRUE(state.visible);
        // 0xFFFF stands for a page that is not a panel, such as the contents. It keeps that
        // outcome apart from a refusal, which gives no value.
        return state.page == HelpViewerPage::Panel ? std::optional<USHORT>(state.panelId)
                                                   : std::optional<USHORT>(0xFFFF);
    }

    HWND instance = 0;
    HWND dialog = 0;
    HWND notebook = 0;
    HWND page = 0;
};

TEST_F(HelpContextTest, FindsTheControlsPanelAndFallsBackToTheExtendedPanel) {
    // onPage selects the window that is asked: the page inside the notebook or the dialog around
    // it.
    struct Case {
        const char* name;
        bool onPage;
        USHORT control;
        USHORT panel;
    };
    constexpr Case cases[] = {
        {"listed control of the dialog", false, 701, 111},
        {"unlisted control: extended-help panel", false, 702, 95},
        {"unknown id: extended-help panel", false, 9999, 95},
        {"listed control on a page", true, 721, 121},
        {"unlisted control on a page: the page's own entry", true, 722, 141},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A refused request gives no value, which equals no panel number, so it fails here as
        // well. For example, 702 has no entry of its own and leads to the dialog's panel 95.
        EXPECT_EQ(ContextPanel(each.onPage ? page : dialog, each.control), each.panel);
    }
}

TEST_F(HelpContextTest, HelpButtonShowsThePanelOfTheControlWithTheFocus) {
    const HWND focused = WinWindowFromID(page, 721);
    PmSeam seam;
    // Stands in for the focus query, so the test does not depend on real focus. The handle is
    // captured by value.
    seam.focusWindow = [focused]() -> std::optional<HWND> { return focused; };
    PmSeamOverride focus(seam);
    // The request names the button 704 in the dialog, but 121 is the panel of control 721 on the
    // page.
    EXPECT_EQ(ContextPanel(dialog, 704), 121);
}

TEST_F(HelpContextTest, KeyF1InADialogShowsThePanelOfTheFocusedControl) {
    // A second dialog with its own page. Its notebook is tied to no instance, so F1 has to find
    // the one from SetUp another way.
    const HWND keyDialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testDialogId, nullptr);
    const HWND keyNotebook = WinWindowFromID(keyDialog, 703);
    const HWND keyPage =
        WinLoadDlg(keyNotebook, keyNotebook, WinDefDlgProc, 0, testPageId, nullptr);
    ASSERT_NE(keyPage, 0u);
    struct Case {
        USHORT control;
        USHORT panel;
    };
    constexpr Case cases[] = {{721, 121}, {722, 141}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.control);
        // Without this, the second round would find the viewer still open from the first.
        WinSendMsg(instance, HM_DISMISS_WINDOW, 0, 0);
        const HWND control = WinWindowFromID(keyPage, each.control);
        // The dialog is made active first, then the control inside it gets the focus and the key.
        WinSetActiveWindow(HWND_DESKTOP, keyDialog);
        WinSetFocus(HWND_DESKTOP, control);
        InjectKeyStroke(control, VK_F1);
        // The key has to pass through the message queue before the viewer's state means anything.
        DispatchPending();
        EXPECT_TRUE(ViewerState(instance).visible);
        EXPECT_EQ(ViewerState(instance).panelId, each.panel);
    }
    WinDestroyWindow(keyDialog);
}

TEST_F(HelpContextTest, WindowsOutsideTheHelpTableGetNoHelp) {
    const HWND unlisted =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testUnlistedDialogId, nullptr);
    EXPECT_EQ(ContextPanel(unlisted, 731), std::nullopt);
    // ContextPanel has closed the viewer before asking, so it would be visible only if the refused
    // request had opened it.
    EXPECT_FALSE(ViewerState(instance).visible);
    WinDestroyWindow(unlisted);
}

TEST_F(HelpContextTest, PanelsMissingFromTheLibraryLeadToTheContents) {
    const HWND missing = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0,
                                    testMissingPanelsDialogId, nullptr);
    // The help table has an entry here but the library lacks its panel. The request still succeeds
    // and opens the contents, hence 0xFFFF and not an empty result.
    EXPECT_EQ(ContextPanel(missing, 741), 0xFFFF);
    EXPECT_EQ(ViewerState(instance).page, HelpViewerPage::Contents);
    WinDestroyWindow(missing);
}

TEST_F(HelpContextTest, NoHelpWithoutInstanceOrHelpTable) {
    WinDestroyHelpInstance(instance);
    // The page's only instance is gone, so there is nothing left to ask.
    EXPECT_FALSE(DisplayContextHelp(page, 721));

    HELPINIT init = ProgramHelpInit();
    init.phtHelpTable = 0;
    const HWND withoutTable = WinCreateHelpInstance(hab, &init);
    ASSERT_NE(withoutTable, 0u);
    // Tied to the same notebook, so the page does find an instance and the table is the only thing
    // lacking.
    WinAssociateHelpInstance(withoutTable, notebook);
    EXPECT_FALSE(DisplayContextHelp(page, 721));
    // Panels by id still work without a table.
    EXPECT_EQ(WinSendMsg(withoutTable, HM_DISPLAY_HELP, MPFROMSHORT(90), HM_RESOURCEID), 0u);
}

} // namespace
