// Help instances: creation from a library beside the executable, the HM_ messages, the viewer
// they open, and the windows they are tied to.
#include "HelpInstance.h"
#include "HelpLibraryFile.h"
#include "HelpTestSupport.h"
#include "HelpViewer.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

using HelpInstanceTest = HelpTest;

// One way for creation to fail. The arrange step runs right before the call and either puts
// something beside the executable or changes the HELPINIT; returnCode is what the structure must
// report afterwards. The fixture is passed in because the functions capture nothing.
struct FailedCreation {
    const char* name;
    std::function<void(HelpTest&, HELPINIT&)> arrange;
    ULONG returnCode;
};

TEST_F(HelpInstanceTest, FailsWithReturnCodeAndNoInstance) {
    // Static, so the functions below can use the arrays without capturing them and the pointers
    // stay valid during the call.
    static char pathName[] = "../Kavoli.hlp";
    static char dotName[] = "..";
    const std::vector<FailedCreation> cases = {
        {"no library beside the program", [](HelpTest&, HELPINIT&) {}, HMERR_LOAD_LIBRARY},
        {"library is a directory",
         [](HelpTest& test, HELPINIT&) {
             // The name exists but is no regular file, so a check for existence alone would not be
             // enough.
             std::filesystem::create_directory(test.ExecutableDirectory() + "/Kavoli.hlp");
         },
         HMERR_LOAD_LIBRARY},
        {"library is a FIFO (the start never waits on it)",
         [](HelpTest& test, HELPINIT&) {
             ::mkfifo((test.ExecutableDirectory() + "/Kavoli.hlp").c_str(), 0644);
         },
         HMERR_LOAD_LIBRARY},
        {"library is a link to a device",
         [](HelpTest& test, HELPINIT&) {
             // The check has to look at the link's target. Reading this device never reaches an
             // end, so the failure must come without reading to the end of the file.
             std::filesystem::create_symlink("/dev/zero",
                                             test.ExecutableDirectory() + "/Kavoli.hlp");
         },
         HMERR_LOAD_LIBRARY},
        {"library above 8 MiB",
         [](HelpTest& test, HELPINIT&) {
             // Begins with the good library, so only the size can be the reason for the refusal.
             // The filler alone reaches the limit and the text in front pushes the total above it.
             test.WriteLibrary("Kavoli.hlp",
                               ProjectHelpLibraryText() + std::string(MaxHelpLibraryBytes, '#'));
         },
         HMERR_LOAD_LIBRARY},
        {"library without any panel",
         [](HelpTest& test, HELPINIT&) { test.WriteLibrary("Kavoli.hlp", "nur Text\n"); },
         HMERR_LOAD_LIBRARY},
        {"library name with a path",
         [](HelpTest&, HELPINIT& init) { init.pszHelpLibraryName = pathName; },
         HMERR_INVALID_LIBRARY_NAME},
        {"library name ..", [](HelpTest&, HELPINIT& init) { init.pszHelpLibraryName = dotName; },
         HMERR_INVALID_LIBRARY_NAME},
        {"no library name", [](HelpTest&, HELPINIT& init) { init.pszHelpLibraryName = nullptr; },
         HMERR_INVALID_LIBRARY_NAME},
        {"help table that is no resource",
         [](HelpTest& test, HELPINIT& init) {
             // A good library is needed here, otherwise its absence could be reported instead. The
             // rows with a bad name write none and still expect the name error, so the name is
             // judged before the file is looked for.
             test.WriteLibrary("Kavoli.hlp", ProjectHelpLibraryText());
             // Has the form of a resource reference, but no help table has this number.
             init.phtHelpTable = MakeHelpTableReference(77);
         },
         HMERR_INVALID_HELP_TABLE},
        {"help table pointer instead of resource id",
         [](HelpTest& test, HELPINIT& init) {
             test.WriteLibrary("Kavoli.hlp", ProjectHelpLibraryText());
             init.phtHelpTable = 1;
         },
         HMERR_INVALID_HELP_TABLE},
    };
    for (const FailedCreation& failure : cases) {
        SCOPED_TRACE(failure.name);
        // Clears what the previous row left. remove_all takes a file, a directory or a FIFO,
        // removes a link without touching its target, and accepts that nothing is there.
        std::filesystem::remove_all(ExecutableDirectory() + "/Kavoli.hlp");
        // Filled anew for each row, so a changed name or table does not carry over.
        HELPINIT init = ProgramHelpInit();
        failure.arrange(*this, init);
        EXPECT_EQ(WinCreateHelpInstance(hab, &init), 0u);
        EXPECT_EQ(init.ulReturnCode, failure.returnCode);
    }
    // None of the failed calls may leave an instance registered.
    EXPECT_EQ(NewestHelpInstance(), nullptr);
}

TEST_F(HelpInstanceTest, ShowsPanelsByIdAndRefusesUnknownOnes) {
    const HWND instance = CreateProgramHelpInstance();
    ASSERT_NE(instance, 0u);
    // Creating an instance opens nothing; the viewer appears with the first request.
    EXPECT_FALSE(ViewerState(instance).visible);
    EXPECT_EQ(ViewerState(instance).page, HelpViewerPage::None);

    EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(4711), HM_RESOURCEID),
              HMERR_PANEL_NOT_FOUND);
    // Panel 90 exists, so it is the request by name that is refused, not the panel.
    EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(90), HM_PANELNAME),
              HMERR_INVALID_QUERY);

    EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(90), HM_RESOURCEID), 0u);
    HelpViewerState state = ViewerState(instance);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.page, HelpViewerPage::Panel);
    EXPECT_EQ(state.panelId, 90);
    EXPECT_EQ(state.title, "Kavoli");

    // An unknown panel leaves the viewer as it was.
    EXPECT_NE(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(92), HM_RESOURCEID), 0u);
    // A failed request must neither close the viewer nor change its page.
    EXPECT_EQ(ViewerState(instance).panelId, 90);

    EXPECT_EQ(WinSendMsg(instance, HM_HELP_CONTENTS, 0, 0), 0u);
    EXPECT_EQ(ViewerState(instance).page, HelpViewerPage::Contents);
}

TEST_F(HelpInstanceTest, PanelZeroIsHelpForHelpAlsoWithoutOneInTheLibrary) {
    // The library has only panel 90, so the answer to panel 0 must come from the program itself.
    WriteLibrary("Kavoli.hlp", ":panel 90 Uhr\nText.\n");
    HELPINIT init = ProgramHelpInit();
    const HWND instance = WinCreateHelpInstance(hab, &init);
    ASSERT_NE(instance, 0u);
    EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(0), HM_RESOURCEID), 0u);
    EXPECT_EQ(ViewerState(instance).page, HelpViewerPage::Panel);
    EXPECT_EQ(ViewerState(instance).panelId, 0);
    const HelpViewer& viewer = ViewerOf(*FindHelpInstance(instance));
    // A panel id of 0 could also be a mere start value; the page's text proves that the built-in
    // help is shown.
    EXPECT_NE(viewer.PageHtml().find("Hilfe zur Hilfe"), std::string::npos);
}

TEST_F(HelpInstanceTest, CoverPageOfTheScreenBecomesTheViewersRectangle) {
    PmSeam seam;
    // Fixes the screen at 1024 by 768 so that the rectangle below can be given in plain numbers.
    seam.sysValue = [](LONG index) -> std::optional<LONG> {
        if (index == SV_CXSCREEN) {
            return 1024;
        }
        if (index == SV_CYSCREEN) {
            return 768;
        }
        return std::nullopt;
    };
    PmSeamOverride screen(seam);
    const HWND instance = CreateProgramHelpInstance();
    ASSERT_NE(instance, 0u);
    // The rectangle as the program computes it from the screen size.
    const LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // Whole-number division comes first: 768 / 10 is 76, times 2 is 152. Multiplying first would
    // give 153 and miss the value expected below. The rectangle runs from there to the top edge,
    // as y counts upwards.
    const RECTL coverPage{0, (cy / 10) * 2, cx, cy};
    EXPECT_EQ(WinSendMsg(instance, HM_SET_COVERPAGE_SIZE, MPFROMP(&coverPage), 0), 0u);
    // A null rectangle is answered with an error code.
    EXPECT_EQ(WinSendMsg(instance, HM_SET_COVERPAGE_SIZE, 0, 0), HMERR_INVALID_PARAMETER);

    EXPECT_EQ(WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(90), HM_RESOURCEID), 0u);
    // The viewer's geometry is read only after pending events have run.
    DispatchPending();
    const RECTL shown = ViewerState(instance).rectangle;
    EXPECT_EQ(shown.xLeft, 0);
    EXPECT_EQ(shown.yBottom, 152);
    EXPECT_EQ(shown.xRight, 1024);
    EXPECT_EQ(shown.yTop, 768);

    // A later rectangle moves the open viewer; an empty one is ignored.
    const RECTL smaller{100, 200, 500, 600};
    // Left and right are both 10, so the width is zero although the height is not.
    const RECTL empty{10, 10, 10, 400};
    WinSendMsg(instance, HM_SET_COVERPAGE_SIZE, MPFROMP(&smaller), 0);
    // Sent last on purpose: if it were taken, the smaller rectangle would not be the one found
    // below.
    WinSendMsg(instance, HM_SET_COVERPAGE_SIZE, MPFROMP(&empty), 0);
    DispatchPending();
    const RECTL moved = ViewerState(instance).rectangle;
    EXPECT_EQ(moved.xLeft, 100);
    EXPECT_EQ(moved.yBottom, 200);
    EXPECT_EQ(moved.xRight, 500);
    EXPECT_EQ(moved.yTop, 600);
}

TEST_F(HelpInstanceTest, OneViewerPerInstanceThatComesBackAndNeverBlocks) {
    const HWND instance = CreateProgramHelpInstance();
    ASSERT_NE(instance, 0u);
    WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(90), HM_RESOURCEID);
    // The address is kept to show later that dismissing hides the viewer and does not replace it.
    const HelpViewer* first = &ViewerOf(*FindHelpInstance(instance));
    EXPECT_EQ(first->windowModality(), Qt::NonModal);

    // The message loop goes on while the viewer is open.
    const HWND other = CreateProgramHelpInstance();
    WinPostMsg(other, WM_USER, 0, 0);
    QMSG message;
    // The peek has no filter, so WM_USER must also be the first message waiting: the open viewer
    // may put nothing before it.
    ASSERT_TRUE(WinPeekMsg(hab, &message, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.msg, WM_USER);

    EXPECT_EQ(WinSendMsg(instance, HM_DISMISS_WINDOW, 0, 0), 0u);
    EXPECT_FALSE(ViewerState(instance).visible);
    WinSendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(94), HM_RESOURCEID);
    // The same object shows the new panel after having been dismissed.
    EXPECT_EQ(&ViewerOf(*FindHelpInstance(instance)), first);
    EXPECT_TRUE(ViewerState(instance).visible);
    EXPECT_EQ(ViewerState(instance).panelId, 94);
    EXPECT_FALSE(ViewerState(other).visible); // the other instance has a viewer of its own

    // WM_CLOSE to an instance closes its viewer, not the program.
    WinSendMsg(instance, WM_CLOSE, 0, 0);
    EXPECT_FALSE(ViewerState(instance).visible);
    // Filtered to WM_QUIT and left in the queue, so this looks for a quit message without taking
    // any other.
    EXPECT_FALSE(WinPeekMsg(hab, &message, 0, WM_QUIT, WM_QUIT, PM_NOREMOVE));

    EXPECT_TRUE(WinDestroyHelpInstance(instance));
    HelpViewerState gone;
    EXPECT_FALSE(QueryHelpViewerState(instance, &gone));
    // A handle that has been destroyed is refused, so the second call reports failure.
    EXPECT_FALSE(WinDestroyHelpInstance(instance));
    // Destroying the older instance leaves the newer one registered.
    EXPECT_EQ(NewestHelpInstance(), FindHelpInstance(other));
}

TEST_F(HelpInstanceTest, AssociationReachesTheWindowsBelowAndOwned) {
    const HWND instance = CreateProgramHelpInstance();
    const HWND dialog =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, testDialogId, nullptr);
    ASSERT_NE(dialog, 0u);
    const HWND notebook = WinWindowFromID(dialog, 703);
    const HWND page = WinLoadDlg(notebook, notebook, WinDefDlgProc, 0, testPageId, nullptr);
    // Its parent is the desktop and its owner is the page, so the instance can only be found by
    // following owners.
    const HWND owned =
        WinLoadDlg(HWND_DESKTOP, page, WinDefDlgProc, 0, testUnlistedDialogId, nullptr);
    ASSERT_NE(page, 0u);
    ASSERT_NE(owned, 0u);

    // The query knows only ties: it gives 0 although an instance exists.
    EXPECT_EQ(WinQueryHelpInstance(page), 0u);
    EXPECT_FALSE(WinAssociateHelpInstance(instance, 0));
    EXPECT_FALSE(WinAssociateHelpInstance(dialog, notebook)); // not a help instance
    EXPECT_TRUE(WinAssociateHelpInstance(instance, notebook));
    EXPECT_EQ(WinQueryHelpInstance(notebook), instance);
    // A control on the page lies two levels below the tied notebook, so the search must climb more
    // than one step.
    EXPECT_EQ(WinQueryHelpInstance(WinWindowFromID(page, 721)), instance);
    EXPECT_EQ(WinQueryHelpInstance(owned), instance);
    EXPECT_EQ(WinQueryHelpInstance(dialog), 0u); // above the tied window

    // A second instance for the same window replaces the first there.
    const HWND second = CreateProgramHelpInstance();
    EXPECT_TRUE(WinAssociateHelpInstance(second, notebook));
    EXPECT_EQ(WinQueryHelpInstance(page), second);
    // A null instance removes the tie. The first instance does not come back, because the second
    // had replaced it.
    EXPECT_TRUE(WinAssociateHelpInstance(0, notebook));
    EXPECT_EQ(WinQueryHelpInstance(page), 0u);

    // Tied again so that the next step shows the other way a tie ends, by destroying the instance.
    EXPECT_TRUE(WinAssociateHelpInstance(second, notebook));
    WinDestroyHelpInstance(second);
    EXPECT_EQ(WinQueryHelpInstance(page), 0u);
    // The owned window goes first, while its owner, the page inside the dialog, still exists.
    WinDestroyWindow(owned);
    WinDestroyWindow(dialog);
}

} // namespace
