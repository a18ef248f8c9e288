#pragma once

#include "cli/DockActions.h"
#include "cli/DockPreviews.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

class AutomationProxy;
template <typename... Types> class QDBusPendingReply;

namespace moorvane {

// The actions done by the running application, asked over the session bus through the proxy
// generated from the automation interface. Made only when the library's lock shows that an
// application runs, so that a command run without one never touches the bus.
class BusDockActions final : public DockActions, public DockPreviews {
public:
    // applicationPid: the process the lock names, for messages. A call that gets no answer
    // within its wait (AutomationBus's by default) fails, saying that Moorvane does not answer.
    explicit BusDockActions(qint64 applicationPid);
    BusDockActions(qint64 applicationPid, int queryWaitMilliseconds, int changeWaitMilliseconds);
    ~BusDockActions() override;
    BusDockActions(const BusDockActions &) = delete;
    BusDockActions &operator=(const BusDockActions &) = delete;

    // Whether the application answers on the session bus; when not, a sentence saying so and
    // naming its process.
    StoreResult<> connect();

    StoreResult<QList<DockEntity>> docks() override;
    SwitchOutcome useDock(const QUuid &id) override;
    SwitchOutcome useNextDock() override;
    std::optional<SwitchOutcome> focusChanged(const std::optional<QUuid> &dock) override;
    StoreResult<CapturedDock> captureDock(const QString &name) override;
    StoreResult<QList<DockEntity>> importDocks(const QByteArray &contents,
                                               const QString &fileName) override;
    StoreResult<RestoredBackup> restoreBackup(const QString &name) override;
    DockPreviews::Reply previewDock(const QUuid &id) override;
    DockPreviews::Reply previewNextDock() override;
    // Asks the application to end.
    StoreResult<> quit();

private:
    QString unreachable(const QString &reason) const;
    // The proxy, set to wait as long as a query or a change may take.
    AutomationProxy &forQuery();
    AutomationProxy &forChange();
    // The failure of a call that got no answer in time; none for any other reply.
    template <typename PendingReply>
    std::optional<QString> unanswered(const PendingReply &reply) const;
    // A preview's answer as the command line reads it.
    DockPreviews::Reply previewReply(const QDBusPendingReply<QString> &reply) const;

    qint64 m_applicationPid;
    int m_queryWait;
    int m_changeWait;
    // The last call made, for the message when its answer did not come in time.
    int m_lastWait = 0;
    bool m_lastCallChanges = false;
    // The application's own connection on the bus, as it was when the command connected.
    QString m_owner;
    // QtDBus needs an application object; a one-shot command has none of its own.
    std::unique_ptr<QCoreApplication> m_application;
    std::unique_ptr<AutomationProxy> m_proxy;
};

} // namespace moorvane
