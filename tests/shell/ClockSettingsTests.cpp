// The settings load on WM_USER: defaults, stored values, today's user holiday, the tick.
#include "settings/ProfileKeys.h"
#include "shell/ClockSettings.h"
#include "shell/ClockState.h"
#include "tests/shell/ClockTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

TEST_F(ClockTest, EmptyProfileGivesTheDefaults) {
    // Together with the check for the file near the end, this shows that the start itself creates
    // the profile.
    ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(ProfilePath())));
    machine.now = LocalTime(2024, 6, 12, 10, 15, 30); // a Wednesday without a holiday
    StartClock();
    // 2024 is a leap year: January to May have 31 + 29 + 31 + 30 + 31 = 152 days, and 12 more give
    // day 164.
    EXPECT_EQ(ClockText(), " Mittwoch, 12. Juni 2024 10:15  24. Woche 164. Tag ");
    const ClockState& clock = CurrentClockState();
    EXPECT_EQ(clock.displayFormat, DefaultClockFormat);
    EXPECT_EQ(clock.dstState, -1);
    EXPECT_EQ(clock.stackingMode, 0);
    EXPECT_EQ(clock.notMovable, 0);
    std::array<char, 260> font{};
    // QPF_NOINHERIT limits the query to the text window itself, so a value set on an owner cannot
    // pass for its own.
    EXPECT_GT(WinQueryPresParam(Text(), PP_FONTNAMESIZE, 0, nullptr,
                                static_cast<ULONG>(font.size()), font.data(), QPF_NOINHERIT),
              0u);
    EXPECT_STREQ(font.data(), "10.Helv");
    std::array<BYTE, 3> colour{};
    // A result of 0 means the parameter is not set: with no stored colour, the load puts none on
    // the window.
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_FOREGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        0u);
    EXPECT_EQ(
        WinQueryPresParam(Text(), PP_BACKGROUNDCOLOR, 0, nullptr, 3, colour.data(), QPF_NOINHERIT),
        0u);
    EXPECT_EQ(timerStarts, 1) << "the tick runs from the first WM_USER";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(ProfilePath())));
    EXPECT_EQ(StoredString(FontNameSizeKey), "10.Helv");
}

TEST_F(ClockTest, StoredValuesGoIntoTheClockState) {
    StoreLong(SommerzeitKey, 3600);
    StoreLong(PositionKey, 4);
    StoreLong(VerschiebbarKey, 1);
    StoreString(SettingsApplication, InitStrKey, "%H.%M Uhr");
    StartClock();
    // A reference to the one shared state, so the checks after the second WM_USER see the new
    // values without fetching it again.
    const ClockState& clock = CurrentClockState();
    EXPECT_EQ(clock.dstState, 3600);
    EXPECT_EQ(clock.stackingMode, 4);
    EXPECT_EQ(clock.notMovable, 1);
    EXPECT_EQ(ClockText(), "10.15 Uhr");

    // Another WM_USER replaces them all and starts the tick anew.
    StoreLong(SommerzeitKey, -1);
    StoreLong(PositionKey, 0);
    StoreLong(VerschiebbarKey, 0);
    WinPostMsg(Text(), WM_USER, 0, 0);
    DispatchPending();
    EXPECT_EQ(clock.dstState, -1);
    EXPECT_EQ(clock.stackingMode, 0);
    EXPECT_EQ(clock.notMovable, 0);
    // One start for each of the two WM_USER messages, counted by DispatchPending.
    EXPECT_EQ(timerStarts, 2);
}

// One profile and one day, with the text the clock must then show.
struct HolidayCase {
    const char* name;
    LocalSeconds today;
    const char* format;
    const char* key;     // stored under "Feiertage", null: none
    const char* holiday; // its text
    const char* shown;
};

// The key looked up is day and month without leading zeros, so 12 June is found as "12.6" but not
// as "12.06". Without a match, "%F" falls back to the built-in holiday or the weekday name. An
// entry with empty text still counts as a match, so "[%F]" becomes "[]". In "%%F %F" only the
// second code is replaced, which gives "%F X".
const HolidayCase holidayCases[] = {
    {"today's holiday", LocalTime(2024, 6, 12, 9, 0, 0), "%F, %t.%m.", "12.6", "Geburtstag",
     "Geburtstag, 12.06."},
    {"every %F", LocalTime(2024, 6, 12, 9, 0, 0), "%F/%F", "12.6", "Geburtstag",
     "Geburtstag/Geburtstag"},
    {"no %F in the format", LocalTime(2024, 6, 12, 9, 0, 0), "%A %t.", "12.6", "Geburtstag",
     "Mittwoch 12."},
    {"another day", LocalTime(2024, 6, 13, 9, 0, 0), "%F", "12.6", "Geburtstag", "Donnerstag"},
    {"over a built-in holiday", LocalTime(2024, 10, 3, 9, 0, 0), "%F", "3.10", "Mein Tag",
     "Mein Tag"},
    {"leading zero never found", LocalTime(2024, 10, 3, 9, 0, 0), "%F", "03.10", "Mein Tag",
     "Tag der Deutschen Einheit"},
    {"leading zero in the month", LocalTime(2024, 6, 12, 9, 0, 0), "%F", "12.06", "Geburtstag",
     "Mittwoch"},
    {"empty text removes %F", LocalTime(2024, 6, 12, 9, 0, 0), "[%F]", "12.6", "", "[]"},
    {"literal percent kept", LocalTime(2024, 6, 12, 9, 0, 0), "%%F %F", "12.6", "X", "%F X"},
};

TEST_F(ClockTest, TodaysUserHolidayReplacesPercentF) {
    for (const HolidayCase& c : holidayCases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty profile; otherwise a holiday key from an earlier case
        // would still match.
        QFile::remove(QString::fromStdString(ProfilePath()));
        machine.now = c.today;
        StoreString(SettingsApplication, InitStrKey, c.format);
        if (c.key != nullptr) {
            StoreString(HolidaysApplication, c.key, c.holiday);
        }
        // Only the first case creates the windows. Later ones reuse them and load the new profile
        // through another WM_USER.
        if (Frame() == 0) {
            StartClock();
        } else {
            WinPostMsg(Text(), WM_USER, 0, 0);
            DispatchPending();
        }
        EXPECT_EQ(ClockText(), c.shown);
    }
}

TEST_F(ClockTest, DisplayFormatIsKeptToItsCharacters) {
    // This is 83 characters in 86 bytes, as each umlaut takes two. What is kept is 79 characters
    // in 80 bytes: the cut falls between two characters, never inside one, and "%H" is lost, so no
    // hour appears in the text.
    const std::string stored = std::string(78, 'x') + "äöü%H";
    StoreString(SettingsApplication, InitStrKey, stored);
    StartClock();
    EXPECT_EQ(CurrentClockState().displayFormat, std::string(78, 'x') + "ä");
    EXPECT_EQ(ClockText(), std::string(78, 'x') + "ä");
}

} // namespace
