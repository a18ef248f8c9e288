#pragma once

#include "bus/DockEntityMarshalling.h"
#include "core/switching/SwitchOutcome.h"
#include "core/switching/SwitchRequest.h"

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
class DockSwitcher;

// The automation actions on the session bus. The adaptor generated from the interface file
// forwards each call here; switches go to the switcher and the rest to DockIntents, as the
// command line does when no application runs. Calls are answered on the main thread in the
// order they came: a call that arrives while an earlier one is still switching (waiting for
// the Dock to come back, say) is taken up once that one has been answered. Nothing here takes
// a path or a command: only dock ids, names and a file's contents, as bytes or as an open
// file.
class AutomationService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    AutomationService(DockIntents &intents, DockSwitcher &switcher, QObject *parent = nullptr);

    // Exports the actions at the bus's object path; the well-known name is claimed by the
    // single instance guard, before the library is opened.
    bool exportOn(const QDBusConnection &connection);

    // The interface's methods, with the generated adaptor's signatures. Each reply is sent
    // in turn, so what they return here is never used.
    QString UseDock(const QString &id, QString &notice);
    QString UseDockNamed(const QString &dock, QString &id, QString &name, QString &notice);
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
    using Reply = std::function<void(const QDBusMessage &reply)>;
    // Answers the call through `reply`, at once or once its switch has ended.
    using Work = std::function<void(const QDBusMessage &call, const Reply &reply)>;
    struct PendingCall {
        QDBusMessage call;
        Work work;
    };

    // For the calls answered as soon as they are taken up.
    void answerInTurn(const std::function<QDBusMessage(const QDBusMessage &call)> &work);
    void workInTurn(const Work &work);
    void takeUpNext();
    void switchInTurn(const SwitchRequest &request,
                      const std::function<QDBusMessage(const QDBusMessage &call,
                                                       const SwitchOutcome &outcome)> &answer);
    QDBusMessage importReply(const QDBusMessage &call, const QByteArray &contents,
                             const QString &fileName);

    DockIntents &m_intents;
    DockSwitcher &m_switcher;
    QDBusConnection m_connection;
    QQueue<PendingCall> m_pending;
    // A call taken up and not yet answered.
    bool m_working = false;
};

} // namespace moorvane
