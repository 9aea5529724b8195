/*
 * Prepares the process once and then each test for running the help code against made-up dialogs
 * and tables. A global environment starts the window system and registers the resources that
 * HelpTestResources builds, so both are in place before the first fixture runs. HelpTest::SetUp
 * then creates a directory, points the machine seam's executable path into it and opens a message
 * queue, which TearDown undoes in reverse. Tests write a library there, create a help instance and
 * call DispatchPending to let messages take effect before they look at the viewer's state.
 */
#include "HelpTestSupport.h"

#include "tests/support/FileText.h"

#include <filesystem>

namespace {

// The window system lives as long as the test process.
class WindowSystemEnvironment : public ::testing::Environment {
public:
    // Qt reads QT_QPA_PLATFORM when its application object is created, so the variable comes
    // first. The 1 lets it replace a value from the caller's environment.
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        hab = WinInitialize(0);
        ASSERT_NE(hab, 0u);
        RegisterProgramResources(HelpTestResources());
    }
    void TearDown() override { WinTerminate(hab); }

    HAB hab = 0;
};

// Initialised before main runs, so gtest knows the environment when the tests start.
[[maybe_unused]] const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment); // gtest owns it

// Only x places a button in the row: with a width of 60, x = 10 and x = 80 leave a gap of 10.
DialogItemTemplate Button(USHORT id, const char* text, LONG x, ULONG extraStyle = 0) {
    return DialogItemTemplate{.windowClass = WC_BUTTON,
                              .text = text,
                              .style = BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP | extraStyle,
                              .id = id,
                              .x = x,
                              .y = 10,
                              .cx = 60,
                              .cy = 24};
}

DialogTemplate Dialog(ULONG id, std::vector<DialogItemTemplate> children) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.frame = DialogItemTemplate{.windowClass = WC_FRAME,
                                      .text = "Prüfdialog",
                                      .style = FS_DLGBORDER | WS_VISIBLE,
                                      .createFlags = FCF_TITLEBAR | FCF_DLGBORDER,
                                      .x = 50,
                                      .y = 50,
                                      .cx = 400,
                                      .cy = 300,
                                      .children = std::move(children)};
    return dialog;
}

} // namespace

std::string ProjectHelpLibraryText() {
    return ReadFileText(KAVOLI_HELP_LIBRARY_SOURCE).value_or("");
}

ProgramResources HelpTestResources() {
    ProgramResources resources;
    // Starts at y = 50, clear of the buttons, which end at 10 + 24 = 34.
    DialogItemTemplate notebook{.windowClass = WC_STATIC,
                                .style = SS_TEXT | WS_VISIBLE,
                                .id = 703,
                                .x = 10,
                                .y = 50,
                                .cx = 380,
                                .cy = 200};
    resources.dialogs.push_back(
        Dialog(testDialogId, {Button(701, "Eins", 10), Button(702, "Zwei", 80), notebook,
                              Button(704, "Hilfe", 150, BS_HELP)}));
    DialogTemplate page = Dialog(testPageId, {Button(721, "Drei", 10), Button(722, "Vier", 80)});
    // The page sits inside another dialog's control, so it drops the border and title bar that
    // Dialog() gives.
    page.frame.style = WS_VISIBLE;
    page.frame.createFlags = 0;
    resources.dialogs.push_back(page);
    resources.dialogs.push_back(Dialog(testUnlistedDialogId, {Button(731, "Fünf", 10)}));
    resources.dialogs.push_back(Dialog(testMissingPanelsDialogId, {Button(741, "Sechs", 10)}));
    resources.helpTables.push_back(HelpTable{
        .id = testHelpTableId,
        .entries = {HelpTableEntry{static_cast<USHORT>(testDialogId), 70, 95},
                    HelpTableEntry{static_cast<USHORT>(testMissingPanelsDialogId), 74, 5555}}});
    // Control 721 belongs to page 720 but is listed in the subtable of dialog 700, beside the
    // page's own id. Buttons 702, 704 and 722 have no entry.
    resources.helpSubtables.push_back(
        HelpSubtable{.id = 70,
                     .entries = {HelpSubtableEntry{701, 111}, HelpSubtableEntry{721, 121},
                                 HelpSubtableEntry{static_cast<USHORT>(testPageId), 141}}});
    resources.helpSubtables.push_back(
        HelpSubtable{.id = 74, .entries = {HelpSubtableEntry{741, 5556}}});
    resources.strings = {StringResource{.id = 101, .text = "Kavoli.hlp"},
                         StringResource{.id = 102, .text = "Kavoli"}};
    return resources;
}

void HelpTest::SetUp() {
    ASSERT_TRUE(directory.isValid());
    std::filesystem::create_directory(ExecutableDirectory());
    MachineSeam seam = RealMachineSeam();
    const std::string executable = ExecutableDirectory() + "/kavoli";
    // Captures the path by value, because the function outlives SetUp.
    seam.executablePath = [executable] { return executable; };
    machine = std::make_unique<MachineSeamOverride>(seam);
    hab = WinQueryAnchorBlock(HWND_DESKTOP);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, 0u);
}

// The queue goes first, so help windows still see the pretended executable path while they are
// destroyed.
void HelpTest::TearDown() {
    WinDestroyMsgQueue(hmq); // destroys the help instances that are left, viewers included
    machine.reset();
}

void HelpTest::WriteLibrary(const std::string& name, const std::string& text) const {
    WriteFileText(ExecutableDirectory() + "/" + name, text);
}

std::string HelpTest::ExecutableDirectory() const {
    return directory.path().toStdString() + "/bin";
}

// The two text fields point into the fixture's own arrays, so a test can alter title or
// libraryName beforehand.
HELPINIT HelpTest::ProgramHelpInit() {
    HELPINIT init;
    init.cb = 44;
    init.phtHelpTable = MakeHelpTableReference(testHelpTableId);
    init.pszHelpWindowTitle = title;
    init.pszHelpLibraryName = libraryName;
    return init;
}

// Writes the library before creating the instance. The checks are EXPECT because gtest's ASSERT
// needs a void function, so a caller may get 0 back.
HWND HelpTest::CreateProgramHelpInstance() {
    WriteLibrary("Kavoli.hlp", ProjectHelpLibraryText());
    HELPINIT init = ProgramHelpInit();
    const HWND instance = WinCreateHelpInstance(hab, &init);
    EXPECT_EQ(init.ulReturnCode, HMERR_NO_ERROR);
    EXPECT_NE(instance, 0u);
    return instance;
}

HelpViewerState HelpTest::ViewerState(HWND instance) const {
    HelpViewerState state;
    EXPECT_TRUE(QueryHelpViewerState(instance, &state));
    return state;
}

// Window system events are processed first, so messages they post are dispatched in the same call.
// Peeking does not wait: the loop ends on an empty queue, or at WM_QUIT, which is removed while
// later messages stay queued.
void HelpTest::DispatchPending() {
    ProcessWindowSystemEvents();
    QMSG message;
    while (WinPeekMsg(hab, &message, 0, 0, 0, PM_REMOVE)) {
        if (message.msg == WM_QUIT) {
            break;
        }
        WinDispatchMsg(hab, &message);
    }
}
