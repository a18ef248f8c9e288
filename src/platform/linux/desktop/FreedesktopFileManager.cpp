/*
 * Shows a file in the desktop's file manager by calling ShowItems on org.freedesktop.FileManager1
 * over the given connection. When the bus is not connected or the call returns an error, it opens
 * the item's folder through m_openFolder instead, which falls back to QDesktopServices::openUrl
 * when the constructor gets an empty function.
 */
#include "platform/linux/desktop/FreedesktopFileManager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace moorvane {

namespace {

const QString service = QStringLiteral("org.freedesktop.FileManager1");
const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");

} // namespace

FreedesktopFileManager::FreedesktopFileManager(const QDBusConnection &bus, OpenFolder openFolder,
                                               QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_openFolder(std::move(openFolder)) {
    if (!m_openFolder) {
        m_openFolder = [](const QUrl &folder) { QDesktopServices::openUrl(folder); };
    }
}

void FreedesktopFileManager::showItem(const QString &path) {
    if (!m_bus.isConnected()) {
        openFolderOf(path);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, objectPath, service, QStringLiteral("ShowItems"));
    // The second argument is a start-up notification id; none is asked for.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // The file manager may have to be started first: the answer is not waited for.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The watcher is parented to this object and uses it as context, so a reply arriving after
    // destruction runs nothing; deleteLater waits until the watcher has finished emitting.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                if (finished->isError()) {
                    openFolderOf(path);
                }
            });
}

void FreedesktopFileManager::openFolderOf(const QString &path) {
    const QFileInfo info(path);
    // A directory opens as itself; a file or a path that does not exist opens its parent, e.g.
    // "/home/a/b.txt" opens "/home/a".
    m_openFolder(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

} // namespace moorvane
