#include "platform/linux/plank/PlankRestart.h"

#include "core/dock/DockReturnWatch.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>

namespace moorvane {

PlankRestart::PlankRestart(QObject *parent, const PlankBus &bus, const QStringList &expected,
                           const Done &done)
    : QObject(parent)
    , m_bus(bus)
    , m_expected(expected)
    , m_done(done)
    , m_watcher(QString(), bus.connection(),
                QDBusServiceWatcher::WatchForRegistration |
                    QDBusServiceWatcher::WatchForUnregistration) {
    m_watcher.setWatchedServices(bus.serviceNames());
    m_bound.setSingleShot(true);
    m_bound.setInterval(DockReturnWatch::bound);
    connect(&m_bound, &QTimer::timeout, this,
            [this] { finish(m_cameBack ? Outcome::differs : Outcome::didNotReturn); });
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryInterval);
    connect(&m_retry, &QTimer::timeout, this, &PlankRestart::ask);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        if (!m_launched && !m_bus.isRunning()) {
            launch();
        }
    });
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (m_launched && !m_cameBack) {
            m_cameBack = true;
            ask();
        }
    });
}

void PlankRestart::start(QObject *parent, const PlankBus &bus, const QStringList &expected,
                         const Done &done) {
    auto *restart = new PlankRestart(parent, bus, expected, done);
    restart->m_bound.start();
    // The Plank that quit may still hold its name a moment: a Plank started meanwhile would
    // hand its start to that one and end at once.
    if (!bus.isRunning()) {
        restart->launch();
    }
}

void PlankRestart::launch() {
    m_launched = true;
    QProcess plank;
    plank.setProgram(QString::fromLatin1(program));
    plank.setArguments(m_bus.startArguments());
    plank.setStandardOutputFile(QProcess::nullDevice());
    plank.setStandardErrorFile(QProcess::nullDevice());
    if (!plank.startDetached()) {
        finish(Outcome::notStarted);
        return;
    }
    if (m_bus.isRunning()) {
        m_cameBack = true;
        ask();
    }
}

void PlankRestart::ask() {
    auto *reply = new QDBusPendingCallWatcher(m_bus.persistentApplications(), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> listed = *call;
        // Plank answers before it has read every launcher: it is asked again until it lists
        // what was written or the bound ends.
        if (listed.isValid() && listed.value() == m_expected) {
            finish(Outcome::shows);
            return;
        }
        m_retry.start();
    });
}

void PlankRestart::finish(Outcome outcome) {
    // A reply already under way may still arrive before the deletion.
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_bound.stop();
    m_retry.stop();
    m_watcher.disconnect(this);
    const Done done = m_done;
    deleteLater();
    done(outcome);
}

} // namespace moorvane
