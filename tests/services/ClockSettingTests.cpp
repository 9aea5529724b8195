// Setting the clock with the machine faked: never the real clock, never the real time service.
#include "platform/services/ClockSetting.h"
#include "platform/services/TimedatedClient.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// These tests set the clock through a fake machine that records each request and returns the
// answers a test gives it. SetClockThrough gets the fake's callbacks from Backend(): it converts
// the local time, tries the direct setting, and turns to the time service when that is refused for
// lack of access. The recorded settings and shifts then show which way was taken. Two more tests
// check how D-Bus error names map to return codes and put a harmless query to the real service.
constexpr std::int64_t noon = 1'711'540'800; // 2024-03-27 12:00:00 UTC
// In microseconds, unlike noon, which is in seconds. It lies 5 s before noon, so a setting to
// 12:00:00 needs a shift of 5'000'000.
constexpr std::int64_t now = noon * 1'000'000 - 5'000'000;

// Records what reached the machine; answers as told.
struct FakeMachine {
    // ERROR_ACCESS_DENIED here sends the request on to the time service; NO_ERROR and
    // ERROR_TS_DATETIME end it.
    APIRET clockAnswer = NO_ERROR;
    APIRET serviceAnswer = NO_ERROR;
    std::vector<DATETIME> clockSettings;
    std::vector<std::int64_t> serviceShifts;

    // The callbacks hold this pointer, so the machine must outlive the backend and must not be
    // moved while one is in use.
    ClockSettingBackend Backend() {
        ClockSettingBackend backend;
        // Reads only minutes and seconds for the result. Hundredths are left out, so
        // SetClockThrough has to add them itself.
        backend.utcSecondsFromLocal = [](const DATETIME& local) -> std::optional<std::int64_t> {
            if (local.month < 1 || local.month > 12 || local.hours > 23) {
                return std::nullopt;
            }
            return noon + local.minutes * 60 + local.seconds; // a zone where 12:00 is noon UTC
        };
        backend.setClockDirectly = [this](const DATETIME& local) {
            // Recorded before the answer is given, so a refused try counts too.
            clockSettings.push_back(local);
            return clockAnswer;
        };
        backend.readRealtimeClock = [] { return now; };
        backend.shiftClockThroughService = [this](std::int64_t delta) {
            serviceShifts.push_back(delta);
            return serviceAnswer;
        };
        return backend;
    }
};

DATETIME At(UCHAR minutes, UCHAR seconds, UCHAR hundredths, UCHAR month = 3) {
    DATETIME local;
    local.hours = 12;
    local.minutes = minutes;
    local.seconds = seconds;
    local.hundredths = hundredths;
    local.day = 27;
    local.month = month;
    local.year = 2024;
    return local;
}

TEST(ClockSettingTest, WithTheRightTheClockIsSetDirectly) {
    FakeMachine machine;
    EXPECT_EQ(SetClockThrough(At(1, 2, 34), machine.Backend()), NO_ERROR);
    // ASSERT, because the lines below index the first element.
    ASSERT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(machine.clockSettings[0].minutes, 1);
    EXPECT_EQ(machine.clockSettings[0].hundredths, 34);
    EXPECT_TRUE(machine.serviceShifts.empty());
}

TEST(ClockSettingTest, WithoutTheRightTheTimeServiceMovesTheClockFromNow) {
    struct Case {
        APIRET serviceAnswer;
        APIRET result;
    };
    constexpr Case cases[] = {
        {NO_ERROR, NO_ERROR},
        {ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED}, // refused, or synchronisation is on
        {ERROR_NOT_READY, ERROR_NOT_READY},         // no bus or no service
    };
    for (const Case& c : cases) {
        FakeMachine machine;
        // The direct way is refused first; only then is the service's answer the result.
        machine.clockAnswer = ERROR_ACCESS_DENIED;
        machine.serviceAnswer = c.serviceAnswer;
        // The target is noon plus 500'000 µs and now is noon less 5'000'000 µs, which gives a
        // shift of 5'500'000.
        EXPECT_EQ(SetClockThrough(At(0, 0, 50), machine.Backend()), c.result);
        // 12:00:00.50 is 5.5 s ahead of the fake's now.
        EXPECT_EQ(machine.serviceShifts, std::vector<std::int64_t>{5'500'000});
    }
}

TEST(ClockSettingTest, FieldsThatFormNoTimeAreRefusedBeforeTheMachine) {
    // The fake's conversion does not look at hundredths, so 100 must be caught by SetClockThrough;
    // for month 13 the conversion gives nothing.
    for (const DATETIME& local : {At(0, 0, 100), At(0, 0, 0, 13)}) {
        FakeMachine machine;
        EXPECT_EQ(SetClockThrough(local, machine.Backend()), ERROR_TS_DATETIME);
        EXPECT_TRUE(machine.clockSettings.empty());
        EXPECT_TRUE(machine.serviceShifts.empty());
    }
    FakeMachine machine;
    // Unlike a refusal for lack of access, this one must not be tried again through the service.
    machine.clockAnswer = ERROR_TS_DATETIME; // the kernel does not take it
    EXPECT_EQ(SetClockThrough(At(0, 0, 0), machine.Backend()), ERROR_TS_DATETIME);
    EXPECT_TRUE(machine.serviceShifts.empty());
}

TEST(ClockSettingTest, TimeServiceErrorsBecomeReturnCodes) {
    struct Case {
        const char* errorName;
        APIRET result;
    };
    constexpr Case cases[] = {
        {"org.freedesktop.DBus.Error.ServiceUnknown", ERROR_NOT_READY},
        {"org.freedesktop.DBus.Error.NoReply", ERROR_NOT_READY},
        {"org.freedesktop.DBus.Error.Disconnected", ERROR_NOT_READY},
        {"org.freedesktop.DBus.Error.AccessDenied", ERROR_ACCESS_DENIED},
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", ERROR_ACCESS_DENIED},
        {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled", ERROR_ACCESS_DENIED},
        {"org.freedesktop.DBus.Error.InvalidArgs", ERROR_TS_DATETIME},
        {"", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimedatedErrorResult(c.errorName), c.result) << c.errorName;
    }
}

// Asks the real time service a question that changes nothing, where there is one.
TEST(ClockSettingTest, TheTimeServiceAnswersOnTheSystemBus) {
    // QCoreApplication keeps references to argc and argv, so both, and the name they point to, are
    // declared before it and outlive it.
    int argc = 1;
    std::string name = "kavoli_services_tests";
    char* argv[] = {name.data(), nullptr};
    QCoreApplication application(argc, argv);
    const auto synchronised = QueryTimedatedSynchronisation();
    // No value means the question could not be asked, which skips the test; on and off both pass.
    if (!synchronised) {
        GTEST_SKIP() << "no system bus or no systemd-timedated here";
    }
    SUCCEED() << "time synchronisation " << (*synchronised ? "on" : "off");
}

} // namespace
