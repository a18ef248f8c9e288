#include "app/AutomationService.h"

#include "AutomationAdaptor.h"
#include "app/AutomationArgumentLimits.h"
#include "bus/AutomationBus.h"
#include "bus/DockEntityMarshalling.h"
#include "core/automation/DockIntentError.h"
#include "core/automation/DockIntents.h"
#include "core/automation/SwitchPreviewJson.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockImporter.h"
#include "core/switching/DockSwitcherOutcome.h"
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

QDBusMessage missingReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::missingError, message);
}

QDBusMessage failedReply(const QDBusMessage &call, const QString &message) {
    return call.createErrorReply(AutomationBus::failedError, message);
}

QDBusMessage previewReply(const QDBusMessage &call,
                          const std::optional<SwitchPreviewReport> &report,
                          const QString &missingMessage) {
    if (!report) {
        return missingReply(call, missingMessage);
    }
    return call.createReply(QString::fromUtf8(
        QJsonDocument(SwitchPreviewJson::toJson(*report)).toJson(QJsonDocument::Compact)));
}

QVariant entities(const QList<DockEntity> &docks) {
    return QVariant::fromValue(docks);
}

} // namespace

AutomationService::AutomationService(DockIntents &intents, QObject *parent)
    : QObject(parent)
    , m_intents(intents)
    , m_connection(QString()) {
    DockEntityMarshalling::registerTypes();
    // Owned by this object, as QtDBus expects of an adaptor.
    new AutomationAdaptor(this);
}

bool AutomationService::exportOn(const QDBusConnection &connection) {
    m_connection = connection;
    return m_connection.registerObject(AutomationBus::objectPath, this);
}

QDBusMessage AutomationService::switchReply(const QDBusMessage &call, const SwitchReply &reply,
                                            bool withDock) {
    switch (reply.kind) {
    case SwitchReply::Kind::switched:
    case SwitchReply::Kind::alreadyActive: {
        QVariantList values{AutomationBus::outcomeName(reply.kind)};
        if (withDock) {
            values << LibraryCodec::formatUuid(reply.dock->id) << reply.dock->name;
        }
        values << reply.message;
        return call.createReply(values);
    }
    case SwitchReply::Kind::missing:
        return missingReply(call, reply.message);
    case SwitchReply::Kind::failed:
        break;
    }
    return failedReply(call, reply.message);
}

QString AutomationService::UseDock(const QString &id, QString &) {
    answerInTurn([this, id](const QDBusMessage &call) {
        const std::optional<QUuid> dock = dockID(id);
        if (!dock) {
            return missingReply(call, DockIntentError::missing().text());
        }
        return switchReply(call, m_intents.useDock(*dock), false);
    });
    return {};
}

QString AutomationService::NextDock(QString &, QString &, QString &) {
    answerInTurn([this](const QDBusMessage &call) {
        return switchReply(call, m_intents.useNextDock(), true);
    });
    return {};
}

QString AutomationService::CurrentDock() {
    answerInTurn(
        [this](const QDBusMessage &call) { return call.createReply(m_intents.currentDockName()); });
    return {};
}

QString AutomationService::FocusChanged(const QString &id, QString &) {
    answerInTurn([this, id](const QDBusMessage &call) {
        // An empty id ends the Focus; any other must name a dock.
        const std::optional<QUuid> dock = id.isEmpty() ? std::nullopt : dockID(id);
        if (!id.isEmpty() && !dock) {
            return missingReply(call, DockIntentError::missing().text());
        }
        const std::optional<SwitchReply> reply = m_intents.focusChanged(dock);
        if (reply && reply->kind == SwitchReply::Kind::missing) {
            return missingReply(call, reply->message);
        }
        // A Focus never fails: a failed apply is told, not raised.
        if (!reply) {
            return call.createReply({QString(), QString()});
        }
        return call.createReply({AutomationBus::outcomeName(reply->kind), reply->message});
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
        if (const std::optional<QString> refusal = AutomationArgumentLimits::idsRefusal(ids)) {
            return failedReply(call, *refusal);
        }
        QList<QUuid> uuids;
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
            return missingReply(call, missing);
        }
        return previewReply(call, m_intents.previewDock(*dock), missing);
    });
    return {};
}

QString AutomationService::PreviewNextDock() {
    answerInTurn([this](const QDBusMessage &call) {
        return previewReply(call, m_intents.previewNextDock(), DockSwitcherOutcome::noDockMessage);
    });
    return {};
}

QString AutomationService::CaptureDock(const QString &name, QString &, int &) {
    answerInTurn([this, name](const QDBusMessage &call) {
        if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
            return failedReply(call, *refusal);
        }
        const StoreResult<CapturedDock> captured = m_intents.captureDock(name);
        if (!captured.ok()) {
            return failedReply(call, captured.error());
        }
        const CapturedDock &dock = captured.value();
        return call.createReply({LibraryCodec::formatUuid(dock.dock.id), dock.dock.name,
                                 static_cast<int>(dock.tileCount)});
    });
    return {};
}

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
            return failedReply(call, read.problem(fileName) + QLatin1Char('.'));
        }
        return importReply(call, *read.bytes, fileName);
    });
    return {};
}

QString AutomationService::RestoreBackup(const QString &name, QString &, QString &, QString &) {
    answerInTurn([this, name](const QDBusMessage &call) {
        if (const std::optional<QString> refusal = AutomationArgumentLimits::nameRefusal(name)) {
            return failedReply(call, *refusal);
        }
        const StoreResult<RestoredBackup> restored = m_intents.restoreBackup(name);
        if (!restored.ok()) {
            return failedReply(call, restored.error());
        }
        const RestoredBackup &backup = restored.value();
        return call.createReply(
            {backup.notice, backup.dock ? LibraryCodec::formatUuid(backup.dock->id) : QString(),
             backup.dock ? backup.dock->name : QString(), backup.name});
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

void AutomationService::answerInTurn(const Work &work) {
    setDelayedReply(true);
    m_pending.enqueue({message(), work});
    if (!m_answering) {
        answerPending();
    }
}

void AutomationService::answerPending() {
    // A dialog shown during a switch runs the event loop, and with it further calls: they
    // wait in the queue and are answered here, in order, once the running one has ended.
    m_answering = true;
    while (!m_pending.isEmpty()) {
        const PendingCall next = m_pending.dequeue();
        m_connection.send(next.work(next.call));
    }
    m_answering = false;
}

} // namespace moorvane
