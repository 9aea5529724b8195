/*
 * Talks to systemd-timedated over the D-Bus system bus: asks it to shift the clock, blocking or
 * not, and reads whether it synchronises the time. Both ways of shifting send the message built by
 * SetTimeCall and translate errors with TimedatedErrorResult, so callers get the same codes from
 * either. Each request first checks the bus connection and gives up at once without one.
 */
#include "platform/services/TimedatedClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QString>
#include <QVariant>
#include <array>

namespace {

constexpr auto serviceName = "org.freedesktop.timedate1";
constexpr auto objectPath = "/org/freedesktop/timedate1";
constexpr auto interfaceName = "org.freedesktop.timedate1";

// Long enough for the user to type a password into the authorisation dialog.
constexpr int authorisedCallTimeoutMilliseconds = 120'000;
// A property read waits for no dialog, so it can give up much sooner.
constexpr int queryTimeoutMilliseconds = 5'000;

// Errors that mean the service was not reached, gave no answer in time or does not offer the call,
// as opposed to an answer that refuses it.
constexpr std::array unavailableErrors = {
    std::string_view{"org.freedesktop.DBus.Error.ServiceUnknown"},
    std::string_view{"org.freedesktop.DBus.Error.NameHasNoOwner"},
    std::string_view{"org.freedesktop.DBus.Error.NoServer"},
    std::string_view{"org.freedesktop.DBus.Error.NoReply"},
    std::string_view{"org.freedesktop.DBus.Error.Timeout"},
    std::string_view{"org.freedesktop.DBus.Error.TimedOut"},
    std::string_view{"org.freedesktop.DBus.Error.Disconnected"},
    std::string_view{"org.freedesktop.DBus.Error.UnknownObject"},
    std::string_view{"org.freedesktop.DBus.Error.UnknownInterface"},
    std::string_view{"org.freedesktop.DBus.Error.UnknownMethod"},
    std::string_view{"org.freedesktop.systemd1.NoSuchUnit"},
};

} // namespace

// Names are compared whole. One that matches nothing here counts as a refusal, so a new
// "unavailable" error must be added to the list to be reported as ERROR_NOT_READY.
APIRET TimedatedErrorResult(std::string_view errorName) {
    for (const std::string_view unavailable : unavailableErrors) {
        if (errorName == unavailable) {
            return ERROR_NOT_READY;
        }
    }
    if (errorName == "org.freedesktop.DBus.Error.InvalidArgs") {
        return ERROR_TS_DATETIME;
    }
    if (errorName == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled") {
        return ERROR_TS_SYNCHRONISED;
    }
    return ERROR_ACCESS_DENIED;
}

namespace {

QDBusMessage SetTimeCall(std::int64_t deltaMicroseconds) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
        QString::fromLatin1(interfaceName), QStringLiteral("SetTime"));
    // The argument types form the D-Bus signature, here a 64-bit integer and two booleans; another
    // integer width would not match the method.
    call << static_cast<qlonglong>(deltaMicroseconds) << true << true; // relative, interactive
    // This flag in the message header permits an authorisation dialog, in addition to the method's
    // own interactive argument.
    call.setInteractiveAuthorizationAllowed(true);
    return call;
}

} // namespace

void ShiftClockThroughTimedatedAsync(std::int64_t deltaMicroseconds, ClockSettingDone done) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Without a bus, done runs before this function returns; otherwise it runs later from the
        // event loop. Callers must cope with both.
        done(ERROR_NOT_READY);
        return;
    }
    const QDBusPendingCall pending =
        bus.asyncCall(SetTimeCall(deltaMicroseconds), authorisedCallTimeoutMilliseconds);
    auto* watcher = new QDBusPendingCallWatcher(pending); // deletes itself after the answer
    // The handler owns done, which therefore outlives this call. The watcher is freed only when
    // control is back in the event loop, so reading the reply from it after deleteLater() is
    // valid.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusPendingReply<> reply = *finished;
                         done(reply.isError()
                                  ? TimedatedErrorResult(reply.error().name().toStdString())
                                  : NO_ERROR);
                     });
}

APIRET ShiftClockThroughTimedated(std::int64_t deltaMicroseconds) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return ERROR_NOT_READY;
    }
    // Holds the calling thread until the answer or the timeout, up to two minutes while the user
    // is being asked.
    const QDBusMessage reply =
        bus.call(SetTimeCall(deltaMicroseconds), QDBus::Block, authorisedCallTimeoutMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return NO_ERROR;
    }
    return TimedatedErrorResult(reply.errorName().toStdString());
}

// Nothing means unknown, not "off": no bus, an error or timeout, or an answer of an unexpected
// form. The caller chooses what to make of that.
std::optional<bool> QueryTimedatedSynchronisation() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(serviceName), QString::fromLatin1(objectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QString::fromLatin1(interfaceName) << QStringLiteral("NTP");
    const QDBusMessage reply = bus.call(call, QDBus::Block, queryTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Properties.Get wraps its result in a D-Bus variant, which has to be unwrapped before the
    // type can be checked.
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // toBool() would convert other types to some answer, so anything but a real boolean is treated
    // as unknown.
    if (value.typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return value.toBool();
}
