/*
 * Receives automation calls from the session bus and answers them one at a time, in the order they
 * arrived. Each bus method only queues work, through answerInTurn for calls answered at once or
 * switchInTurn for calls that wait on the DockSwitcher. Both go through workInTurn. workInTurn
 * marks the reply as delayed and stores the incoming message with its work in m_pending.
 * takeUpNext runs one pending call, whose work passes the finished reply to a callback. That
 * callback sends it on the connection given to exportOn, clears m_working and schedules the next
 * call from the event loop. Queries and captures go to DockIntents.
 */
#include "app/AutomationService.h"

#include "AutomationAdaptor.h"
#include "bus/AutomationArgumentLimits.h"
#include "bus/AutomationBus.h"
#include "bus/DockEntityMarshalling.h"
#include "core/automation/DockIntentError.h"
#include "core/automation/DockIntents.h"
#include "core/automation/SwitchPreviewJson.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockImporter.h"
#include "core/switching/DockSwitcher.h"
#include "files/BoundedFileRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace moorvane {

namespace {

// An id that is not a UUID names no dock, like one that names a deleted dock.
std::optional<QUuid> dockID(const QString &text) {
    return LibraryCodec::parseUuid(text);
}

// An error reply with the bus's missing error name, used wherever a dock id or preview target
// cannot be found.
QDBusMessage missingReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::missingError, message);
}

// An error reply with the bus's failed error name, used for refusals of arguments and for failed
// or busy work.
QDBusMessage failedReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::failedError, message);
}

// A preview has three outcomes. No report gives a missing error with the caller's message, and a
// non-empty refusal gives a failed error carrying it. Anything else is answered with one string:
// the report as compact JSON.
QDBusMessage previewReply(const QDBusMessage &call,
                          const std::optional<SwitchPreviewReport> &report,
                          const QString &missingMessage) {
    if (!report) {
        return missingReply(call, missingMessage);
    }
    if (!report->refusal.isEmpty()) {
        return failedReply(call, report->refusal);
    }
    return call.createReply(QString::fromUtf8(
        QJsonDocument(SwitchPreviewJson::toJson(*report)).toJson(QJsonDocument::Compact)));
}

// Wraps the list so createReply can marshal it with the types registered in the constructor.
QVariant entities(const QList<DockEntity> &docks) {
    return QVariant::fromValue(docks);
}

} // namespace

// The connection built from an empty name stands for no bus until exportOn assigns the real one.
AutomationService::AutomationService(DockIntents &intents, DockSwitcher &switcher, QObject *parent)
    : QObject(parent)
    , m_intents(intents)
    , m_switcher(switcher)
    , m_connection(QString()) {
    // Registered before any call can be answered, so DockEntity lists can be marshalled in
    // replies.
    DockEntityMarshalling::registerTypes();
    // Owned by this object, as QtDBus expects of an adaptor.
    new AutomationAdaptor(this);
}

bool AutomationService::exportOn(const QDBusConnection &connection) {
    // Kept because every reply is sent later on m_connection, not returned from the bus method.
    m_connection = connection;
    return m_connection.registerObject(AutomationBus::objectPath, this);
}

// Outcomes switched, alreadyActive and unrecorded give a list: the outcome's name, then the dock's
// id and name when withDock, then the message. A NextDock reply thus has four values and a UseDock
// reply two. missing becomes a missing error; busy and failed fall through to a failed error.
QDBusMessage AutomationService::switchReply(const QDBusMessage &call, const SwitchOutcome &reply,
                                            bool withDock) {
    switch (reply.kind()) {
    case SwitchOutcome::Kind::switched:
    case SwitchOutcome::Kind::alreadyActive:
    case SwitchOutcome::Kind::unrecorded: {
        QVariantList values{AutomationBus::outcomeName(reply.kind())};
        if (withDock) {
            values << LibraryCodec::formatUuid(reply.dock()->id) << reply.dock()->name;
        }
        values << reply.message();
        return call.createReply(values);
    }
    case SwitchOutcome::Kind::missing:
        return missingReply(call, reply.message());
    case SwitchOutcome::Kind::busy:
    case SwitchOutcome::Kind::failed:
        break;
    }
    return failedReply(call, reply.message());
}

QString AutomationService::UseDock(const QString &id, QString &) {
    const std::optional<QUuid> dock = dockID(id);
    if (!dock) {
        // Even this immediate error waits its turn, so it never overtakes the answer to an earlier
        // call still switching.
        answerInTurn([](const QDBusMessage &call) {
            return missingReply(call, DockIntentError::missing().text());
        });
        return {};
    }
    // withDock is false: the caller named the dock, so the reply carries only the outcome's name
    // and message.
    switchInTurn(SwitchRequest::toDock(*dock, SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return switchReply(call, outcome, false);
                 });
    return {};
}

QString AutomationService::NextDock(QString &, QString &, QString &) {
    // withDock is true, since only the switcher knows which dock came next.
    switchInTurn(SwitchRequest::toNextDock(SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return switchReply(call, outcome, true);
                 });
    return {};
}

// The name is read when the call is taken up, so it reflects any switch queued before it.
QString AutomationService::CurrentDock() {
    answerInTurn(
        [this](const QDBusMessage &call) { return call.createReply(m_intents.currentDockName()); });
    return {};
}

QString AutomationService::FocusChanged(const QString &id, QString &) {
    // An empty id ends the Focus; any other must name a dock.
    const std::optional<QUuid> dock = id.isEmpty() ? std::nullopt : dockID(id);
    // Only a non-empty id that is not a UUID is refused. An empty id goes on with no dock, which
    // SwitchRequest::focus receives as ending the Focus.
    if (!id.isEmpty() && !dock) {
        answerInTurn([](const QDBusMessage &call) {
            return missingReply(call, DockIntentError::missing().text());
        });
        return {};
    }
    switchInTurn(SwitchRequest::focus(dock, SwitchRequest::Source::automation),
                 [ending = !dock](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     if (outcome.kind() == SwitchOutcome::Kind::missing) {
                         // Nothing to return to, or a dock deleted since: nothing to do.
                         if (ending) {
                             // Two empty strings stand in the places of the outcome's name and
                             // message.
                             return call.createReply({QString(), QString()});
                         }
                         return missingReply(call, outcome.message());
                     }
                     // A Focus never fails: a failed apply is told, not raised.
                     return call.createReply(
                         {AutomationBus::outcomeName(outcome.kind()), outcome.message()});
                 });
    return {};
}

QList<DockEntity> AutomationService::Docks() {
    answerInTurn([this](const QDBusMessage &call) {
        return call.createReply(entities(m_intents.suggestedEntities()));
    });
    return {};
}

QList<DockEntity> AutomationService::DocksWithIds(const QStringList &ids) {
    answerInTurn([this, ids](const QDBusMessage &call) {
        // Checked when taken up, so a refused list is answered in order like any other reply.
        if (const std::optional<QString> refusal = AutomationArgumentLimits::idsRefusal(ids)) {
            return failedReply(call, *refusal);
        }
        QList<QUuid> uuids;
        // Ids that are not UUIDs are dropped rather than refused. For ["x", a valid id], entities
        // is asked for one UUID.
        for (const QString &text : ids) {
            if (const std::optional<QUuid> id = dockID(text)) {
                uuids.append(*id);
            }
        }
        return call.createReply(entities(m_intents.entities(uuids)));
    });
    return {};
}

QString AutomationService::Status() {
    // The report goes out as one compact JSON string, as List does below.
    answerInTurn([this](const QDBusMessage &call) {
        return call.createReply(QString::fromUtf8(
            QJsonDocument(m_intents.statusReport()).toJson(QJsonDocument::Compact)));
    });
    return {};
}

QString AutomationService::List() {
    answerInTurn([this](const QDBusMessage &call) {
        return call.createReply(QString::fromUtf8(
            QJsonDocument(m_intents.listReport()).toJson(QJsonDocument::Compact)));
    });
    return {};
}

QString AutomationService::PreviewDock(const QString &id) {
    answerInTurn([this, id](const QDBusMessage &call) {
        // Parsed inside the work, so an id that is not a UUID is answered in turn like a deleted
        // dock.
        const std::optional<QUuid> dock = dockID(id);
        const QString missing = DockIntentError::missing().text();
        if (!dock) {
            return missingReply(call, missing);
        }
        return previewReply(call, m_intents.previewDock(*dock), missing);
    });
    return {};
}

QString AutomationService::PreviewNextDock() {
    answerInTurn([this](const QDBusMessage &call) {
        // No report here means there is no next dock, so noDockMessage is the missing text.
        return previewReply(call, m_intents.previewNextDock(), SwitchOutcome::noDockMessage);
    });
    return {};
}

QString AutomationService::CaptureDock(const QString &name, QString &, int &) {
    answerInTurn([this, name](const QDBusMessage &call) {
        // The name is checked against the automation limits before the store is touched.
        if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
            return failedReply(call, *refusal);
        }
        const StoreResult<CapturedDock> captured = m_intents.captureDock(name);
        if (!captured.ok()) {
            return failedReply(call, captured.error());
        }
        const CapturedDock &dock = captured.value();
        // tileCount is cast to int to fit the int out-argument of the adaptor's signature.
        return call.createReply({LibraryCodec::formatUuid(dock.dock.id), dock.dock.name,
                                 static_cast<int>(dock.tileCount)});
    });
    return {};
}

// Shared by both import calls. On success the reply is the list of docks the import produced.
QDBusMessage AutomationService::importReply(const QDBusMessage &call, const QByteArray &contents,
                                            const QString &fileName) {
    const StoreResult<QList<DockEntity>> imported = m_intents.importDocks(contents, fileName);
    if (!imported.ok()) {
        return failedReply(call, imported.error());
    }
    return call.createReply(entities(imported.value()));
}

QList<DockEntity> AutomationService::ImportDocks(const QByteArray &contents,
                                                 const QString &fileName) {
    answerInTurn([this, contents, fileName](const QDBusMessage &call) {
        // Only the file name is checked against the limits here; the contents go to importDocks as
        // sent.
        if (const std::optional<QString> refusal =
                AutomationArgumentLimits::nameRefusal(fileName)) {
            return failedReply(call, *refusal);
        }
        return importReply(call, contents, fileName);
    });
    return {};
}

QList<DockEntity> AutomationService::ImportDocksFromFile(const QDBusUnixFileDescriptor &file,
                                                         const QString &fileName) {
    answerInTurn([this, file, fileName](const QDBusMessage &call) {
        if (const std::optional<QString> refusal =
                AutomationArgumentLimits::nameRefusal(fileName)) {
            return failedReply(call, *refusal);
        }
        // Whatever the caller handed over is looked at before it is read: a pipe would block
        // the application, and a device or a huge file would fill its memory.
        const BoundedFileRead::Result read =
            BoundedFileRead::readDescriptor(file.fileDescriptor(), DockImporter::maximumFileSize);
        if (!read.ok()) {
            // The problem text names the file; the full stop ends the sentence.
            return failedReply(call, read.problem(fileName) + QLatin1Char('.'));
        }
        return importReply(call, *read.bytes, fileName);
    });
    return {};
}

QString AutomationService::RestoreBackup(const QString &name, QString &, QString &, QString &) {
    // A refused name is still answered through the queue, so it keeps its place in order.
    if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
        answerInTurn([refusal](const QDBusMessage &call) { return failedReply(call, *refusal); });
        return {};
    }
    switchInTurn(SwitchRequest::restore(name, SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     // unrecorded gets its own error name, so a caller can tell it apart from an
                     // ordinary failure.
                     if (outcome.kind() == SwitchOutcome::Kind::unrecorded) {
                         return call.createErrorReply(AutomationBus::unrecordedError,
                                                      outcome.message());
                     }
                     if (!outcome.succeeded()) {
                         return failedReply(call, outcome.reason());
                     }
                     const std::optional<DockEntity> &dock = outcome.dock();
                     // The reply holds the reason, the dock's id and name (empty strings when
                     // there is no dock) and the backup's name.
                     return call.createReply({outcome.reason(),
                                              dock ? LibraryCodec::formatUuid(dock->id) : QString(),
                                              dock ? dock->name : QString(), outcome.backup()});
                 });
    return {};
}

void AutomationService::Present() {
    // The signal is emitted only when this call is taken up, after earlier calls have been
    // answered.
    answerInTurn([this](const QDBusMessage &call) {
        Q_EMIT presentRequested();
        return call.createReply();
    });
}

void AutomationService::Quit() {
    // Taken in turn like the rest, so every call queued before it is answered before quitRequested
    // fires.
    answerInTurn([this](const QDBusMessage &call) {
        // After the reply has gone out, so that the caller hears that the request was taken.
        QTimer::singleShot(0, this, &AutomationService::quitRequested);
        return call.createReply();
    });
}

void AutomationService::answerInTurn(
    const std::function<QDBusMessage(const QDBusMessage &call)> &work) {
    // Turns a function that builds its reply at once into Work that hands the reply straight to
    // the sender.
    workInTurn([work](const QDBusMessage &call, const Reply &reply) { reply(work(call)); });
}

void AutomationService::switchInTurn(
    const SwitchRequest &request,
    const std::function<QDBusMessage(const QDBusMessage &call, const SwitchOutcome &outcome)>
        &answer) {
    // The reply goes out from the switcher's callback, which may come long after. Until then
    // m_working stays true and later calls wait in m_pending.
    workInTurn([this, request, answer](const QDBusMessage &call, const Reply &reply) {
        // call, reply and answer are captured by value because the switcher may call back after
        // this lambda has returned.
        m_switcher.request(request, [call, reply, answer](const SwitchOutcome &outcome) {
            reply(answer(call, outcome));
        });
    });
}

// message() and setDelayedReply come from QDBusContext and refer to the bus call being dispatched
// now. This can only run inside a bus method. The delayed flag stops QtDBus from sending the
// method's own return value.
void AutomationService::workInTurn(const Work &work) {
    setDelayedReply(true);
    m_pending.enqueue({message(), work});
    if (!m_working) {
        takeUpNext();
    }
}

void AutomationService::takeUpNext() {
    // The queued call after the last reply finds an empty queue and stops here.
    if (m_working || m_pending.isEmpty()) {
        return;
    }
    // Set before the work runs because the work may answer synchronously, and the reply callback
    // clears it again.
    m_working = true;
    const PendingCall next = m_pending.dequeue();
    // The reply may come at once or after a switch has waited for the Dock; the next call is
    // taken up after it either way, from the event loop, so that a long queue never nests.
    next.work(next.call, [this](const QDBusMessage &reply) {
        m_connection.send(reply);
        m_working = false;
        QMetaObject::invokeMethod(this, &AutomationService::takeUpNext, Qt::QueuedConnection);
    });
}

} // namespace moorvane
