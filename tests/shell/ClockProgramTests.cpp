// The whole program: start-up, the loop, the ways to close it, the exit code; the notebook's
// form by system version.
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockProgram.h"
#include "shell/ClockState.h"
#include "shell/OpenSettingsNotebook.h"
#include "tests/shell/ClockTestSupport.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

// Drops the queue that ClockTest::SetUp made, while its fakes, resources and cleared clock state
// stay in place for RunClockProgram.
class ClockProgramTest : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        // The program makes its own queue.
        WinDestroyMsgQueue(hmq);
        // Zero tells ClockTest::TearDown, which destroys only a non-zero hmq, that this queue is
        // already gone.
        hmq = 0;
    }

    // Puts the program name first, so Run({}) passes an argument count of 1 and Run({"NOLOGO",
    // "more", "arguments"}) passes 4.
    int Run(std::initializer_list<const char*> arguments) {
        std::vector<const char*> argv;
        argv.reserve(arguments.size() + 1);
        argv.push_back("kavoli");
        for (const char* argument : arguments) {
            argv.push_back(argument);
        }
        return RunClockProgram(static_cast<int>(argv.size()), argv.data(), nullptr);
    }
};

TEST_F(ClockProgramTest, AltF4EndsTheLoopWithExitCodeZero) {
    // The layout that follows the first WM_USER measures the text; the first tick comes after it,
    // and at that tick the user presses Alt+F4.
    int layouts = 0;
    PmSeam& seam = CurrentPmSeam();
    const auto measure = seam.textBox;
    seam.textBox = [&](std::string_view text, std::string_view font) {
        // Empty text is not counted, and only the first real measurement posts a tick; later
        // layouts pass straight through to the fixture's own metrics.
        if (!text.empty() && ++layouts == 1) {
            WinPostMsg(CurrentClockState().textWindow, WM_TIMER, MPFROMSHORT(ClockTickTimerId), 0);
        }
        return measure(text, font);
    };
    int reads = 0;
    SWP shown{};
    machine.onClockRead = [&] {
        // The position has to be taken here, while the loop still runs and the frame exists; the
        // key then ends the loop.
        if (++reads == 2) {
            WinQueryWindowPos(CurrentClockState().frameWindow, &shown);
            InjectKey(CurrentClockState().frameWindow, VK_F4, 0, KC_ALT, false);
        }
    };
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(reads, 2) << "the settings load and one tick";
    EXPECT_NE(shown.fl & SWP_SHOW, 0u) << "the first layout showed the clock";
    // The default text has 51 characters, and the fake metrics give "10.Helv" 6 per character: 51
    // * 6 = 306.
    EXPECT_EQ(shown.cx, 306) << "sized to the default text";
    EXPECT_EQ(StoredString(FontNameSizeKey), "10.Helv");
}

TEST_F(ClockProgramTest, MenuCommandEndsTheLoopWithExitCodeZero) {
    // Posted, not sent, so the command waits in the queue until the loop fetches it.
    machine.onClockRead = [] {
        WinPostMsg(CurrentClockState().textWindow, WM_COMMAND, MPFROMSHORT(MenuCloseId),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
    };
    EXPECT_EQ(Run({"NOLOGO", "more", "arguments"}), 0);
}

TEST_F(ClockProgramTest, ExitCodeIsZeroWhenNoQueueCanBeMade) {
    hab = WinInitialize(0);
    const HMQ taken = WinCreateMsgQueue(hab, 0); // the thread's one queue is taken
    ASSERT_NE(taken, 0u);
    EXPECT_EQ(Run({}), 0);
    // SetUp cleared the clock state, so a handle here could only come from this run.
    EXPECT_EQ(CurrentClockState().frameWindow, 0u) << "no window was made";
}

struct VersionCase {
    const char* version;
    ULONG dialog;
};

// The form changes between "20.39" and "20.40"; with the variable unset the id is that of the
// newer form.
constexpr VersionCase versionCases[] = {
    {"20.30", 200}, {"20.39", 200}, {"20.40", 1000}, {"20.45", 1000}, {nullptr, 1000},
};

TEST(SettingsNotebookDialogId, FollowsTheMinorVersion) {
    for (const VersionCase& c : versionCases) {
        ScopedEnvironmentVariable version(
            "KAVOLI_OS_VERSION",
            c.version != nullptr ? std::optional<std::string>(c.version) : std::nullopt);
        EXPECT_EQ(SettingsNotebookDialogId(), c.dialog) << (c.version ? c.version : "unset");
    }
}

} // namespace
