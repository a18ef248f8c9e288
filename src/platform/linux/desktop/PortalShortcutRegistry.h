#pragma once

#include "platform/ShortcutRegistry.h"
#include "platform/linux/desktop/ShortcutSettings.h"

#include <QDBusConnection>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

class QDBusMessage;
class QDBusObjectPath;

namespace moorvane {

namespace platform {
class UserDefaults;
}

// Global shortcuts through the desktop's GlobalShortcuts portal, the one way a Wayland client
// has to them: Moorvane names the shortcuts and proposes the combinations the user recorded,
// the desktop grabs the keys (and may let the user confirm or change them in a dialog of its
// own) and says on the bus when one is pressed and released. The action runs on the release.
//
// The names with both an action and a recorded combination are bound together in one portal
// session. Some portals let a session bind only once, so whenever that set changes the session
// is closed and the new set bound in a new one; changes made while the portal is still
// answering wait for its answer. The portal answers every call through a request object's
// signal: nothing here waits for it.
class PortalShortcutRegistry final : public QObject, public platform::ShortcutRegistry {
    Q_OBJECT

public:
    // The settings must outlive the registry.
    PortalShortcutRegistry(platform::UserDefaults &defaults, const QDBusConnection &bus,
                           QObject *parent = nullptr);
    ~PortalShortcutRegistry() override;

    PortalShortcutRegistry(const PortalShortcutRegistry &) = delete;
    PortalShortcutRegistry &operator=(const PortalShortcutRegistry &) = delete;

    // Whether a desktop portal on the bus offers global shortcuts. Asks it, and waits for the
    // answer: timeoutMs at most.
    static bool isOfferedOn(const QDBusConnection &bus, int timeoutMs);

    void define(const QString &name) override;
    void describe(const QString &name, const QString &description) override;
    void setKeyUpAction(const QString &name, const Action &action) override;
    void removeAction(const QString &name) override;
    void reset(const QString &name) override;
    QString keyCombination(const QString &name) const override;
    Recording recordKeyCombination(const QString &name, const QString &combination) override;
    QString unavailableReason() const override;

private Q_SLOTS:
    // QtDBus delivers signals to named slots only.
    void requestAnswered(uint response, const QVariantMap &results, const QDBusMessage &message);
    void shortcutReleased(const QDBusObjectPath &session, const QString &id, qulonglong timestamp,
                          const QVariantMap &details, const QDBusMessage &message);

private:
    // What the portal is asked to bind for a name: the trigger proposed, in the portal's
    // notation, and the words the desktop shows for it.
    struct Binding {
        QString trigger;
        QString description;

        bool operator==(const Binding &) const = default;
    };
    using Triggers = QMap<QString, Binding>;
    enum class Step { createSession, bindShortcuts };
    // The portal call whose answer is awaited.
    struct Request {
        QString path;
        Step step = Step::createSession;
        Triggers triggers;
    };

    Triggers wantedTriggers() const;
    bool takenByAnotherName(const QString &name, QKeyCombination chord) const;
    void bindLater();
    void bindIfChanged();
    void askForPortal();
    void createSession();
    void bindShortcuts(const Triggers &triggers);
    void sendRequest(QDBusMessage call, const QString &token, Step step, const Triggers &triggers);
    void requestFailed();
    void closeSession();
    void portalOwnerChanged(const QString &newOwner);
    void forgetPortal();
    void listen(const QString &requestPath);
    void stopListening(const QString &requestPath);
    QString requestPathFor(const QString &token) const;

    QDBusConnection m_bus;
    ShortcutSettings m_settings;
    QString m_unavailableReason;
    QSet<QString> m_defined;
    QHash<QString, Action> m_actions;
    QHash<QString, QString> m_descriptions;
    // The unique bus name of the portal that answered; empty until one has. Only its signals
    // count: any client can send one that looks like the portal's.
    QString m_portal;
    bool m_askingForPortal = false;
    bool m_bindQueued = false;
    // Told by answers to calls made before the portal went away or was replaced.
    quint64 m_generation = 0;
    std::optional<Request> m_request;
    QString m_session;
    // What m_session was asked to bind.
    Triggers m_bound;
};

} // namespace moorvane
