// A clock driven as the platform and a user would drive it, on fakes: a clock the tests advance
// second by second, recorded beeps, a clock setting that accepts or refuses, an executable
// directory (and so Kavoli.ini) in a temporary directory, injected system values and text
// metrics, and message boxes answered without showing them.
#pragma once

#include "platform/cp/DosDateTime.h"
#include "platform/cp/MachineSeam.h"
#include "platform/pm/Pm.h"
#include "platform/pm/PmSeam.h"
#include "platform/prf/PrfProfile.h"
#include "tests/support/LocalMoments.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view CentralEuropeRule = "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600";

struct Beep {
    ULONG frequency = 0;
    ULONG duration = 0;
    bool operator==(const Beep&) const = default;
};

struct ShownMessageBox {
    std::string text;
    std::string caption;
    ULONG style = 0;
};

// The machine the clock runs on in a test.
struct FakeMachine {
    LocalSeconds now = LocalTime(2024, 6, 12, 10, 15, 30);
    bool refuseClockSetting = false;
    bool timeSynchronised = false; // the system synchronises its clock: every setting refused
    // The system zone: one offset all year, or moving local time itself.
    SystemDaylight systemDaylight = SystemDaylight::KeptOffset;
    // Clock settings wait for AnswerClockSetting, as while the user authorises.
    bool holdClockAnswers = false;
    std::vector<DATETIME> clockSettings; // every clock setting asked for, accepted or not
    std::vector<Beep> beeps;
    std::vector<ULONG> sleeps;
    int freeSpaceQueries = 0; // each one gives one MiB more, so "%LC" shows the count
    std::string executablePath;
    std::string driveDirectory;
    std::function<void()> onClockRead; // called after each DosGetDateTime, as a user would act
};

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the clock's windows as start-up does and processes the first WM_USER and layout.
    void StartClock();
    // Dispatches every message waiting in the queue, as the message loop would. The real
    // one-second timer that each WM_USER starts is stopped again at once (its restarts counted),
    // so only the ticks the test posts run.
    void DispatchPending();
    // The platform's timer tick: the clock has moved on one second, WM_TIMER 1001 arrives.
    void Tick();
    void TickFor(int seconds);
    // A tick that reads the given moment (a late timer can skip seconds).
    void TickAt(LocalSeconds moment);
    // Sets the fake clock so that the next tick reads firstTickMoment.
    void SetClockBeforeTick(LocalSeconds firstTickMoment);
    // Answers the oldest clock setting held back: accepted, the clock moves by what was asked
    // relative to the moment of the request, as the time service does.
    void AnswerClockSetting(bool accept);
    std::size_t HeldClockSettings() const;
    // The TZ variable for this test (unset by default).
    void SetTz(const std::optional<std::string>& value);

    HWND Frame() const;
    HWND Text() const;
    std::string ClockText() const;
    SWP FramePosition() const;
    // A desktop point inside the text window (its middle).
    POINTL InsideClock() const {
        const SWP frame = FramePosition();
        return {frame.x + frame.cx / 2, frame.y + frame.cy / 2};
    }
    SWP TextPosition() const;

    // The settings profile beside the fake executable.
    std::string ProfilePath() const;
    void StoreLong(std::string_view key, LONG value);
    void StorePair(std::string_view key, LONG first, LONG second);
    void StoreString(std::string_view application, std::string_view key, const std::string& text);
    void StoreColour(std::string_view key, std::array<BYTE, 3> blueGreenRed);
    std::optional<LONG> StoredLong(std::string_view key) const;
    std::optional<std::array<LONG, 2>> StoredPair(std::string_view key) const;
    std::optional<std::string> StoredString(std::string_view key) const;
    std::optional<std::array<BYTE, 3>> StoredColour(std::string_view key) const;

    FakeMachine machine;
    std::map<LONG, LONG> systemValues; // injected WinQuerySysValue answers
    // Text metrics: width per character (Unicode characters) by font, ascent and descent.
    std::map<std::string, LONG> fontCharacterWidths{{"10.Helv", 6}, {"12.Courier", 9}};
    LONG characterWidth = 6; // fonts not in the map
    LONG fontAscent = 13;
    LONG fontDescent = 3;
    std::optional<TextBoxMetrics> fixedTextBox; // when set, the box of every text
    std::vector<std::string> measuredFonts;
    std::optional<HWND> fakeFocus;              // WinQueryFocus answer when set
    std::map<HWND, std::string> fakeClassNames; // WinQueryClassName answers
    std::vector<ShownMessageBox> messageBoxes;
    int timerStarts = 0;     // timer 1001 found running after a WM_USER
    bool quitPosted = false; // WM_QUIT came out of the queue

    HAB hab = 0;
    HMQ hmq = 0;

private:
    struct HeldClockSetting {
        std::chrono::seconds shift;
        ClockSettingDone done;
    };
    std::vector<HeldClockSetting> heldClockSettings;
    APIRET AnswerAtOnce(const DATETIME& dateTime);

    QTemporaryDir directory;
    std::unique_ptr<ScopedEnvironmentVariable> configHome;
    std::unique_ptr<ScopedEnvironmentVariable> timeZone;
    std::unique_ptr<MachineSeamOverride> machineOverride;
    std::unique_ptr<PmSeamOverride> pmOverride;
};

// Records the messages that reach the text window's base procedure (after SubTextWin), by
// putting itself between SubTextWin and that procedure.
class BaseProcedureProbe {
public:
    BaseProcedureProbe();
    ~BaseProcedureProbe();
    BaseProcedureProbe(const BaseProcedureProbe&) = delete;
    BaseProcedureProbe& operator=(const BaseProcedureProbe&) = delete;

    const std::vector<ULONG>& Messages() const;
};
