#include "app/AutomationService.h"

#include "AutomationAdaptor.h"
#include "bus/AutomationArgumentLimits.h"
#include "bus/AutomationBus.h"
#include "bus/AutomationCodec.h"
#include "bus/DockEntityMarshalling.h"
#include "core/automation/DockIntentError.h"
#include "core/automation/DockIntents.h"
#include "core/automation/DockReference.h"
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

using Codec = AutomationCodec;

QDBusMessage previewReply(const QDBusMessage &call,
                          const std::optional<SwitchPreviewReport> &report,
                          const QString &missingMessage) {
    if (!report) {
        return Codec::missingReply(call, missingMessage);
    }
    if (!report->refusal.isEmpty()) {
        return Codec::failedReply(call, report->refusal);
    }
    return call.createReply(QString::fromUtf8(
        QJsonDocument(SwitchPreviewJson::toJson(*report)).toJson(QJsonDocument::Compact)));
}

StoreResult<QList<DockEntity>> listed(const QList<DockEntity> &docks) {
    return StoreResult<QList<DockEntity>>::success(docks);
}

} // namespace

AutomationService::AutomationService(DockIntents &intents, DockSwitcher &switcher, QObject *parent)
    : QObject(parent)
    , m_intents(intents)
    , m_switcher(switcher)
    , m_connection(QString()) {
    DockEntityMarshalling::registerTypes();
    // Owned by this object, as QtDBus expects of an adaptor.
    new AutomationAdaptor(this);
}

bool AutomationService::exportOn(const QDBusConnection &connection) {
    m_connection = connection;
    return m_connection.registerObject(AutomationBus::objectPath, this);
}

QString AutomationService::UseDock(const QString &id, QString &) {
    const std::optional<QUuid> dock = dockID(id);
    if (!dock) {
        answerInTurn([](const QDBusMessage &call) {
            return Codec::missingReply(call, DockIntentError::missing().text());
        });
        return {};
    }
    switchInTurn(SwitchRequest::toDock(*dock, SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return Codec::switchReply(call, outcome, false);
                 });
    return {};
}

QString AutomationService::NextDock(QString &, QString &, QString &) {
    switchInTurn(SwitchRequest::toNextDock(SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return Codec::switchReply(call, outcome, true);
                 });
    return {};
}

QString AutomationService::UseDockNamed(const QString &dock, QString &, QString &, QString &) {
    // Named when the call is taken up, not when it came: a call before it may rename or
    // delete docks.
    workInTurn([this, dock](const QDBusMessage &call, const Reply &reply) {
        if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(dock)) {
            reply(Codec::failedReply(call, *refusal));
            return;
        }
        const DockReference::Resolution resolution =
            DockReference::resolve(m_intents.suggestedEntities(), dock);
        if (!resolution.dock) {
            reply(Codec::namedSwitchReply(call, {resolution, std::nullopt}));
            return;
        }
        m_switcher.request(
            SwitchRequest::toDock(resolution.dock->id, SwitchRequest::Source::automation),
            [call, reply, resolution](const SwitchOutcome &outcome) {
                reply(Codec::namedSwitchReply(call, {resolution, outcome}));
            });
    });
    return {};
}

QString AutomationService::CurrentDock() {
    answerInTurn(
        [this](const QDBusMessage &call) { return call.createReply(m_intents.currentDockName()); });
    return {};
}

QString AutomationService::FocusChanged(const QString &id, QString &) {
    // An empty id ends the Focus; any other must name a dock.
    const std::optional<QUuid> dock = id.isEmpty() ? std::nullopt : dockID(id);
    if (!id.isEmpty() && !dock) {
        answerInTurn([](const QDBusMessage &call) {
            return Codec::missingReply(call, DockIntentError::missing().text());
        });
        return {};
    }
    switchInTurn(SwitchRequest::focus(dock, SwitchRequest::Source::automation),
                 [ending = !dock](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return Codec::focusReply(call, outcome, ending);
                 });
    return {};
}

QList<DockEntity> AutomationService::Docks() {
    answerInTurn([this](const QDBusMessage &call) {
        return Codec::docksReply(call, listed(m_intents.suggestedEntities()));
    });
    return {};
}

QList<DockEntity> AutomationService::DocksWithIds(const QStringList &ids) {
    answerInTurn([this, ids](const QDBusMessage &call) {
        if (const std::optional<QString> refusal = AutomationArgumentLimits::idsRefusal(ids)) {
            return Codec::failedReply(call, *refusal);
        }
        QList<QUuid> uuids;
        for (const QString &text : ids) {
            if (const std::optional<QUuid> id = dockID(text)) {
                uuids.append(*id);
            }
        }
        return Codec::docksReply(call, listed(m_intents.entities(uuids)));
    });
    return {};
}

QString AutomationService::Status() {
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
        const std::optional<QUuid> dock = dockID(id);
        const QString missing = DockIntentError::missing().text();
        if (!dock) {
            return Codec::missingReply(call, missing);
        }
        return previewReply(call, m_intents.previewDock(*dock), missing);
    });
    return {};
}

QString AutomationService::PreviewNextDock() {
    answerInTurn([this](const QDBusMessage &call) {
        return previewReply(call, m_intents.previewNextDock(), SwitchOutcome::noDockMessage);
    });
    return {};
}

QString AutomationService::CaptureDock(const QString &name, QString &, int &) {
    answerInTurn([this, name](const QDBusMessage &call) {
        if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
            return Codec::failedReply(call, *refusal);
        }
        return Codec::captureReply(call, m_intents.captureDock(name));
    });
    return {};
}

QDBusMessage AutomationService::importReply(const QDBusMessage &call, const QByteArray &contents,
                                            const QString &fileName) {
    return Codec::docksReply(call, m_intents.importDocks(contents, fileName));
}

QList<DockEntity> AutomationService::ImportDocks(const QByteArray &contents,
                                                 const QString &fileName) {
    answerInTurn([this, contents, fileName](const QDBusMessage &call) {
        if (const std::optional<QString> refusal =
                AutomationArgumentLimits::nameRefusal(fileName)) {
            return Codec::failedReply(call, *refusal);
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
            return Codec::failedReply(call, *refusal);
        }
        // Whatever the caller handed over is looked at before it is read: a pipe would block
        // the application, and a device or a huge file would fill its memory.
        const BoundedFileRead::Result read =
            BoundedFileRead::readDescriptor(file.fileDescriptor(), DockImporter::maximumFileSize);
        if (!read.ok()) {
            return Codec::failedReply(call, read.problem(fileName) + QLatin1Char('.'));
        }
        return importReply(call, *read.bytes, fileName);
    });
    return {};
}

QString AutomationService::RestoreBackup(const QString &name, QString &, QString &, QString &) {
    if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
        answerInTurn(
            [refusal](const QDBusMessage &call) { return Codec::failedReply(call, *refusal); });
        return {};
    }
    switchInTurn(SwitchRequest::restore(name, SwitchRequest::Source::automation),
                 [](const QDBusMessage &call, const SwitchOutcome &outcome) {
                     return Codec::restoreReply(call, outcome);
                 });
    return {};
}

void AutomationService::Present() {
    answerInTurn([this](const QDBusMessage &call) {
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

void AutomationService::answerInTurn(
    const std::function<QDBusMessage(const QDBusMessage &call)> &work) {
    workInTurn([work](const QDBusMessage &call, const Reply &reply) { reply(work(call)); });
}

void AutomationService::switchInTurn(
    const SwitchRequest &request,
    const std::function<QDBusMessage(const QDBusMessage &call, const SwitchOutcome &outcome)>
        &answer) {
    workInTurn([this, request, answer](const QDBusMessage &call, const Reply &reply) {
        m_switcher.request(request, [call, reply, answer](const SwitchOutcome &outcome) {
            reply(answer(call, outcome));
        });
    });
}

void AutomationService::workInTurn(const Work &work) {
    setDelayedReply(true);
    m_pending.enqueue({message(), work});
    if (!m_working) {
        takeUpNext();
    }
}

void AutomationService::takeUpNext() {
    if (m_working || m_pending.isEmpty()) {
        return;
    }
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
