/*
 * Drives the settings notebook the way a user would, on top of a running fake clock. SetUp
 * redirects the boot drive and the message boxes before it starts the clock; OpenNotebook then
 * loads the dialog and remembers it, and the page and button helpers work on that remembered
 * window. Pages are found by walking the notebook control and comparing window ids with dialog
 * ids. A test that opens a second notebook has to destroy the first itself, since TearDown knows
 * just the latest one.
 */
#include "tests/dialogs/notebook/NotebookTestSupport.h"

#include "dialogs/SettingsPages.h"
#include "help/ClockHelp.h"
#include "resources/Kavoli_Dlg.h"
#include "tests/support/FileText.h"

#include <QString>
#include <array>
#include <filesystem>

namespace {

constexpr ULONG buttonsMask = 0x000F; // the MB_ button choice of a message box style

// The notebook's id of the page made from the dialog pageDialogId; 0 when it has none.
ULONG PageIdOf(HWND book, ULONG pageDialogId) {
    // BKA_FIRST starts the walk and BKA_NEXT continues from the page just seen; a page id of 0
    // ends it, at once for an empty notebook.
    for (auto pageId = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
         pageId != 0; pageId = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(pageId),
                                                     MPFROM2SHORT(BKA_NEXT, 0)))) {
        const HWND page =
            HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pageId), 0));
        if (WinQueryWindowUShort(page, QWS_ID) == pageDialogId) {
            return pageId;
        }
    }
    return 0;
}

} // namespace

void NotebookTest::SetUp() {
    ClockTest::SetUp();
    ASSERT_TRUE(bootDrive.isValid());
    machine.driveDirectory = bootDrive.path().toStdString();
    // Each box is recorded before it is answered, so tests can check its text even when the answer
    // list is empty.
    CurrentPmSeam().messageBoxAnswer = [this](std::string_view text, std::string_view caption,
                                              ULONG style) -> std::optional<ULONG> {
        messageBoxes.push_back({std::string(text), std::string(caption), style});
        if (messageBoxAnswers.empty()) {
            // The mask drops the icon and moveable flags: MB_OK | MB_ERROR | MB_MOVEABLE still
            // counts as a plain notice and is answered with OK.
            if ((style & buttonsMask) != MB_OK) {
                ADD_FAILURE() << "a question nobody answers: " << text;
                return MBID_CANCEL;
            }
            return MBID_OK;
        }
        const ULONG answer = messageBoxAnswers.front();
        messageBoxAnswers.pop_front();
        return answer;
    };
    StartClock();
}

void NotebookTest::TearDown() {
    // Tests may have destroyed the notebook already, so the handle is checked first. The notebook
    // goes before the clock whose text window it was given.
    if (notebookDialog != 0 && WinIsWindow(hab, notebookDialog) != FALSE) {
        WinDestroyWindow(notebookDialog);
    }
    notebookDialog = 0;
    DestroyHelp();
    ClockTest::TearDown();
}

HWND NotebookTest::OpenNotebook(ULONG dialogId) {
    // The text window's handle travels in the pointer-sized creation parameter and is not the
    // address of anything.
    notebookDialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogNotebook, 0, dialogId,
                                reinterpret_cast<void*>(Text()));
    EXPECT_NE(notebookDialog, 0u) << "notebook " << dialogId;
    WinSetActiveWindow(HWND_DESKTOP, notebookDialog);
    DispatchPending();
    return notebookDialog;
}

HWND NotebookTest::NotebookControl() const {
    return WinWindowFromID(notebookDialog, NotebookControlId);
}

HWND NotebookTest::PageWindow(ULONG pageDialogId) const {
    const HWND book = NotebookControl();
    const ULONG pageId = PageIdOf(book, pageDialogId);
    return pageId != 0
               ? HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pageId), 0))
               : 0;
}

ULONG NotebookTest::TopPageDialogId() const {
    const HWND book = NotebookControl();
    const ULONG top = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0)));
    return WinQueryWindowUShort(
        HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(top), 0)), QWS_ID);
}

void NotebookTest::TurnTo(ULONG pageDialogId) {
    const HWND book = NotebookControl();
    if (const ULONG pageId = PageIdOf(book, pageDialogId); pageId != 0) {
        WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(pageId), 0);
        DispatchPending();
        return;
    }
    ADD_FAILURE() << "no page " << pageDialogId;
}

void NotebookTest::StopPageTimer(HWND page) {
    // Stopping a timer that does not run returns FALSE, so a second call for the same page would
    // fail the test.
    EXPECT_NE(WinStopTimer(hab, page, DateTimePageTimerId), FALSE) << "the page's timer runs";
}

void NotebookTest::PageTick(HWND page, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        WinPostMsg(page, WM_TIMER, MPFROMSHORT(DateTimePageTimerId), 0);
        // Dispatching after each post lets one tick finish before the next arrives.
        DispatchPending();
    }
}

LONG NotebookTest::SpinValue(HWND page, USHORT spinId) {
    // The value -999 lies outside the fields' limits and shows that the control did not answer.
    LONG value = -999;
    WinSendDlgItemMsg(page, spinId, SPBM_QUERYVALUE, MPFROMP(&value),
                      MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

std::string NotebookTest::SpinText(HWND page, USHORT spinId) {
    std::array<char, 64> text{};
    // A buffer length other than 0 asks for the text instead of the number; SPBQ_DONOTUPDATE
    // leaves half-typed input as it stands.
    WinSendDlgItemMsg(page, spinId, SPBM_QUERYVALUE, MPFROMP(text.data()),
                      MPFROM2SHORT(text.size(), SPBQ_DONOTUPDATE));
    return text.data();
}

std::pair<LONG, LONG> NotebookTest::SpinLimits(HWND page, USHORT spinId) {
    LONG upper = -999;
    LONG lower = -999;
    // The message delivers the upper limit first, while the returned pair begins with the lower
    // one.
    WinSendDlgItemMsg(page, spinId, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
    return {lower, upper};
}

std::string NotebookTest::BootPath(const std::string& name) const {
    return bootDrive.filePath(QString::fromStdString(name)).toStdString();
}

void NotebookTest::WriteBootFile(const std::string& name, const std::string& content) const {
    WriteFileText(BootPath(name), content);
}

std::optional<std::string> NotebookTest::ReadBootFile(const std::string& name) const {
    return ReadFileText(BootPath(name));
}

void NotebookTest::InstallHelpLibrary() const {
    const auto programDirectory = std::filesystem::path(machine.executablePath).parent_path();
    std::filesystem::copy_file(KAVOLI_HELP_LIBRARY, programDirectory / "Kavoli.hlp",
                               std::filesystem::copy_options::overwrite_existing);
}
