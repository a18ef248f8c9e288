/*
 * Puts the automation actions on the session bus as slots whose return values are never sent. Each
 * slot wraps its work in a closure and hands it to answerInTurn, which marks the reply delayed and
 * queues it together with the call being delivered. answerPending then runs the queue in arrival
 * order and sends each built reply through the connection that exportOn stored. Dock ids are
 * checked against the store's library, switches go to the switcher, and focus and entity questions
 * go to the intents.
 */
#include "app/process/AutomationService.h"

#include "app/DockListReport.h"
#include "app/StatusReport.h"
#include "app/bus/DockEntityMarshalling.h"
#include "core/automation/DockIntents.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockStore.h"
#include "core/switching/DockSwitcher.h"

#include <QJsonDocument>
#include <QTimer>

namespace moorvane {

namespace {

// An id that is not a UUID names no dock, like one that names a deleted dock.
std::optional<QUuid> dockID(const DockLibrary &library, const QString &text) {
    // A text that is not a UUID gives no id, and neither does a UUID whose profile the library
    // lacks, so both cases come back as nullopt.
    const std::optional<QUuid> id = LibraryCodec::parseUuid(text);
    if (!id || !library.profile(*id)) {
        return std::nullopt;
    }
    return id;
}

QDBusMessage missingReply(const QDBusMessage &call) {
    // A malformed id and a deleted dock get the same Missing error and the same sentence.
    return call.createErrorReply(AutomationBus::missingError, DockIntentError::missing().text());
}

} // namespace

// m_connection starts as a connection with an empty name and is replaced in exportOn; every
// delayed reply is sent through it.
AutomationService::AutomationService(DockStore &store, DockSwitcher &switcher, DockIntents &intents,
                                     QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_switcher(switcher)
    , m_intents(intents)
    , m_connection(QString()) {
    // Registers DockEntity's marshalling before any slot can answer with a list of them.
    DockEntityMarshalling::registerTypes();
}

bool AutomationService::exportOn(const QDBusConnection &connection) {
    m_connection = connection;
    // Only members marked Q_SCRIPTABLE are exported; false means the object could not be
    // registered at the path on that connection.
    return m_connection.registerObject(AutomationBus::objectPath, this,
                                       QDBusConnection::ExportScriptableSlots |
                                           QDBusConnection::ExportScriptableSignals);
}

QString AutomationService::outcomeName(bool switched) {
    return switched ? AutomationBus::switchedOutcome : AutomationBus::alreadyActiveOutcome;
}

QDBusMessage AutomationService::switchReply(const QDBusMessage &call, const QVariantList &values,
                                            const std::optional<DockIntentError> &error) const {
    // With no error, the values become the reply's arguments, e.g. {"switched"} for UseDock.
    if (!error) {
        return call.createReply(values);
    }
    // A missing dock maps to the Missing error; every other kind of intent error maps to Failed.
    return call.createErrorReply(error->kind() == DockIntentError::Kind::missing
                                     ? AutomationBus::missingError
                                     : AutomationBus::failedError,
                                 error->text());
}

// The empty string returned here is never sent: the reply is delayed, and what the closure builds
// is what the caller receives.
QString AutomationService::UseDock(const QString &id) {
    answerInTurn([this, id](const QDBusMessage &call) {
        // The id is resolved when the call's turn comes, not when it arrives, so a dock deleted by
        // an earlier queued call counts as missing.
        const std::optional<QUuid> dock = dockID(m_store.library(), id);
        if (!dock) {
            return missingReply(call);
        }
        const DockSwitcherOutcome outcome = m_switcher.switchTo(*dock);
        // Any outcome other than switched is named alreadyActive; errorFor then decides whether
        // the reply is an error instead.
        const bool switched = outcome.kind() == DockSwitcherOutcome::Kind::switched;
        return switchReply(call, {outcomeName(switched)}, DockIntents::errorFor(outcome));
    });
    return {};
}

// The out parameters are left unwritten; the outcome, dock id and name go out as the delayed
// reply's three arguments instead.
QString AutomationService::NextDock(QString &, QString &) {
    answerInTurn([this](const QDBusMessage &call) {
        // With no dock to move to, the reply is a Missing error that carries the switcher's own
        // sentence.
        const std::optional<DockProfile> next = m_switcher.nextDock();
        if (!next) {
            return call.createErrorReply(AutomationBus::missingError,
                                         DockSwitcherOutcome::noDockMessage);
        }
        const DockSwitcherOutcome outcome = m_switcher.switchTo(next->id);
        const bool switched = outcome.kind() == DockSwitcherOutcome::Kind::switched;
        return switchReply(call,
                           {outcomeName(switched), LibraryCodec::formatUuid(next->id), next->name},
                           DockIntents::errorFor(outcome));
    });
    return {};
}

QString AutomationService::CurrentDock() {
    answerInTurn(
        [this](const QDBusMessage &call) { return call.createReply(m_intents.currentDockName()); });
    return {};
}

void AutomationService::FocusChanged(const QString &id) {
    answerInTurn([this, id](const QDBusMessage &call) {
        // An empty id ends the Focus and always gets a plain reply, without looking at the
        // library.
        if (id.isEmpty()) {
            m_intents.focusChanged(std::nullopt);
            return call.createReply();
        }
        // Checked here, before the switcher records a dock to return to for a dock that is
        // not there.
        const std::optional<QUuid> dock = dockID(m_store.library(), id);
        if (!dock) {
            return missingReply(call);
        }
        m_intents.focusChanged(*dock);
        return call.createReply();
    });
}

QList<DockEntity> AutomationService::Docks() {
    answerInTurn([this](const QDBusMessage &call) {
        // Sent as a single argument: the marshalled list of DockEntity.
        return call.createReply(QVariant::fromValue(m_intents.suggestedEntities()));
    });
    return {};
}

QList<DockEntity> AutomationService::DocksWithIds(const QStringList &ids) {
    answerInTurn([this, ids](const QDBusMessage &call) {
        QList<QUuid> uuids;
        // Texts that are not UUIDs are dropped without an error, so fewer ids may reach the
        // intents than the caller named.
        for (const QString &text : ids) {
            if (const std::optional<QUuid> id = LibraryCodec::parseUuid(text)) {
                uuids.append(*id);
            }
        }
        return call.createReply(QVariant::fromValue(m_intents.entities(uuids)));
    });
    return {};
}

QString AutomationService::Status() {
    answerInTurn([this](const QDBusMessage &call) {
        // The report goes out as compact JSON inside one string, and the caller parses it.
        return call.createReply(QString::fromUtf8(
            QJsonDocument(StatusReport::build(m_store)).toJson(QJsonDocument::Compact)));
    });
    return {};
}

QString AutomationService::List() {
    answerInTurn([this](const QDBusMessage &call) {
        return call.createReply(
            QString::fromUtf8(QJsonDocument(DockListReport::build(m_store.library()))
                                  .toJson(QJsonDocument::Compact)));
    });
    return {};
}

void AutomationService::Present() {
    answerInTurn([this](const QDBusMessage &call) {
        // The signal is emitted inside the call's turn, and then an empty reply is built.
        Q_EMIT presentRequested();
        return call.createReply();
    });
}

void AutomationService::Quit() {
    answerInTurn([this](const QDBusMessage &call) {
        // After the reply has gone out, so that the caller hears that the request was taken.
        QTimer::singleShot(0, this, &AutomationService::quitRequested);
        return call.createReply();
    });
}

void AutomationService::answerInTurn(const Work &work) {
    // Tells Qt the slot's own return value is not the reply; without this, the empty value the
    // slot returns would be sent back at once.
    setDelayedReply(true);
    // message() is the call being delivered right now; keeping it lets the reply be built later,
    // when the queue reaches this call.
    m_pending.enqueue({message(), work});
    // A call that arrives inside a running work, through a nested event loop, only queues; the
    // outer answerPending loop answers it afterwards.
    if (!m_answering) {
        answerPending();
    }
}

void AutomationService::answerPending() {
    // A dialog shown during a switch runs the event loop, and with it further calls: they
    // wait in the queue and are answered here, in order, once the running one has ended.
    m_answering = true;
    // The queue is checked again on each pass, so calls queued while a work was running are
    // answered in this same loop.
    while (!m_pending.isEmpty()) {
        const PendingCall next = m_pending.dequeue();
        m_connection.send(next.work(next.call));
    }
    m_answering = false;
}

} // namespace moorvane
