#include "cli/BusDockActions.h"

#include "AutomationProxy.h"
#include "bus/AutomationBus.h"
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
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

template <typename Reply> QString errorText(const Reply &reply) {
    return reply.error().message().isEmpty() ? reply.error().name() : reply.error().message();
}

const QString notUnderstood = QStringLiteral(
    "The running Moorvane answered with something this command does not understand.");

// A reply is success only when it says so in the interface's words: anything else, a reply of
// another type included, is a failure, never a switch that seemed to happen.
template <typename Reply>
SwitchOutcome switchReply(const Reply &reply, const std::optional<DockEntity> &dock) {
    if (reply.isError()) {
        const QDBusError error = reply.error();
        if (error.name() == AutomationBus::missingError) {
            return SwitchOutcome::reported(SwitchOutcome::Kind::missing, error.message(), dock);
        }
        if (error.name() == AutomationBus::failedError) {
            return SwitchOutcome::reported(SwitchOutcome::Kind::failed, error.message(), dock);
        }
        if (error.name() == AutomationBus::unrecordedError) {
            return SwitchOutcome::reported(SwitchOutcome::Kind::unrecorded, error.message(), dock);
        }
        return SwitchOutcome::reported(
            SwitchOutcome::Kind::failed,
            error.type() == QDBusError::InvalidSignature ? notUnderstood : errorText(reply), dock);
    }
    const std::optional<SwitchOutcome::Kind> outcome =
        AutomationBus::outcomeKind(reply.argumentAt(0).toString());
    if (outcome == SwitchOutcome::Kind::switched || outcome == SwitchOutcome::Kind::alreadyActive ||
        outcome == SwitchOutcome::Kind::unrecorded) {
        // Every switch answers last with what the check after the Dock's restart found.
        return SwitchOutcome::reported(*outcome, reply.argumentAt(reply.count() - 1).toString(),
                                       dock);
    }
    return SwitchOutcome::reported(SwitchOutcome::Kind::failed, notUnderstood, dock);
}

} // namespace

BusDockActions::BusDockActions(qint64 applicationPid)
    : BusDockActions(applicationPid, AutomationBus::queryTimeoutMilliseconds,
                     AutomationBus::switchTimeoutMilliseconds) {}

BusDockActions::BusDockActions(qint64 applicationPid, int queryWaitMilliseconds,
                               int changeWaitMilliseconds)
    : m_applicationPid(applicationPid)
    , m_queryWait(queryWaitMilliseconds)
    , m_changeWait(changeWaitMilliseconds) {
    if (!QCoreApplication::instance()) {
        m_application = std::make_unique<QCoreApplication>(applicationArgc, applicationArgv);
    }
    DockEntityMarshalling::registerTypes();
}

BusDockActions::~BusDockActions() = default;

QString BusDockActions::unreachable(const QString &reason) const {
    return QStringLiteral("Moorvane is running (process %1) but cannot be reached on the session "
                          "bus: %2. Run the command where Moorvane runs, or end it with "
                          "\u201Cmoorvane quit\u201D.")
        .arg(m_applicationPid)
        .arg(reason);
}

AutomationProxy &BusDockActions::forQuery() {
    m_lastWait = m_queryWait;
    m_lastCallChanges = false;
    m_proxy->setTimeout(m_queryWait);
    return *m_proxy;
}

AutomationProxy &BusDockActions::forChange() {
    m_lastWait = m_changeWait;
    m_lastCallChanges = true;
    m_proxy->setTimeout(m_changeWait);
    return *m_proxy;
}

template <typename PendingReply>
std::optional<QString> BusDockActions::unanswered(const PendingReply &reply) const {
    if (!reply.isError() || (reply.error().type() != QDBusError::NoReply &&
                             reply.error().type() != QDBusError::Timeout)) {
        return std::nullopt;
    }
    // A reply that never comes because the application ended is said at once by the bus, in
    // the same error as a wait that ran out: the application's connection, gone or not,
    // tells them apart. Its unique name is never given to another.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_owner.isEmpty() && bus.interface() &&
        !bus.interface()->isServiceRegistered(m_owner).value()) {
        return m_lastCallChanges ? QStringLiteral("Moorvane ended before it answered, so whether "
                                                  "the change was made is not known.")
                                 : QStringLiteral("Moorvane ended before it answered.");
    }
    const QString waited = m_lastWait % 1000 == 0
                               ? QStringLiteral("%1 seconds").arg(m_lastWait / 1000)
                               : QStringLiteral("%1 milliseconds").arg(m_lastWait);
    const QString head =
        QStringLiteral("Moorvane is running (process %1) but does not answer: it gave no reply "
                       "within %2")
            .arg(m_applicationPid)
            .arg(waited);
    if (m_lastCallChanges) {
        return head + QStringLiteral(", so whether the change was made is not known. If Moorvane "
                                     "is asking you something, answer it there; otherwise end "
                                     "it with \u201Cmoorvane quit\u201D.");
    }
    return head + QStringLiteral(". Try again in a moment, or end it with "
                                 "\u201Cmoorvane quit\u201D.");
}

StoreResult<> BusDockActions::connect() {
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
    m_owner = bus.interface()->serviceOwner(AutomationBus::serviceName).value();
    m_proxy = std::make_unique<AutomationProxy>(AutomationBus::serviceName,
                                                AutomationBus::objectPath, bus);
    return StoreResult<>::success();
}

StoreResult<QList<DockEntity>> BusDockActions::docks() {
    QDBusPendingReply<QList<DockEntity>> reply = forQuery().Docks();
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return StoreResult<QList<DockEntity>>::failure(*silent);
    }
    if (reply.isError()) {
        return StoreResult<QList<DockEntity>>::failure(errorText(reply));
    }
    return StoreResult<QList<DockEntity>>::success(reply.value());
}

SwitchOutcome BusDockActions::useDock(const QUuid &id) {
    QDBusPendingReply<QString, QString> reply = forChange().UseDock(LibraryCodec::formatUuid(id));
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return SwitchOutcome::reported(SwitchOutcome::Kind::failed, *silent, DockEntity{id, {}});
    }
    return switchReply(reply, DockEntity{id, {}});
}

SwitchOutcome BusDockActions::useNextDock() {
    QDBusPendingReply<QString, QString, QString, QString> reply = forChange().NextDock();
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return SwitchOutcome::reported(SwitchOutcome::Kind::failed, *silent, std::nullopt);
    }
    std::optional<DockEntity> dock;
    if (!reply.isError()) {
        dock = DockEntity{LibraryCodec::parseUuid(reply.argumentAt<1>()).value_or(QUuid()),
                          reply.argumentAt<2>()};
    }
    return switchReply(reply, dock);
}

std::optional<SwitchOutcome> BusDockActions::focusChanged(const std::optional<QUuid> &dock) {
    QDBusPendingReply<QString, QString> reply =
        forChange().FocusChanged(dock ? LibraryCodec::formatUuid(*dock) : QString());
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return SwitchOutcome::reported(SwitchOutcome::Kind::failed, *silent, std::nullopt);
    }
    if (!reply.isError()) {
        const QString outcome = reply.argumentAt<0>();
        if (outcome.isEmpty()) {
            return std::nullopt;
        }
        if (AutomationBus::outcomeKind(outcome) == SwitchOutcome::Kind::failed) {
            return SwitchOutcome::reported(SwitchOutcome::Kind::failed, reply.argumentAt<1>(),
                                           std::nullopt);
        }
    }
    return switchReply(reply, std::nullopt);
}

StoreResult<CapturedDock> BusDockActions::captureDock(const QString &name) {
    QDBusPendingReply<QString, QString, int> reply = forChange().CaptureDock(name);
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return StoreResult<CapturedDock>::failure(*silent);
    }
    if (reply.isError()) {
        return StoreResult<CapturedDock>::failure(errorText(reply));
    }
    return StoreResult<CapturedDock>::success(
        {DockEntity{LibraryCodec::parseUuid(reply.argumentAt<0>()).value_or(QUuid()),
                    reply.argumentAt<1>()},
         reply.argumentAt<2>()});
}

StoreResult<QList<DockEntity>> BusDockActions::importDocks(const QByteArray &contents,
                                                           const QString &fileName) {
    // Handed over as a file: a message cannot carry an array of more than 64 MB, and the
    // bus library ends the sending program rather than send one.
    if (!(m_proxy->connection().connectionCapabilities() &
          QDBusConnection::UnixFileDescriptorPassing)) {
        return StoreResult<QList<DockEntity>>::failure(
            unreachable(QStringLiteral("its session bus cannot hand over a file for the import")));
    }
    QString error;
    const std::optional<SealedMemoryFile> file = SealedMemoryFile::holding(contents, &error);
    if (!file) {
        return StoreResult<QList<DockEntity>>::failure(
            QStringLiteral("Moorvane could not hand \u201C%1\u201D to the running Moorvane: %2.")
                .arg(fileName, error));
    }
    QDBusPendingReply<QList<DockEntity>> reply =
        forChange().ImportDocksFromFile(QDBusUnixFileDescriptor(file->descriptor()), fileName);
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return StoreResult<QList<DockEntity>>::failure(*silent);
    }
    if (reply.isError()) {
        return StoreResult<QList<DockEntity>>::failure(errorText(reply));
    }
    return StoreResult<QList<DockEntity>>::success(reply.value());
}

StoreResult<RestoredBackup> BusDockActions::restoreBackup(const QString &name) {
    QDBusPendingReply<QString, QString, QString, QString> reply = forChange().RestoreBackup(name);
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return StoreResult<RestoredBackup>::failure(*silent);
    }
    if (reply.isError()) {
        if (reply.error().name() == AutomationBus::unrecordedError) {
            return StoreResult<RestoredBackup>::success(
                {name, std::nullopt, reply.error().message(), false});
        }
        return StoreResult<RestoredBackup>::failure(errorText(reply));
    }
    // An empty id: the restored layout is none of the docks.
    std::optional<DockEntity> dock;
    if (const std::optional<QUuid> id = LibraryCodec::parseUuid(reply.argumentAt<1>())) {
        dock = DockEntity{*id, reply.argumentAt<2>()};
    }
    return StoreResult<RestoredBackup>::success(
        {reply.argumentAt<3>(), dock, reply.argumentAt<0>()});
}

DockPreviews::Reply BusDockActions::previewReply(const QDBusPendingReply<QString> &reply) const {
    using Kind = DockPreviews::Reply::Kind;
    if (const std::optional<QString> silent = unanswered(reply)) {
        return {Kind::failed, {}, *silent};
    }
    if (reply.isError()) {
        const QString name = reply.error().name();
        const Kind kind = name == AutomationBus::missingError  ? Kind::missing
                          : name == AutomationBus::failedError ? Kind::refused
                                                               : Kind::failed;
        return {kind, {}, errorText(reply)};
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply.argumentAt<0>().toUtf8());
    if (!document.isObject()) {
        return {Kind::failed, {}, notUnderstood};
    }
    return {Kind::ready, document.object(), {}};
}

DockPreviews::Reply BusDockActions::previewDock(const QUuid &id) {
    QDBusPendingReply<QString> reply = forQuery().PreviewDock(LibraryCodec::formatUuid(id));
    reply.waitForFinished();
    return previewReply(reply);
}

DockPreviews::Reply BusDockActions::previewNextDock() {
    QDBusPendingReply<QString> reply = forQuery().PreviewNextDock();
    reply.waitForFinished();
    return previewReply(reply);
}

StoreResult<> BusDockActions::quit() {
    QDBusPendingReply<> reply = forQuery().Quit();
    reply.waitForFinished();
    if (const std::optional<QString> silent = unanswered(reply)) {
        return StoreResult<>::failure(*silent);
    }
    return reply.isError() ? StoreResult<>::failure(errorText(reply)) : StoreResult<>::success();
}

} // namespace moorvane
