#pragma once

#include "bus/DockEntityMarshalling.h"
#include "core/automation/SwitchReply.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <functional>

namespace moorvane {

class DockIntents;

// The automation actions on the session bus. The adaptor generated from the interface file
// forwards each call here, and each is answered by DockIntents, the same actions the command
// line runs when no application does. Calls are answered on the main thread one after
// another: a call that arrives while another is still running (a switch waiting on a dialog,
// say) is answered when that one has ended, so two switches never overlap. Nothing here takes
// a path or a command: only dock ids, names and a file's contents, as bytes or as an open
// file.
class AutomationService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    explicit AutomationService(DockIntents &intents, QObject *parent = nullptr);

    // Exports the actions at the bus's object path; the well-known name is claimed by the
    // single instance guard, before the library is opened.
    bool exportOn(const QDBusConnection &connection);

    // The interface's methods, with the generated adaptor's signatures. Each reply is sent
    // in turn, so what they return here is never used.
    QString UseDock(const QString &id, QString &notice);
    QString NextDock(QString &id, QString &name, QString &notice);
    QString CurrentDock();
    QString FocusChanged(const QString &id, QString &message);
    QList<DockEntity> Docks();
    QList<DockEntity> DocksWithIds(const QStringList &ids);
    QString Status();
    QString List();
    QString PreviewDock(const QString &id);
    QString PreviewNextDock();
    QString CaptureDock(const QString &name, QString &dockName, int &tileCount);
    QList<DockEntity> ImportDocks(const QByteArray &contents, const QString &fileName);
    QList<DockEntity> ImportDocksFromFile(const QDBusUnixFileDescriptor &file,
                                          const QString &fileName);
    QString RestoreBackup(const QString &name, QString &id, QString &dockName, QString &backupName);
    void Present();
    void Quit();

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
    static QDBusMessage switchReply(const QDBusMessage &call, const SwitchReply &reply,
                                    bool withDock);
    QDBusMessage importReply(const QDBusMessage &call, const QByteArray &contents,
                             const QString &fileName);

    DockIntents &m_intents;
    QDBusConnection m_connection;
    QQueue<PendingCall> m_pending;
    bool m_answering = false;
};

} // namespace moorvane
