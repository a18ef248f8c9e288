#include "platform/linux/desktop/PortalShortcutRegistry.h"

#include "platform/linux/desktop/DesktopPortal.h"
#include "platform/linux/desktop/ShortcutUsability.h"
#include "platform/linux/desktop/XdgShortcutTrigger.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QList>
#include <QMetaObject>
#include <QUuid>
#include <utility>

namespace moorvane {

namespace {

using Outcome = platform::ShortcutRegistry::Outcome;
using Recording = platform::ShortcutRegistry::Recording;

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString requestPathPrefix = QStringLiteral("/org/freedesktop/portal/desktop/request/");

// One element of BindShortcuts' a(sa{sv}): the shortcut's id and what the portal shows of it.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

QString noBusReason() {
    return QStringLiteral("Global shortcuts are not available: Moorvane could not listen on the "
                          "session bus, through which the desktop offers them.");
}

QString noPortalReason() {
    return QStringLiteral("Global shortcuts are not available: this desktop offers "
                          "applications no global shortcuts.");
}

QString refusedReason() {
    return QStringLiteral("Global shortcuts are not available: the desktop did not let Moorvane "
                          "set global shortcuts.");
}

Recording unusable(const QString &reason) {
    return {Outcome::unusable, reason};
}

QDBusMessage versionQuestion() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << shortcutsInterface << QStringLiteral("version");
    return call;
}

bool offersShortcuts(const QDBusMessage &reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        return false;
    }
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return version.metaType() == QMetaType::fromType<uint>() && version.toUInt() >= 1;
}

// A token is the last element of an object path: letters, digits and underscores.
QString newToken() {
    return QStringLiteral("moorvane") +
           QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex());
}

// The portal's documentation says a string; some portals send an object path.
QString sessionHandleIn(const QVariantMap &results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        return handle.value<QDBusObjectPath>().path();
    }
    return handle.metaType() == QMetaType::fromType<QString>() ? handle.toString() : QString();
}

} // namespace

PortalShortcutRegistry::PortalShortcutRegistry(platform::UserDefaults &defaults,
                                               const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_settings(defaults) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // QtDBus looks a slot's argument types up by name, and QDBusObjectPath has none until it is
    // registered: without this, connecting the first registry of a process fails silently.
    qRegisterMetaType<QDBusObjectPath>();
    // Naming the service makes the bus pass on the portal's own signals only; the slot checks
    // the sender all the same.
    if (!m_bus.isConnected() ||
        !m_bus.connect(DesktopPortal::service, DesktopPortal::path, shortcutsInterface,
                       QStringLiteral("Deactivated"), this,
                       SLOT(shortcutReleased(QDBusObjectPath, QString, qulonglong, QVariantMap,
                                             QDBusMessage)))) {
        m_unavailableReason = noBusReason();
        return;
    }
    auto *watcher = new QDBusServiceWatcher(DesktopPortal::service, m_bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                portalOwnerChanged(newOwner);
            });
    askForPortal();
}

PortalShortcutRegistry::~PortalShortcutRegistry() {
    closeSession();
}

bool PortalShortcutRegistry::isOfferedOn(const QDBusConnection &bus, int timeoutMs) {
    return bus.isConnected() &&
           offersShortcuts(bus.call(versionQuestion(), QDBus::Block, timeoutMs));
}

void PortalShortcutRegistry::define(const QString &name) {
    m_defined.insert(name);
}

void PortalShortcutRegistry::setKeyUpAction(const QString &name, const Action &action) {
    m_actions.insert(name, action);
    bindLater();
}

void PortalShortcutRegistry::removeAction(const QString &name) {
    if (m_actions.remove(name)) {
        bindLater();
    }
}

void PortalShortcutRegistry::reset(const QString &name) {
    m_settings.setCombination(name, QString());
    bindLater();
}

QString PortalShortcutRegistry::keyCombination(const QString &name) const {
    return m_settings.combination(name);
}

platform::ShortcutRegistry::Recording
PortalShortcutRegistry::recordKeyCombination(const QString &name, const QString &combination) {
    if (!m_unavailableReason.isEmpty()) {
        return {Outcome::unavailable, m_unavailableReason};
    }
    if (combination.trimmed().isEmpty()) {
        reset(name);
        return {};
    }
    QString reason;
    const std::optional<QKeyCombination> chord = ShortcutUsability::chord(combination, &reason);
    if (!chord || !XdgShortcutTrigger::fromKeyCombination(*chord)) {
        return unusable(chord ? QStringLiteral("This key cannot be used for a shortcut.") : reason);
    }
    if (takenByAnotherName(name, *chord)) {
        return {Outcome::taken,
                QStringLiteral("This shortcut is already used by another Moorvane shortcut.")};
    }
    // Whether another program holds the combination only the desktop knows, and the portal
    // does not tell: the desktop settles such clashes itself, in its own dialog where it has
    // one. What the user recorded stays recorded here, whatever trigger the desktop settles on.
    m_settings.setCombination(name, ShortcutSettings::format(*chord));
    bindLater();
    return {};
}

QString PortalShortcutRegistry::unavailableReason() const {
    return m_unavailableReason;
}

void PortalShortcutRegistry::requestAnswered(uint response, const QVariantMap &results,
                                             const QDBusMessage &message) {
    if (m_portal.isEmpty() || message.service() != m_portal || !m_request ||
        message.path() != m_request->path) {
        return;
    }
    const Request request = *std::exchange(m_request, std::nullopt);
    stopListening(request.path);
    if (request.step == Step::createSession) {
        const QString session = sessionHandleIn(results);
        if (response != 0 || session.isEmpty()) {
            m_unavailableReason = refusedReason();
            return;
        }
        m_session = session;
        // What is wanted now: it may have changed while the session was being made.
        const Triggers wanted = wantedTriggers();
        if (wanted.isEmpty()) {
            closeSession();
        } else {
            bindShortcuts(wanted);
        }
        return;
    }
    // Bound, as the portal and the user in its dialog chose: they have the last word on the
    // triggers. Or not bound, when the user cancelled the dialog or the portal failed; either
    // way the portal is not asked again until the shortcuts change.
    m_bound = request.triggers;
    bindIfChanged();
}

void PortalShortcutRegistry::shortcutReleased(const QDBusObjectPath &session, const QString &id,
                                              qulonglong, const QVariantMap &,
                                              const QDBusMessage &message) {
    if (m_portal.isEmpty() || message.service() != m_portal || m_session.isEmpty() ||
        session.path() != m_session) {
        return;
    }
    const auto found = m_actions.constFind(id);
    if (found == m_actions.cend() || !*found || m_settings.combination(id).isEmpty()) {
        return;
    }
    // A copy: the action may change the shortcuts while it runs.
    const Action action = *found;
    action();
}

void PortalShortcutRegistry::describe(const QString &name, const QString &description) {
    if (m_descriptions.value(name) == description) {
        return;
    }
    m_descriptions.insert(name, description);
    // The desktop shows the words it was given at binding: a renamed dock is bound again.
    bindLater();
}

PortalShortcutRegistry::Triggers PortalShortcutRegistry::wantedTriggers() const {
    Triggers triggers;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const std::optional<QKeyCombination> chord =
            ShortcutSettings::parse(m_settings.combination(it.key()));
        const std::optional<QString> trigger =
            chord ? XdgShortcutTrigger::fromKeyCombination(*chord) : std::nullopt;
        if (*it && trigger) {
            triggers.insert(it.key(), {*trigger, m_descriptions.value(it.key(), it.key())});
        }
    }
    return triggers;
}

bool PortalShortcutRegistry::takenByAnotherName(const QString &name, QKeyCombination chord) const {
    QSet<QString> others = m_defined;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        others.insert(it.key());
    }
    others.remove(name);
    for (const QString &other : std::as_const(others)) {
        if (ShortcutSettings::parse(m_settings.combination(other)) == chord) {
            return true;
        }
    }
    return false;
}

// Attaching the actions at start-up, one name after another, binds them all at once.
void PortalShortcutRegistry::bindLater() {
    if (m_bindQueued) {
        return;
    }
    m_bindQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bindQueued = false;
            bindIfChanged();
        },
        Qt::QueuedConnection);
}

void PortalShortcutRegistry::bindIfChanged() {
    // A call under way comes back here once answered.
    if (m_request || m_askingForPortal || !m_unavailableReason.isEmpty()) {
        return;
    }
    const Triggers wanted = wantedTriggers();
    if (wanted == m_bound) {
        return;
    }
    if (m_portal.isEmpty()) {
        askForPortal();
        return;
    }
    closeSession();
    if (!wanted.isEmpty()) {
        createSession();
    }
}

void PortalShortcutRegistry::askForPortal() {
    m_askingForPortal = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(versionQuestion()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_generation](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                if (generation != m_generation) {
                    return;
                }
                m_askingForPortal = false;
                const QDBusMessage reply = finished->reply();
                if (!offersShortcuts(reply)) {
                    m_unavailableReason = noPortalReason();
                    return;
                }
                m_portal = reply.service();
                bindIfChanged();
            });
}

void PortalShortcutRegistry::createSession() {
    const QString token = newToken();
    QDBusMessage call =
        QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                       shortcutsInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), newToken()}};
    sendRequest(call, token, Step::createSession, {});
}

void PortalShortcutRegistry::bindShortcuts(const Triggers &triggers) {
    QList<PortalShortcut> shortcuts;
    for (auto it = triggers.cbegin(); it != triggers.cend(); ++it) {
        shortcuts.append({it.key(),
                          {{QStringLiteral("description"), it.value().description},
                           {QStringLiteral("preferred_trigger"), it.value().trigger}}});
    }
    const QString token = newToken();
    QDBusMessage call =
        QDBusMessage::createMethodCall(DesktopPortal::service, DesktopPortal::path,
                                       shortcutsInterface, QStringLiteral("BindShortcuts"));
    // No parent window: the portal's dialog, where it shows one, stands on its own.
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    sendRequest(call, token, Step::bindShortcuts, triggers);
}

void PortalShortcutRegistry::sendRequest(QDBusMessage call, const QString &token, Step step,
                                         const Triggers &triggers) {
    // Listening before calling: the answer may come before the reply that names the request.
    const QString predicted = requestPathFor(token);
    listen(predicted);
    m_request = Request{predicted, step, triggers};
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, predicted, generation = m_generation](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                if (generation != m_generation || !m_request || m_request->path != predicted) {
                    return;
                }
                const QDBusMessage reply = finished->reply();
                if (reply.type() != QDBusMessage::ReplyMessage) {
                    requestFailed();
                    return;
                }
                const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
                if (!path.isEmpty() && path != predicted) {
                    // Portals older than handle tokens choose the request's path themselves.
                    stopListening(predicted);
                    listen(path);
                    m_request->path = path;
                }
            });
}

void PortalShortcutRegistry::requestFailed() {
    const Request request = *std::exchange(m_request, std::nullopt);
    stopListening(request.path);
    if (request.step == Step::createSession) {
        m_unavailableReason = refusedReason();
        return;
    }
    // Not asked again until the shortcuts change, as when the user cancels the dialog.
    m_bound = request.triggers;
    bindIfChanged();
}

void PortalShortcutRegistry::closeSession() {
    if (m_session.isEmpty()) {
        return;
    }
    m_bus.send(QDBusMessage::createMethodCall(DesktopPortal::service, m_session, sessionInterface,
                                              QStringLiteral("Close")));
    m_session.clear();
    m_bound.clear();
}

// A portal that quits or is replaced takes its sessions along: the new one, or the one the
// bus starts on the next call, is asked anew.
void PortalShortcutRegistry::portalOwnerChanged(const QString &newOwner) {
    if (newOwner == m_portal) {
        return;
    }
    forgetPortal();
    askForPortal();
}

void PortalShortcutRegistry::forgetPortal() {
    ++m_generation;
    if (m_request) {
        stopListening(m_request->path);
        m_request.reset();
    }
    m_askingForPortal = false;
    m_portal.clear();
    m_session.clear();
    m_bound.clear();
    m_unavailableReason.clear();
}

void PortalShortcutRegistry::listen(const QString &requestPath) {
    m_bus.connect(DesktopPortal::service, requestPath, requestInterface, QStringLiteral("Response"),
                  this, SLOT(requestAnswered(uint, QVariantMap, QDBusMessage)));
}

void PortalShortcutRegistry::stopListening(const QString &requestPath) {
    m_bus.disconnect(DesktopPortal::service, requestPath, requestInterface,
                     QStringLiteral("Response"), this,
                     SLOT(requestAnswered(uint, QVariantMap, QDBusMessage)));
}

// Where the portal puts the request object for a handle token: the caller's unique name
// without the colon and with underscores for dots, then the token.
QString PortalShortcutRegistry::requestPathFor(const QString &token) const {
    QString sender = m_bus.baseService();
    if (sender.startsWith(QLatin1Char(':'))) {
        sender.remove(0, 1);
    }
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return requestPathPrefix + sender + QLatin1Char('/') + token;
}

} // namespace moorvane
