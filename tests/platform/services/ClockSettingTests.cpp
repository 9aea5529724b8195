// Setting the clock with the machine faked: never the real clock, never the real time service.
#include "platform/services/ClockSetting.h"
#include "platform/services/TimedatedClient.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t noon = 1'711'540'800; // 2024-03-27 12:00:00 UTC
constexpr std::int64_t now = noon * 1'000'000 - 5'000'000;

// Records what reached the machine; answers as told. With holdServiceAnswer the time service
// keeps its answer until the test gives it, as while the user authorises.
struct FakeMachine {
    APIRET clockAnswer = NO_ERROR;
    APIRET serviceAnswer = NO_ERROR;
    bool kernelSynchronised = false;
    bool right = true;
    std::optional<bool> serviceSynchronises = false;
    bool holdServiceAnswer = false;
    std::vector<DATETIME> clockSettings;
    std::vector<std::int64_t> serviceShifts;
    std::vector<ClockSettingDone> heldAnswers;

    ClockSettingBackend Backend() {
        ClockSettingBackend backend;
        backend.utcSecondsFromLocal = [](const DATETIME& local) -> std::optional<std::int64_t> {
            if (local.month < 1 || local.month > 12 || local.hours > 23) {
                return std::nullopt;
            }
            return noon + local.minutes * 60 + local.seconds; // a zone where 12:00 is noon UTC
        };
        backend.kernelSynchronised = [this] { return kernelSynchronised; };
        backend.maySetDirectly = [this] { return right; };
        backend.serviceSynchronises = [this] { return serviceSynchronises; };
        backend.setClockDirectly = [this](const DATETIME& local) {
            clockSettings.push_back(local);
            return clockAnswer;
        };
        backend.readRealtimeClock = [] { return now; };
        backend.shiftClockThroughService = [this](std::int64_t delta, ClockSettingDone done) {
            serviceShifts.push_back(delta);
            if (holdServiceAnswer) {
                heldAnswers.push_back(std::move(done));
            } else {
                done(serviceAnswer);
            }
        };
        return backend;
    }

    // The result, when it is known by the time the call returns.
    std::optional<APIRET> Set(const DATETIME& local) {
        std::optional<APIRET> result;
        SetClockThrough(local, Backend(), [&result](APIRET answer) {
            EXPECT_FALSE(result) << "one answer only";
            result = answer;
        });
        return result;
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
    EXPECT_EQ(machine.Set(At(1, 2, 34)), NO_ERROR);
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
        machine.right = false;
        machine.serviceAnswer = c.serviceAnswer;
        EXPECT_EQ(machine.Set(At(0, 0, 50)), c.result);
        // 12:00:00.50 is 5.5 s ahead of the fake's now.
        EXPECT_EQ(machine.serviceShifts, std::vector<std::int64_t>{5'500'000});
        EXPECT_TRUE(machine.clockSettings.empty()) << "no direct try without the right";
    }
    // The right in force but the kernel refuses (a container): the time service is asked.
    FakeMachine machine;
    machine.clockAnswer = ERROR_ACCESS_DENIED;
    EXPECT_EQ(machine.Set(At(0, 0, 50)), NO_ERROR);
    EXPECT_EQ(machine.clockSettings.size(), 1u);
    EXPECT_EQ(machine.serviceShifts.size(), 1u);
}

TEST(ClockSettingTest, TheTimeServiceAnswersLaterAndOnce) {
    FakeMachine machine;
    machine.right = false;
    machine.holdServiceAnswer = true;
    std::vector<APIRET> answers;
    SetClockThrough(At(0, 0, 0), machine.Backend(),
                    [&answers](APIRET answer) { answers.push_back(answer); });
    EXPECT_TRUE(answers.empty()) << "the call does not wait for the answer";
    ASSERT_EQ(machine.heldAnswers.size(), 1u);
    // The shift was fixed when the request went out: 5 s from the fake's now.
    EXPECT_EQ(machine.serviceShifts, std::vector<std::int64_t>{5'000'000});
    machine.heldAnswers[0](ERROR_ACCESS_DENIED);
    EXPECT_EQ(answers, std::vector<APIRET>{ERROR_ACCESS_DENIED});
}

// While the system synchronises its clock, no way sets it.
TEST(ClockSettingTest, TimeSynchronisationRefusesEveryWay) {
    struct Case {
        const char* name;
        bool kernelSynchronised;
        bool right;
        std::optional<bool> serviceSynchronises;
        APIRET serviceAnswer;
        std::size_t serviceShifts;
    };
    const Case cases[] = {
        {"kernel synchronised, with the right", true, true, false, NO_ERROR, 0},
        {"kernel synchronised, without the right", true, false, false, NO_ERROR, 0},
        {"NTP property on, with the right", false, true, true, NO_ERROR, 0},
        // Without the right the time service is asked, and refuses itself.
        {"NTP on, without the right", false, false, true, ERROR_TS_SYNCHRONISED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMachine machine;
        machine.kernelSynchronised = c.kernelSynchronised;
        machine.right = c.right;
        machine.serviceSynchronises = c.serviceSynchronises;
        machine.serviceAnswer = c.serviceAnswer;
        EXPECT_EQ(machine.Set(At(0, 0, 0)), ERROR_TS_SYNCHRONISED);
        EXPECT_TRUE(machine.clockSettings.empty());
        EXPECT_EQ(machine.serviceShifts.size(), c.serviceShifts);
    }
    // A service that cannot be asked does not stop the direct way.
    FakeMachine machine;
    machine.serviceSynchronises = std::nullopt;
    EXPECT_EQ(machine.Set(At(0, 0, 0)), NO_ERROR);
    EXPECT_EQ(machine.clockSettings.size(), 1u);
}

TEST(ClockSettingTest, FieldsThatFormNoTimeAreRefusedBeforeTheMachine) {
    for (const DATETIME& local : {At(0, 0, 100), At(0, 0, 0, 13)}) {
        FakeMachine machine;
        EXPECT_EQ(machine.Set(local), ERROR_TS_DATETIME);
        EXPECT_TRUE(machine.clockSettings.empty());
        EXPECT_TRUE(machine.serviceShifts.empty());
    }
    FakeMachine machine;
    machine.clockAnswer = ERROR_TS_DATETIME; // the kernel does not take it
    EXPECT_EQ(machine.Set(At(0, 0, 0)), ERROR_TS_DATETIME);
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
        {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled", ERROR_TS_SYNCHRONISED},
        {"org.freedesktop.DBus.Error.InvalidArgs", ERROR_TS_DATETIME},
        {"", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimedatedErrorResult(c.errorName), c.result) << c.errorName;
    }
}

// Asks the real time service a question that changes nothing, where there is one.
TEST(ClockSettingTest, TheTimeServiceAnswersOnTheSystemBus) {
    int argc = 1;
    std::string name = "kavoli_services_tests";
    char* argv[] = {name.data(), nullptr};
    QCoreApplication application(argc, argv);
    const auto synchronised = QueryTimedatedSynchronisation();
    if (!synchronised) {
        GTEST_SKIP() << "no system bus or no systemd-timedated here";
    }
    SUCCEED() << "time synchronisation " << (*synchronised ? "on" : "off");
}

} // namespace
