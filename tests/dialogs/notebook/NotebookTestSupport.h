// The settings notebook opened on the clock's fakes (tests/shell): the clock runs, the notebook is
// loaded modeless with the clock's text window as creation parameter, and the tests use it as a
// user would (clicks, keys, typing) and through its messages. config.sys lives on a boot drive
// in a temporary directory; message boxes are answered from a list without being shown.
#pragma once

#include "tests/shell/ClockTestSupport.h"
#include "tests/support/UserInput.h"
#include "tests/support/WindowText.h"

#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <string>

class NotebookTest : public UserInputTest<ClockTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the notebook dialog (200 or 1000) shown and active, with its pages.
    HWND OpenNotebook(ULONG dialogId = 1000);
    HWND Notebook() const { return notebookDialog; }
    HWND NotebookControl() const;
    // The page window of the page dialog (5100, 500, ...), 0 when the notebook has none.
    HWND PageWindow(ULONG pageDialogId) const;
    // The dialog id of the page on top.
    ULONG TopPageDialogId() const;
    void TurnTo(ULONG pageDialogId);

    // Stops the page's own one-second timer (it must be running), so that only the ticks the
    // test posts arrive; PageTick posts one.
    void StopPageTimer(HWND page);
    void PageTick(HWND page, int ticks = 1);

    // A click on a button of the notebook dialog (~Setzen, ~Beenden, ~Hilfe).
    void ClickButton(USHORT buttonId) { Click(WinWindowFromID(notebookDialog, buttonId)); }

    static LONG SpinValue(HWND page, USHORT spinId);
    static std::string SpinText(HWND page, USHORT spinId);
    static std::pair<LONG, LONG> SpinLimits(HWND page, USHORT spinId); // lower, upper

    // Files of the boot drive C.
    std::string BootPath(const std::string& name) const;
    void WriteBootFile(const std::string& name, const std::string& content) const;
    std::optional<std::string> ReadBootFile(const std::string& name) const;

    // Puts the help library beside the fake executable.
    void InstallHelpLibrary() const;

    // Answers of the message boxes, in order; an empty list answers OK (and a question that
    // finds no answer fails the test).
    std::deque<ULONG> messageBoxAnswers;

private:
    QTemporaryDir bootDrive;
    HWND notebookDialog = 0;
};
