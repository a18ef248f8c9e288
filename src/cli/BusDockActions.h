#pragma once

#include "cli/DockActions.h"
#include "cli/DockPreviews.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <functional>
#include <memory>
#include <optional>

class AutomationProxy;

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
    // One call, UseDockNamed; an application older than that method is asked in two.
    DockReference::Switch useDockNamed(const QString &dock) override;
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
    // How long a call may take: a query is answered at once, a change may restart the Dock.
    enum class Wait { query, change };

    QString unreachable(const QString &reason) const;
    // Every call goes through here: sent through the proxy with the wait its kind may take,
    // then waited for. The reply, an error reply included; or, for a call that got no answer
    // in time, the sentence saying so.
    StoreResult<QDBusMessage> call(Wait wait,
                                   const std::function<QDBusPendingCall(AutomationProxy &)> &send);
    std::optional<QString> unanswered(const QDBusMessage &reply, Wait wait, int waited) const;
    // A preview's answer as the command line reads it.
    DockPreviews::Reply previewReply(const StoreResult<QDBusMessage> &reply) const;

    qint64 m_applicationPid;
    int m_queryWait;
    int m_changeWait;
    // The application's own connection on the bus, as it was when the command connected.
    QString m_owner;
    // QtDBus needs an application object; a one-shot command has none of its own.
    std::unique_ptr<QCoreApplication> m_application;
    std::unique_ptr<AutomationProxy> m_proxy;
};

} // namespace moorvane
