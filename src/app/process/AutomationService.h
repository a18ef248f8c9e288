#pragma once

#include "app/AutomationBus.h"
#include "app/bus/DockEntityMarshalling.h"
#include "core/automation/DockIntentError.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QQueue>
#include <functional>
#include <optional>

namespace moorvane {

class DockIntents;
class DockStore;
class DockSwitcher;

// The automation actions on the session bus, at AutomationBus's name and path. Calls are
// answered on the main thread one after another: a call that arrives while another is still
// running (a switch waiting on a dialog, say) is answered when that one has ended, so two
// switches never overlap. Nothing here takes a path or a command: only dock ids.
class AutomationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.moorvane.Moorvane.Automation")

public:
    AutomationService(DockStore &store, DockSwitcher &switcher, DockIntents &intents,
                      QObject *parent = nullptr);

    // Exports the actions at the object path; the well-known name is claimed by the single
    // instance guard, before the library is opened.
    bool exportOn(const QDBusConnection &connection);

public Q_SLOTS:
    // "switched" or "alreadyActive"; a Missing or Failed error otherwise.
    Q_SCRIPTABLE QString UseDock(const QString &id);
    // Switches to the dock after the active one: the outcome, with the dock's id and name.
    Q_SCRIPTABLE QString NextDock(QString &id, QString &name);
    // The active dock's name while the Dock shows it, else empty.
    Q_SCRIPTABLE QString CurrentDock();
    // A Focus turned on with this dock, or ended (an empty id).
    Q_SCRIPTABLE void FocusChanged(const QString &id);
    Q_SCRIPTABLE QList<moorvane::DockEntity> Docks();
    Q_SCRIPTABLE QList<moorvane::DockEntity> DocksWithIds(const QStringList &ids);
    // What `moorvane status --json` and `moorvane list --json` print.
    Q_SCRIPTABLE QString Status();
    Q_SCRIPTABLE QString List();
    // Another start of Moorvane asks this one to show itself, or to end.
    Q_SCRIPTABLE void Present();
    Q_SCRIPTABLE void Quit();

Q_SIGNALS:
    void presentRequested();
    void quitRequested();

private:
    using Work = std::function<QDBusMessage(const QDBusMessage &call)>;
    struct PendingCall {
        QDBusMessage call;
        Work work;
    };

    void answerInTurn(const Work &work);
    void answerPending();
    static QString outcomeName(bool switched);
    QDBusMessage switchReply(const QDBusMessage &call, const QVariantList &values,
                             const std::optional<DockIntentError> &error) const;

    DockStore &m_store;
    DockSwitcher &m_switcher;
    DockIntents &m_intents;
    QDBusConnection m_connection;
    QQueue<PendingCall> m_pending;
    bool m_answering = false;
};

} // namespace moorvane
