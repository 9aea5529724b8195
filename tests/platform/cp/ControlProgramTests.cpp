// The Control Program services that stand between the program and the machine: the drive table,
// free space, system information, the boot configuration's TZ line, and the seam itself.
#include "platform/cp/BootConfig.h"
#include "platform/cp/DosDateTime.h"
#include "platform/cp/DosDrives.h"
#include "platform/cp/DosEnvironment.h"
#include "platform/cp/DosSystem.h"
#include "platform/cp/DriveTable.h"
#include "platform/cp/MachineSeam.h"
#include "platform/cp/SystemZone.h"
#include "tests/support/ScopedEnvironmentVariable.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// One lookup: a drive number counted from 1 for A, so 3 is C, and the text that assigns drives as
// semicolon-separated LETTER=path entries. A directory of nullopt means that the drive has none.
struct DriveCase {
    ULONG drive;
    const char* drives;
    std::optional<std::string> directory;
};

// With no entries only C exists, in a directory below the given home. An entry can add a drive,
// move C or, with an empty path, take C away.
TEST(DriveTable, MapsLettersToDirectories) {
    const std::string home = "/home/u/.config";
    const DriveCase cases[] = {
        {3, "", "/home/u/.config/kavoli/C"},
        {4, "", std::nullopt},
        {4, "D=/home;E=/media/usb", "/home"},
        {5, "D=/home;E=/media/usb", "/media/usb"},
        {4, "d=/srv", "/srv"},                    // letters in either case
        {3, "C=/data", "/data"},                  // replaces C
        {3, "C=", std::nullopt},                  // takes C away
        {4, "D=relative/path", std::nullopt},     // only absolute paths
        {4, "D/home;DD=/x;=/y;;D", std::nullopt}, // malformed entries are ignored
        {4, "D=/first;D=/second", "/second"},     // the last entry wins
        {0, "", std::nullopt},
        {27, "", std::nullopt},
    };
    for (const DriveCase& c : cases) {
        EXPECT_EQ(LookUpDriveDirectory(c.drive, c.drives, home), c.directory)
            << c.drive << " " << c.drives;
    }
}

// Drive 3 is the only one the fake knows. Drive 4 is a possible letter without a directory and
// gives ERROR_NOT_READY, whereas 27 lies beyond Z and gives ERROR_INVALID_DRIVE.
TEST(DosQueryFSInfo, GivesTheFreeSpaceOfTheDrivesDirectory) {
    MachineSeam fake;
    fake.driveDirectory = [](ULONG drive) -> std::optional<std::string> {
        return drive == 3 ? std::optional<std::string>("/c") : std::nullopt;
    };
    // The extra 100 bytes do not fill an allocation unit, so they have to vanish from the result:
    // 1572964 bytes free are reported as 1572864.
    fake.freeBytes = [](const std::string& directory) -> std::optional<unsigned long long> {
        return directory == "/c" ? std::optional<unsigned long long>(1572864ULL + 100)
                                 : std::nullopt;
    };
    MachineSeamOverride seam(fake);

    FSALLOCATE fsa;
    ASSERT_EQ(DosQueryFSInfo(3, FSIL_ALLOC, &fsa, sizeof fsa), NO_ERROR);
    // The cast comes first so that the whole product is computed in the wider type, whatever the
    // width of the three fields.
    const unsigned long long bytes =
        static_cast<unsigned long long>(fsa.cUnitAvail) * fsa.cSectorUnit * fsa.cbSector;
    EXPECT_EQ(bytes, 1572864ULL); // whole allocation units
    EXPECT_EQ(DosQueryFSInfo(4, FSIL_ALLOC, &fsa, sizeof fsa), ERROR_NOT_READY);
    EXPECT_EQ(DosQueryFSInfo(27, FSIL_ALLOC, &fsa, sizeof fsa), ERROR_INVALID_DRIVE);
    // The drive is good here, so the refusal comes from the information level, which is not
    // FSIL_ALLOC.
    EXPECT_EQ(DosQueryFSInfo(3, 2, &fsa, sizeof fsa), ERROR_INVALID_PARAMETER);
}

TEST(DosQueryFSInfo, HugeDrivesStillFitTheUnitCount) {
    MachineSeam fake;
    fake.driveDirectory = [](ULONG) -> std::optional<std::string> { return "/big"; };
    // 2^50 bytes in units of 512 would be 2^41 units, too many for a 32-bit count. The unit
    // therefore has to grow with the drive while the product stays exact.
    fake.freeBytes = [](const std::string&) -> std::optional<unsigned long long> {
        return 1ULL << 50; // a pebibyte
    };
    MachineSeamOverride seam(fake);
    FSALLOCATE fsa;
    ASSERT_EQ(DosQueryFSInfo(3, FSIL_ALLOC, &fsa, sizeof fsa), NO_ERROR);
    EXPECT_EQ(static_cast<unsigned long long>(fsa.cUnitAvail) * fsa.cSectorUnit * fsa.cbSector,
              1ULL << 50);
}

// A variable of nullopt stands for an unset one, which differs from a set but malformed text,
// though both end at 20.45.
struct VersionCase {
    std::optional<std::string> variable;
    ULONG major;
    ULONG minor;
};

// A text that is not two complete numbers in range is dropped as a whole: "x.30" does not keep its
// 30, and "20.3a" does not become 20.3. Both give 20.45.
TEST(DosQuerySysInfo, VersionComesFromKavoliOsVersion) {
    const VersionCase cases[] = {
        {std::nullopt, 20, 45}, {"20.30", 20, 30},   {"20.40", 20, 40}, {"21.5", 21, 5},
        {"20", 20, 45},         {"x.30", 20, 45},    {".30", 20, 45},   {"20.", 20, 45},
        {"20.3a", 20, 45},      {"99999.1", 20, 45},
    };
    for (const VersionCase& c : cases) {
        ScopedEnvironmentVariable version("KAVOLI_OS_VERSION", c.variable);
        ULONG values[2] = {};
        // The call fills one ULONG for each index from the first to the last, both included, so
        // this range needs room for two.
        ASSERT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, values, sizeof values),
                  NO_ERROR);
        EXPECT_EQ(values[0], c.major) << c.variable.value_or("(unset)");
        EXPECT_EQ(values[1], c.minor) << c.variable.value_or("(unset)");
    }
    ULONG boot = 0;
    ASSERT_EQ(DosQuerySysInfo(QSV_BOOT_DRIVE, QSV_BOOT_DRIVE, &boot, sizeof boot), NO_ERROR);
    EXPECT_EQ(boot, 3u);
    // The same two values with room for only one: the call must refuse instead of writing past the
    // variable.
    EXPECT_EQ(DosQuerySysInfo(QSV_VERSION_MAJOR, QSV_VERSION_MINOR, &boot, sizeof boot),
              ERROR_BUFFER_OVERFLOW);
}

// The path has 22 characters and needs 23 bytes with its terminator. The 8-byte buffer must come
// back as an empty string, not as a cut-off path that a caller could mistake for a real one.
TEST(DosQueryModuleName, RefusesABufferTooSmall) {
    MachineSeam fake;
    fake.executablePath = [] { return std::string("/opt/kavoli/bin/kavoli"); };
    MachineSeamOverride seam(fake);
    char large[64];
    ASSERT_EQ(DosQueryModuleName(0, sizeof large, large), NO_ERROR);
    EXPECT_STREQ(large, "/opt/kavoli/bin/kavoli");
    char small[8];
    EXPECT_EQ(DosQueryModuleName(0, sizeof small, small), ERROR_BUFFER_OVERFLOW);
    EXPECT_STREQ(small, "");
}

// A value of nullopt means that no line sets TZ, while an empty string means that a line sets it
// to nothing.
struct BootCase {
    const char* text;
    std::optional<std::string> value;
};

// Only a line that starts with the exact capitals "SET TZ=" counts, so the lower-case and the
// indented one are passed over. The carriage return and the end-of-file character 0x1A do not
// belong to the value.
TEST(BootConfig, TakesTheLastSetTzLine) {
    const BootCase cases[] = {
        {"", std::nullopt},
        {"REM nothing\nLIBPATH=.;\n", std::nullopt},
        {"SET TZ=CET-1CES,3,-1,0,7200,10,-1,0,10800,3600",
         "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600"},
        {"SET TZ=EST5EDT\r\nREM\r\nSET TZ=CET-1CES\r\n", "CET-1CES"},
        {"set tz=lower\n  SET TZ=indented\n", std::nullopt},
        {"SET TZ=\n", ""},
        {"SET TZ=GMT0BST\x1a", "GMT0BST"},
    };
    for (const BootCase& c : cases) {
        EXPECT_EQ(FindBootTzValue(c.text), c.value) << c.text;
    }
}

TEST(BootConfig, AppliesTheLineOfConfigSysOnTheBootDrive) {
    const auto directory =
        std::filesystem::temp_directory_path() /
        ("kavoli-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory);
    MachineSeam fake;
    fake.driveDirectory = [&](ULONG drive) -> std::optional<std::string> {
        return drive == 3 ? std::optional<std::string>(directory.string()) : std::nullopt;
    };
    MachineSeamOverride seam(fake);
    ScopedEnvironmentVariable tz("TZ", "inherited");

    ApplyBootConfigTz(); // no config.sys: the inherited value stays
    EXPECT_EQ(DosScanEnv("TZ"), "inherited");

    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the next call reads it.
    std::ofstream(directory / "config.sys")
        << "REM\nSET TZ=EET-2EES,3,-1,0,7200,10,-1,0,10800,3600\n";
    ApplyBootConfigTz();
    EXPECT_EQ(DosScanEnv("TZ"), "EET-2EES,3,-1,0,7200,10,-1,0,10800,3600");
    // The checks above are all EXPECTs, so the directory is removed even after one of them fails.
    std::filesystem::remove_all(directory);
}

// The inner block bounds the life of the override: the fakes hold inside it, and the checks after
// it see the real machine again.
TEST(MachineSeamOverride, ReplacesOnlyWhatItNamesAndRestores) {
    int beeps = 0;
    {
        MachineSeam fake;
        fake.beep = [&](ULONG, ULONG) { ++beeps; };
        fake.readClock = [](DATETIME& dateTime) {
            dateTime = DATETIME{};
            dateTime.year = 1999;
            return NO_ERROR;
        };
        MachineSeamOverride seam(fake);
        EXPECT_EQ(DosBeep(440, 200), NO_ERROR);
        // This tone is refused before it reaches the seam, which is why the counter below stands
        // at 1 and not at 2.
        EXPECT_EQ(DosBeep(20, 200), ERROR_INVALID_PARAMETER); // below the audible range
        DATETIME now;
        DosGetDateTime(&now);
        EXPECT_EQ(now.year, 1999);
        // The fake leaves this function empty, so finding one here shows that the override kept
        // the real one.
        EXPECT_TRUE(static_cast<bool>(CurrentMachineSeam().executablePath));
    }
    EXPECT_EQ(beeps, 1);
    DATETIME now;
    ASSERT_EQ(DosGetDateTime(&now), NO_ERROR);
    // The fake clock said 1999, so a year from 2024 on can only come from the restored clock.
    EXPECT_GE(now.year, 2024);
    EXPECT_LE(now.weekday, 6);
}

TEST(SystemZone, ConvertsInTheSystemZoneWhateverTzHolds) {
    // The clock's own rule grammar in TZ must never reach the C library's local time.
    ScopedEnvironmentVariable tz("TZ", "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    // The last moment is already 1 January 2025 in zones east of UTC and still 31 December 2024
    // elsewhere, so the way there and back can cross a year's end.
    for (const std::int64_t utc : {std::int64_t{0}, std::int64_t{951782400} /* 2000-02-29 */,
                                   std::int64_t{1735689599} /* 2024-12-31 23:59:59 UTC */}) {
        const DATETIME local = LocalDateTimeFromUtc(utc, 0);
        EXPECT_LE(local.weekday, 6);
        const auto back = UtcFromLocalDateTime(local);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, utc);
    }
    EXPECT_EQ(DosScanEnv("TZ"), "CET-1CES,3,-1,0,7200,10,-1,0,10800,3600");
    // The C library's mktime would roll 31 February 2024 over to 2 March, and month 13 into the
    // next year. The conversion must report such dates as impossible instead.
    DATETIME impossible;
    impossible.day = 31;
    impossible.month = 2;
    impossible.year = 2024;
    EXPECT_FALSE(UtcFromLocalDateTime(impossible).has_value());
    impossible.month = 13;
    EXPECT_FALSE(UtcFromLocalDateTime(impossible).has_value());
}

} // namespace
