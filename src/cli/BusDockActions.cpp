/*
 * Carries each Dock action of the command line to the running application over the session bus and
 * reads the reply back through AutomationCodec. connect must succeed first: it checks that a
 * session bus can exist and that the service is claimed, records the service's owner and creates
 * the proxy that every later call uses. Each action then goes through call, which sets the wait
 * for its kind, blocks until a reply or the timeout, and turns a missing reply into a sentence
 * through unanswered. Replies that did come, error replies included, are left to the codec or to
 * previewReply to read.
 */
#include "cli/BusDockActions.h"

#include "AutomationProxy.h"
#include "bus/AutomationBus.h"
#include "bus/AutomationCodec.h"
#include "bus/DockEntityMarshalling.h"
#include "core/json/LibraryCodec.h"
#include "files/SealedMemoryFile.h"

#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace moorvane {

namespace {

// QCoreApplication keeps references to its argc and argv, so they live for the whole program
// rather than on the constructor's stack.
int applicationArgc = 1;
char applicationName[] = "moorvane";
char *applicationArgv[] = {applicationName, nullptr};

// Where libdbus itself looks for the session bus; anything else would start a bus just to
// find nobody on it.
bool sessionBusMayExist() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without an address in the environment, only an existing bus socket under the runtime folder
    // counts.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

using Codec = AutomationCodec;

} // namespace

// Takes AutomationBus's two waits, the first for queries and the second for changes.
BusDockActions::BusDockActions(qint64 applicationPid)
    : BusDockActions(applicationPid, AutomationBus::queryTimeoutMilliseconds,
                     AutomationBus::switchTimeoutMilliseconds) {}

BusDockActions::BusDockActions(qint64 applicationPid, int queryWaitMilliseconds,
                               int changeWaitMilliseconds)
    : m_applicationPid(applicationPid)
    , m_queryWait(queryWaitMilliseconds)
    , m_changeWait(changeWaitMilliseconds) {
    // An application object is made only when none exists, so a host that already has one keeps it
    // and m_application stays empty.
    if (!QCoreApplication::instance()) {
        m_application = std::make_unique<QCoreApplication>(applicationArgc, applicationArgv);
    }
    // Registered before any call is made, so replies carrying docks can be read.
    DockEntityMarshalling::registerTypes();
}

BusDockActions::~BusDockActions() = default;

// Every failure to reach the application names the process from the lock and the reason, such as
// "there is no session bus".
QString BusDockActions::unreachable(const QString &reason) const {
    return QStringLiteral("Moorvane is running (process %1) but cannot be reached on the session "
                          "bus: %2. Run the command where Moorvane runs, or end it with "
                          "\u201Cmoorvane quit\u201D.")
        .arg(m_applicationPid)
        .arg(reason);
}

StoreResult<QDBusMessage>
BusDockActions::call(Wait wait, const std::function<QDBusPendingCall(AutomationProxy &)> &send) {
    const int waited = wait == Wait::change ? m_changeWait : m_queryWait;
    // The timeout is set on the shared proxy before each send, so it holds for this call until the
    // next call sets its own.
    m_proxy->setTimeout(waited);
    QDBusPendingCall pending = send(*m_proxy);
    // Blocks until a reply, an error reply or the timeout; the command has no event loop of its
    // own to return to.
    pending.waitForFinished();
    // A reply of another shape than the method's is an InvalidSignature error here.
    const QDBusMessage reply = pending.reply();
    // Only a reply that never came becomes a failure here; an error reply from the application is
    // passed on as a success, for the codec to read.
    if (const std::optional<QString> silent = unanswered(reply, wait, waited)) {
        return StoreResult<QDBusMessage>::failure(*silent);
    }
    return StoreResult<QDBusMessage>::success(reply);
}

std::optional<QString> BusDockActions::unanswered(const QDBusMessage &reply, Wait wait,
                                                  int waited) const {
    const QDBusError::ErrorType error = QDBusError(reply).type();
    // Any other reply, including every error the application itself sent, is left to the caller.
    if (reply.type() != QDBusMessage::ErrorMessage ||
        (error != QDBusError::NoReply && error != QDBusError::Timeout)) {
        return std::nullopt;
    }
    const bool changes = wait == Wait::change;
    // A reply that never comes because the application ended is said at once by the bus, in
    // the same error as a wait that ran out: the application's connection, gone or not,
    // tells them apart. Its unique name is never given to another.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no owner recorded, or no bus interface, the check is skipped and the reply is taken as
    // a wait that ran out.
    if (!m_owner.isEmpty() && bus.interface() &&
        !bus.interface()->isServiceRegistered(m_owner).value()) {
        return changes ? QStringLiteral("Moorvane ended before it answered, so whether the "
                                        "change was made is not known.")
                       : QStringLiteral("Moorvane ended before it answered.");
    }
    // A whole number of seconds is said in seconds: 25000 gives "25 seconds", while 2500 gives
    // "2500 milliseconds".
    const QString waitedFor = waited % 1000 == 0 ? QStringLiteral("%1 seconds").arg(waited / 1000)
                                                 : QStringLiteral("%1 milliseconds").arg(waited);
    const QString head =
        QStringLiteral("Moorvane is running (process %1) but does not answer: it gave no reply "
                       "within %2")
            .arg(m_applicationPid)
            .arg(waitedFor);
    // For a change the result is unknown, so the sentence says so and points at a question the
    // application may be waiting on.
    if (changes) {
        return head + QStringLiteral(", so whether the change was made is not known. If Moorvane "
                                     "is asking you something, answer it there; otherwise end "
                                     "it with \u201Cmoorvane quit\u201D.");
    }
    return head + QStringLiteral(". Try again in a moment, or end it with "
                                 "\u201Cmoorvane quit\u201D.");
}

StoreResult<> BusDockActions::connect() {
    // Each check fails with a sentence from unreachable, in order from the cheapest: the
    // environment, the connection, then the service name.
    if (!sessionBusMayExist()) {
        return StoreResult<>::failure(unreachable(QStringLiteral("there is no session bus")));
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return StoreResult<>::failure(unreachable(bus.lastError().message()));
    }
    if (!bus.interface()->isServiceRegistered(AutomationBus::serviceName).value()) {
        return StoreResult<>::failure(unreachable(
            QStringLiteral("it has not claimed %1 on this bus").arg(AutomationBus::serviceName)));
    }
    // The owner's unique name is kept so that unanswered can later tell whether this same
    // connection is still on the bus.
    m_owner = bus.interface()->serviceOwner(AutomationBus::serviceName).value();
    // The proxy exists only after a successful connect; every action dereferences it.
    m_proxy = std::make_unique<AutomationProxy>(AutomationBus::serviceName,
                                                AutomationBus::objectPath, bus);
    return StoreResult<>::success();
}

StoreResult<QList<DockEntity>> BusDockActions::docks() {
    const StoreResult<QDBusMessage> reply =
        call(Wait::query, [](AutomationProxy &bus) { return bus.Docks(); });
    // A failed call keeps its sentence; a reply that came is read by the codec, which also turns
    // error replies into failures.
    return reply.ok() ? Codec::docks(reply.value())
                      : StoreResult<QList<DockEntity>>::failure(reply.error());
}

SwitchOutcome BusDockActions::useDock(const QUuid &id) {
    // The asked dock, with no name, so that an outcome whose reply does not name a dock still
    // refers to this one.
    const DockEntity dock{id, {}};
    const StoreResult<QDBusMessage> reply = call(Wait::change, [&id](AutomationProxy &bus) {
        return bus.UseDock(LibraryCodec::formatUuid(id));
    });
    // false: UseDock's answer carries no dock id and name.
    return reply.ok() ? Codec::switchOutcome(reply.value(), dock, false)
                      : SwitchOutcome::reported(SwitchOutcome::Kind::failed, reply.error(), dock);
}

DockReference::Switch BusDockActions::useDockNamed(const QString &dock) {
    const StoreResult<QDBusMessage> reply =
        call(Wait::change, [&dock](AutomationProxy &bus) { return bus.UseDockNamed(dock); });
    if (!reply.ok()) {
        // A failed call names no dock, neither in the reference nor in the outcome.
        return {{}, SwitchOutcome::reported(SwitchOutcome::Kind::failed, reply.error(), {})};
    }
    // An application started before the command line was updated does not have the method.
    if (QDBusError(reply.value()).type() == QDBusError::UnknownMethod) {
        // Falls back to nameThenUse, which asks the application in two calls.
        return nameThenUse(dock);
    }
    return Codec::namedSwitch(reply.value());
}

SwitchOutcome BusDockActions::useNextDock() {
    const StoreResult<QDBusMessage> reply =
        call(Wait::change, [](AutomationProxy &bus) { return bus.NextDock(); });
    // true: NextDock's answer names the dock it moved to, since no dock was asked for.
    return reply.ok() ? Codec::switchOutcome(reply.value(), std::nullopt, true)
                      : SwitchOutcome::reported(SwitchOutcome::Kind::failed, reply.error(), {});
}

std::optional<SwitchOutcome> BusDockActions::focusChanged(const std::optional<QUuid> &dock) {
    const StoreResult<QDBusMessage> reply = call(Wait::change, [&dock](AutomationProxy &bus) {
        // No dock is sent as an empty id string.
        return bus.FocusChanged(dock ? LibraryCodec::formatUuid(*dock) : QString());
    });
    // A call that failed gives a failed outcome rather than nullopt; only the codec's reading of a
    // reply can give nullopt.
    return reply.ok() ? Codec::focusOutcome(reply.value())
                      : SwitchOutcome::reported(SwitchOutcome::Kind::failed, reply.error(), {});
}

StoreResult<CapturedDock> BusDockActions::captureDock(const QString &name) {
    const StoreResult<QDBusMessage> reply =
        call(Wait::change, [&name](AutomationProxy &bus) { return bus.CaptureDock(name); });
    return reply.ok() ? Codec::capturedDock(reply.value())
                      : StoreResult<CapturedDock>::failure(reply.error());
}

StoreResult<QList<DockEntity>> BusDockActions::importDocks(const QByteArray &contents,
                                                           const QString &fileName) {
    // Handed over as a file: a message cannot carry an array of more than 64 MB, and the
    // bus library ends the sending program rather than send one.
    if (!(m_proxy->connection().connectionCapabilities() &
          QDBusConnection::UnixFileDescriptorPassing)) {
        // A bus without descriptor passing is reported as the application being unreachable,
        // before any file is made.
        return StoreResult<QList<DockEntity>>::failure(
            unreachable(QStringLiteral("its session bus cannot hand over a file for the import")));
    }
    QString error;
    // The contents go into a sealed memory file; when that fails, error holds the reason, which is
    // quoted with the file's name.
    const std::optional<SealedMemoryFile> file = SealedMemoryFile::holding(contents, &error);
    if (!file) {
        return StoreResult<QList<DockEntity>>::failure(
            QStringLiteral("Moorvane could not hand \u201C%1\u201D to the running Moorvane: %2.")
                .arg(fileName, error));
    }
    // file stays in scope until call has waited for the reply, so its descriptor is still open
    // while QtDBus sends it.
    const StoreResult<QDBusMessage> reply = call(Wait::change, [&](AutomationProxy &bus) {
        return bus.ImportDocksFromFile(QDBusUnixFileDescriptor(file->descriptor()), fileName);
    });
    return reply.ok() ? Codec::docks(reply.value())
                      : StoreResult<QList<DockEntity>>::failure(reply.error());
}

StoreResult<RestoredBackup> BusDockActions::restoreBackup(const QString &name) {
    const StoreResult<QDBusMessage> reply =
        call(Wait::change, [&name](AutomationProxy &bus) { return bus.RestoreBackup(name); });
    return reply.ok() ? Codec::restoredBackup(reply.value(), name)
                      : StoreResult<RestoredBackup>::failure(reply.error());
}

DockPreviews::Reply BusDockActions::previewReply(const StoreResult<QDBusMessage> &reply) const {
    using Kind = DockPreviews::Reply::Kind;
    // A call that got no answer in time is a plain failure carrying its sentence.
    if (!reply.ok()) {
        return {Kind::failed, {}, reply.error()};
    }
    const QDBusMessage &answer = reply.value();
    if (answer.type() == QDBusMessage::ErrorMessage) {
        const QString name = answer.errorName();
        // The Missing error means no such dock, the Failed error that the application refused the
        // preview; any other error name is a failure.
        const Kind kind = name == AutomationBus::missingError  ? Kind::missing
                          : name == AutomationBus::failedError ? Kind::refused
                                                               : Kind::failed;
        return {kind, {}, Codec::errorText(answer)};
    }
    // A preview answers one string of JSON text; a missing argument reads as an empty string,
    // which does not parse as an object.
    const QJsonDocument document =
        QJsonDocument::fromJson(answer.arguments().value(0).toString().toUtf8());
    if (!document.isObject()) {
        return {Kind::failed, {}, Codec::notUnderstood};
    }
    return {Kind::ready, document.object(), {}};
}

DockPreviews::Reply BusDockActions::previewDock(const QUuid &id) {
    // Previews only read, so they take the shorter query wait.
    return previewReply(call(Wait::query, [&id](AutomationProxy &bus) {
        return bus.PreviewDock(LibraryCodec::formatUuid(id));
    }));
}

DockPreviews::Reply BusDockActions::previewNextDock() {
    return previewReply(
        call(Wait::query, [](AutomationProxy &bus) { return bus.PreviewNextDock(); }));
}

StoreResult<> BusDockActions::quit() {
    const StoreResult<QDBusMessage> reply =
        call(Wait::query, [](AutomationProxy &bus) { return bus.Quit(); });
    // Quit takes the shorter query wait; its reply carries nothing and is read by done.
    return reply.ok() ? Codec::done(reply.value()) : StoreResult<>::failure(reply.error());
}

} // namespace moorvane
