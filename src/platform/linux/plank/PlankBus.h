#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>

namespace moorvane {

// One Plank dock on the session bus: its process owns a name of its own
// ("net.launchpad.plank" for dock1, "net.launchpad.plank.<dock>" for any other), answers
// GApplication's actions (quit among them) and lists its items.
class PlankBus {
public:
    // How long Plank may take to answer a call before it counts as not answering.
    static constexpr int callTimeoutMs = 2000;

    PlankBus(const QDBusConnection &connection, const QString &dock);

    const QDBusConnection &connection() const { return m_connection; }
    const QString &dock() const { return m_dock; }
    QString serviceName() const;
    bool isRunning() const;
    // Asks the running Plank to quit, and whether it took the request. Once it answers it
    // handles nothing more, so nothing it watches can change under a write that follows.
    bool quit() const;
    // The launcher URIs of the applications the running Plank holds, in its order: a reply
    // of `as`.
    QDBusPendingCall persistentApplications() const;

private:
    QDBusConnection m_connection;
    QString m_dock;
};

} // namespace moorvane
