// The asynchronous call to systemd-timedated against a fake time service on a private bus (a
// dbus-daemon of the test's own, given to the client as the system bus): the call returns at
// once, the answer comes through the event loop, and the service's errors become return codes.
#include "platform/services/TimedatedClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Answers SetTime only when the test says so, as while the user authorises.
class FakeTimedated : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.member() != QStringLiteral("SetTime")) {
            return false;
        }
        message.setDelayedReply(true);
        calls.push_back(message);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::vector<QDBusMessage> calls;
};

// One application, one private bus and one fake service for the whole program: the client's
// system bus connection is made once and kept.
class TimedatedAsyncTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "kavoli_timedated_tests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        directory = std::make_unique<QTemporaryDir>();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() || !directory->isValid()) {
            return;
        }
        busAddress = "unix:path=" + directory->path() + "/bus";
        daemon = std::make_unique<QProcess>();
        daemon->start("dbus-daemon",
                      {"--session", "--nofork", "--nopidfile", "--address=" + busAddress});
        if (!daemon->waitForStarted(5000)) {
            return;
        }
        // The client's "system bus" is the private one.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", busAddress.toUtf8());
        // A connection that failed stays failed under its name: a fresh name for each try
        // until the daemon listens.
        running = WaitUntil([] {
            if (QDBusConnection::connectToBus(busAddress, "fake-timedated").isConnected()) {
                return true;
            }
            QDBusConnection::disconnectFromBus("fake-timedated");
            return false;
        });
        if (running) {
            service = std::make_unique<QDBusConnection>(
                QDBusConnection::connectToBus(busAddress, "fake-timedated"));
        }
    }
    static void TearDownTestSuite() {
        service.reset();
        QDBusConnection::disconnectFromBus("fake-timedated");
        if (daemon) {
            daemon->kill();
            daemon->waitForFinished(5000);
        }
        daemon.reset();
        directory.reset();
        application.reset();
    }

    void SetUp() override {
        if (!running) {
            GTEST_SKIP() << "no dbus-daemon here";
        }
    }

    // Processes events until done() or 10 s have passed.
    static bool WaitUntil(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done()) {
            if (deadline.hasExpired()) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    static inline std::unique_ptr<QCoreApplication> application;
    static inline std::unique_ptr<QTemporaryDir> directory;
    static inline std::unique_ptr<QProcess> daemon;
    static inline std::unique_ptr<QDBusConnection> service;
    static inline QString busAddress;
    static inline bool running = false;
};

TEST_F(TimedatedAsyncTest, TheCallReturnsAtOnceAndTheAnswerComesLater) {
    struct Case {
        const char* name;
        std::optional<QString> errorName; // nothing: success
        APIRET result;
    };
    const Case cases[] = {
        {"authorised", std::nullopt, NO_ERROR},
        {"synchronisation on", QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
         ERROR_TS_SYNCHRONISED},
        {"not authorised", QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
         ERROR_ACCESS_DENIED},
    };
    FakeTimedated fake;
    ASSERT_TRUE(service->registerService("org.freedesktop.timedate1"));
    ASSERT_TRUE(service->registerVirtualObject("/org/freedesktop/timedate1", &fake));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.calls.clear();
        std::vector<APIRET> answers;
        ShiftClockThroughTimedatedAsync(-3'600'000'000LL,
                                        [&answers](APIRET answer) { answers.push_back(answer); });
        EXPECT_TRUE(answers.empty()) << "no waiting for the service";
        ASSERT_TRUE(WaitUntil([&] { return !fake.calls.empty(); }));
        const QList<QVariant> arguments = fake.calls[0].arguments();
        ASSERT_EQ(arguments.size(), 3);
        EXPECT_EQ(arguments[0].toLongLong(), -3'600'000'000LL);
        EXPECT_TRUE(arguments[1].toBool()) << "relative";
        EXPECT_TRUE(arguments[2].toBool()) << "interactive";
        // The event loop runs on while the service waits.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_TRUE(answers.empty());
        service->send(c.errorName ? fake.calls[0].createErrorReply(*c.errorName, "refused")
                                  : fake.calls[0].createReply());
        ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<APIRET>{c.result});
    }
    service->unregisterObject("/org/freedesktop/timedate1");
    service->unregisterService("org.freedesktop.timedate1");
}

// No program owns the name: the bus says so, and that is an answer too.
TEST_F(TimedatedAsyncTest, WithoutTheServiceTheAnswerIsNotReady) {
    std::vector<APIRET> answers;
    ShiftClockThroughTimedatedAsync(1, [&answers](APIRET answer) { answers.push_back(answer); });
    ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<APIRET>{ERROR_NOT_READY});
}

} // namespace
