/*
 * Runs the clock on fakes: SetUp replaces the machine and window-system seams with lambdas that
 * read and write the fixture's own members, so a test steers the clock by changing those members
 * at any time. Messages go through a real queue, but DispatchPending empties it on request and
 * stops the real timer, which leaves time to the ticks a test posts. Clock settings are either
 * answered at once or held until AnswerClockSetting. The Store and Stored helpers open the profile
 * afresh for each access, so they see what the clock wrote. Clock, help and daylight state are
 * global, so SetUp clears them before each test.
 */
#include "tests/shell/ClockTestSupport.h"

#include "calendar/Utf8Text.h"
#include "help/ClockHelp.h"
#include "resources/KavoliResources.h"
#include "resources/Kavoli_Dlg.h"
#include "settings/ProfileKeys.h"
#include "shell/ClockProgram.h"
#include "shell/ClockState.h"
#include "shell/DaylightSwitch.h"

namespace {

// Opens the test's profile file for one access.
class Profile {
public:
    // The destructor closes the file at the end of the helper that opened it, so no handle is
    // still open when the clock reads or writes the same profile.
    explicit Profile(const std::string& path) : handle(PrfOpenProfile(0, path.c_str())) {}
    ~Profile() { PrfCloseProfile(handle); }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    // Lets a Profile be passed directly to the Prf calls.
    operator HINI() const { return handle; }

private:
    HINI handle;
};

// A string_view need not end in a zero, which the Prf calls require. The temporary string lives to
// the end of the full call expression, long enough for c_str().
std::string Name(std::string_view name) {
    return std::string(name);
}

// Kept outside the class because a window procedure is a plain function without an object. The
// probes share these two variables, so only one can be active at a time.
std::vector<ULONG> probedMessages;
PFNWP probedProcedure = nullptr;

MRESULT ProbeProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Noted before the call, so messages nested inside the base procedure come after the one that
    // caused them.
    probedMessages.push_back(msg);
    return probedProcedure(hwnd, msg, mp1, mp2);
}

} // namespace

// The order matters: environment and seams come first, so that the window system and the clock
// state are set up on the fakes and not on the real machine.
void ClockTest::SetUp() {
    ASSERT_TRUE(directory.isValid());
    const std::string root = directory.path().toStdString();
    // Keeps configuration files in the temporary directory, away from those of the user who runs
    // the tests.
    configHome = std::make_unique<ScopedEnvironmentVariable>("XDG_CONFIG_HOME", root + "/config");
    // Removes a TZ value inherited from the host, so that it cannot change the results; SetTz puts
    // one in where a test needs it.
    timeZone = std::make_unique<ScopedEnvironmentVariable>("TZ", std::nullopt);
    machine.executablePath = root + "/kavoli";
    machine.driveDirectory = root;

    MachineSeam fakes;
    fakes.readClock = [this](DATETIME& dateTime) {
        // The time is copied before the hook runs, so a change the hook makes to machine.now shows
        // only at the next read.
        dateTime = DateTimeAt(machine.now);
        if (machine.onClockRead) {
            machine.onClockRead();
        }
        return NO_ERROR;
    };
    fakes.setClock = [this](const DATETIME& dateTime) { return AnswerAtOnce(dateTime); };
    fakes.setClockAsync = [this](const DATETIME& dateTime, ClockSettingDone done) {
        // A synchronised machine refuses at once, even while answers are being held.
        if (machine.holdClockAnswers && !machine.timeSynchronised) {
            machine.clockSettings.push_back(dateTime);
            // Keeps the distance, not the target. Asked at 10:15:30 for 11:15:30, the shift is
            // 3600 seconds; accepted three ticks later, the clock goes from 10:15:33 to 11:15:33.
            heldClockSettings.push_back({MomentOf(dateTime) - machine.now, std::move(done)});
            return;
        }
        // On this path the callback runs before the request returns.
        done(AnswerAtOnce(dateTime));
    };
    fakes.systemDaylight = [this] { return machine.systemDaylight; };
    fakes.beep = [this](ULONG frequency, ULONG duration) {
        machine.beeps.push_back({frequency, duration});
    };
    fakes.sleep = [this](ULONG milliseconds) { machine.sleeps.push_back(milliseconds); };
    fakes.executablePath = [this] { return machine.executablePath; };
    fakes.driveDirectory = [this](ULONG) -> std::optional<std::string> {
        return machine.driveDirectory;
    };
    // Counts up before it answers: the first query gives 1 MiB, the second 2 MiB, so each text
    // expansion can be told from the last.
    fakes.freeBytes = [this](const std::string&) -> std::optional<unsigned long long> {
        return static_cast<unsigned long long>(++machine.freeSpaceQueries) * 1024ull * 1024ull;
    };
    machineOverride = std::make_unique<MachineSeamOverride>(std::move(fakes));

    systemValues = {{SV_CXSCREEN, 1024}, {SV_CYSCREEN, 768}};
    PmSeam seam;
    seam.sysValue = [this](LONG index) -> std::optional<LONG> {
        const auto found = systemValues.find(index);
        return found != systemValues.end() ? std::optional<LONG>(found->second) : std::nullopt;
    };
    seam.textBox = [this](std::string_view text,
                          std::string_view font) -> std::optional<TextBoxMetrics> {
        // Recorded before the fixed box is considered, so the list of fonts is complete in both
        // modes.
        measuredFonts.emplace_back(font);
        if (fixedTextBox) {
            return fixedTextBox;
        }
        const auto width = fontCharacterWidths.find(std::string(font));
        // Counts characters, not bytes, so an umlaut is as wide as any other letter: "10:15" is 5
        // * 6 = 30 wide in "10.Helv" and 5 * 9 = 45 in "12.Courier".
        return TextBoxMetrics{
            static_cast<LONG>(CountUtf8Characters(text)) *
                (width != fontCharacterWidths.end() ? width->second : characterWidth),
            fontAscent, fontDescent};
    };
    // Two kinds of nothing: an unset fakeFocus injects no answer, while a value of 0 says that no
    // window has the focus.
    seam.focusWindow = [this]() -> std::optional<HWND> { return fakeFocus; };
    seam.className = [this](HWND hwnd) -> std::optional<std::string> {
        const auto found = fakeClassNames.find(hwnd);
        return found != fakeClassNames.end() ? std::optional<std::string>(found->second)
                                             : std::nullopt;
    };
    seam.messageBoxAnswer = [this](std::string_view text, std::string_view caption,
                                   ULONG style) -> std::optional<ULONG> {
        // Answers without waiting for a user, so a message box cannot block a test.
        messageBoxes.push_back({std::string(text), std::string(caption), style});
        return MBID_OK;
    };
    pmOverride = std::make_unique<PmSeamOverride>(std::move(seam));

    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(hmq, 0u);
    RegisterKavoliResources();
    // These states outlive a test, so handles and settings from the one before must go before any
    // window is made.
    CurrentClockState() = ClockState{};
    CurrentHelpState() = ClockHelpState{};
    ResetDaylightSwitch();
}

// Records the request before deciding, so refused ones are listed too. Synchronisation is checked
// first and wins if both refusals are set.
APIRET ClockTest::AnswerAtOnce(const DATETIME& dateTime) {
    machine.clockSettings.push_back(dateTime);
    if (machine.timeSynchronised) {
        return ERROR_TS_SYNCHRONISED;
    }
    if (machine.refuseClockSetting) {
        return ERROR_ACCESS_DENIED;
    }
    // Sets the exact moment asked for, as no time passes between request and answer; a held
    // request moves by its shift instead.
    machine.now = MomentOf(dateTime);
    return NO_ERROR;
}

void ClockTest::AnswerClockSetting(bool accept) {
    ASSERT_FALSE(heldClockSettings.empty());
    // Taken out of the list before the callback runs, because the callback may ask for another
    // setting, and that append could move the elements.
    HeldClockSetting held = std::move(heldClockSettings.front());
    heldClockSettings.erase(heldClockSettings.begin());
    if (accept) {
        // Moved before the callback, so that code reading the clock there sees the new time. A
        // refusal leaves the clock as it is.
        machine.now += held.shift;
    }
    held.done(accept ? NO_ERROR : ERROR_ACCESS_DENIED);
}

std::size_t ClockTest::HeldClockSettings() const {
    return heldClockSettings.size();
}

void ClockTest::TearDown() {
    // Settings still waiting are answered, so nothing waits into the next test.
    while (!heldClockSettings.empty()) {
        AnswerClockSetting(true);
    }
    // Zero when a derived fixture has already given up the queue.
    if (hmq != 0) {
        WinDestroyMsgQueue(hmq);
    }
    CurrentClockState() = ClockState{};
    ResetDaylightSwitch();
    // The seams go only after the held answers and the queue, as both may still call into the
    // fakes. The environment is restored last, in the reverse order of SetUp.
    pmOverride.reset();
    machineOverride.reset();
    timeZone.reset();
    configHome.reset();
}

void ClockTest::StartClock() {
    CreateClockWindows();
    DispatchPending();
}

void ClockTest::DispatchPending() {
    QMSG message;
    // The limit turns messages that keep posting new ones into a test failure instead of a hang.
    for (int dispatched = 0; dispatched < 100000; ++dispatched) {
        if (WinPeekMsg(hab, &message, 0, 0, 0, PM_REMOVE) == FALSE) {
            return;
        }
        if (message.msg == WM_QUIT) {
            quitPosted = true;
            // Goes on after WM_QUIT, so messages behind it are still dispatched and a test can
            // look at the state afterwards.
            continue;
        }
        WinDispatchMsg(hab, &message);
        // Checked after the dispatch, because it is the handling of WM_USER that starts the timer.
        // WinStopTimer succeeds only if the timer was running, so one call both proves the start
        // and prevents real ticks.
        if (message.msg == WM_USER && message.hwnd == Text() &&
            WinStopTimer(hab, Text(), ClockTickTimerId) != FALSE) {
            ++timerStarts;
        }
    }
    ADD_FAILURE() << "the queue never ran empty";
}

void ClockTest::Tick() {
    // Advanced before the message is dispatched, since the tick handler reads the clock then.
    machine.now += std::chrono::seconds(1);
    WinPostMsg(Text(), WM_TIMER, MPFROMSHORT(ClockTickTimerId), 0);
    DispatchPending();
}

void ClockTest::TickAt(LocalSeconds moment) {
    // Sets the moment as given, without the extra second that Tick adds.
    machine.now = moment;
    WinPostMsg(Text(), WM_TIMER, MPFROMSHORT(ClockTickTimerId), 0);
    DispatchPending();
}

void ClockTest::TickFor(int seconds) {
    for (int second = 0; second < seconds; ++second) {
        Tick();
    }
}

void ClockTest::SetClockBeforeTick(LocalSeconds firstTickMoment) {
    // Tick adds one second before it posts: for a first tick at 02:00:00 the clock is set to
    // 01:59:59.
    machine.now = firstTickMoment - std::chrono::seconds(1);
}

void ClockTest::SetTz(const std::optional<std::string>& value) {
    timeZone->Set(value);
}

HWND ClockTest::Frame() const {
    return CurrentClockState().frameWindow;
}

HWND ClockTest::Text() const {
    return CurrentClockState().textWindow;
}

std::string ClockTest::ClockText() const {
    // Holds 299 bytes and the final zero; longer text would arrive cut.
    std::array<char, 300> text{};
    WinQueryWindowText(Text(), static_cast<LONG>(text.size()), text.data());
    return text.data();
}

SWP ClockTest::FramePosition() const {
    SWP position;
    WinQueryWindowPos(Frame(), &position);
    return position;
}

SWP ClockTest::TextPosition() const {
    SWP position;
    WinQueryWindowPos(Text(), &position);
    return position;
}

std::string ClockTest::ProfilePath() const {
    return directory.filePath("Kavoli.ini").toStdString();
}

// Writes the raw bytes of one LONG, the form that StoredLong reads back.
void ClockTest::StoreLong(std::string_view key, LONG value) {
    Profile profile(ProfilePath());
    ASSERT_TRUE(PrfWriteProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                                    &value, sizeof value));
}

void ClockTest::StorePair(std::string_view key, LONG first, LONG second) {
    // Both values go under one key as a single block, first value first, so StoredPair gets them
    // in the same order.
    const std::array<LONG, 2> values{first, second};
    Profile profile(ProfilePath());
    ASSERT_TRUE(PrfWriteProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                                    values.data(), sizeof values));
}

// Takes the application name as well, because holidays are stored outside the settings section.
void ClockTest::StoreString(std::string_view application, std::string_view key,
                            const std::string& text) {
    Profile profile(ProfilePath());
    ASSERT_TRUE(
        PrfWriteProfileString(profile, Name(application).c_str(), Name(key).c_str(), text.c_str()));
}

void ClockTest::StoreColour(std::string_view key, std::array<BYTE, 3> blueGreenRed) {
    Profile profile(ProfilePath());
    ASSERT_TRUE(PrfWriteProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                                    blueGreenRed.data(), 3));
}

std::optional<LONG> ClockTest::StoredLong(std::string_view key) const {
    Profile profile(ProfilePath());
    LONG value = 0;
    // On input the size is the room in the buffer. A missing key makes the query fail, which
    // callers see as nullopt, apart from a stored 0.
    ULONG size = sizeof value;
    if (PrfQueryProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(), &value,
                            &size) == FALSE) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::array<LONG, 2>> ClockTest::StoredPair(std::string_view key) const {
    Profile profile(ProfilePath());
    std::array<LONG, 2> values{};
    ULONG size = sizeof values;
    if (PrfQueryProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                            values.data(), &size) == FALSE) {
        return std::nullopt;
    }
    return values;
}

std::optional<std::string> ClockTest::StoredString(std::string_view key) const {
    Profile profile(ProfilePath());
    std::array<char, 300> text{};
    // With a null default there is nothing to fall back on, so a missing key yields 0 and becomes
    // nullopt.
    if (PrfQueryProfileString(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                              nullptr, text.data(), static_cast<ULONG>(text.size())) == 0) {
        return std::nullopt;
    }
    return std::string(text.data());
}

std::optional<std::array<BYTE, 3>> ClockTest::StoredColour(std::string_view key) const {
    Profile profile(ProfilePath());
    std::array<BYTE, 3> colour{};
    ULONG size = 3;
    if (PrfQueryProfileData(profile, Name(SettingsApplication).c_str(), Name(key).c_str(),
                            colour.data(), &size) == FALSE) {
        return std::nullopt;
    }
    return colour;
}

// The clock's text window must already have its base procedure in the state, as it is saved here
// and called for every message; so the probe comes after StartClock. It also clears what an
// earlier probe recorded.
BaseProcedureProbe::BaseProcedureProbe() {
    probedMessages.clear();
    probedProcedure = CurrentClockState().textBaseProc;
    CurrentClockState().textBaseProc = ProbeProcedure;
}

// Puts the saved procedure back; the windows have to be those the probe was made for.
BaseProcedureProbe::~BaseProcedureProbe() {
    CurrentClockState().textBaseProc = probedProcedure;
}

const std::vector<ULONG>& BaseProcedureProbe::Messages() const {
    // Refers to the shared list, so it grows while messages arrive and the next probe empties it.
    return probedMessages;
}
