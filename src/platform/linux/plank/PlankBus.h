#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <QStringList>

namespace moorvane {

// One Plank dock on the session bus: its process owns a name of its own and answers
// GApplication's actions (quit among them) and lists its items. A Plank started with
// `-n <dock>` owns "net.launchpad.plank.<dock>"; one started without a name, as a session starts
// it, runs dock1 and owns "net.launchpad.plank".
class PlankBus {
public:
    // How long Plank may take to answer a call before it counts as not answering.
    static constexpr int callTimeoutMs = 2000;

    PlankBus(const QDBusConnection &connection, const QString &dock);

    const QDBusConnection &connection() const { return m_connection; }
    const QString &dock() const { return m_dock; }
    // The name a Plank started with startArguments() takes.
    QString serviceName() const;
    // Every name this dock's Plank may own.
    QStringList serviceNames() const;
    QStringList startArguments() const;
    // The name this dock's running Plank owns; empty when none runs.
    QString runningName() const;
    bool isRunning() const { return !runningName().isEmpty(); }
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
