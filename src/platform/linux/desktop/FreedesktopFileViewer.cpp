#include "platform/linux/desktop/FreedesktopFileViewer.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace moorvane {

FreedesktopFileViewer::FreedesktopFileViewer(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus) {}

void FreedesktopFileViewer::revealFile(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_bus.isConnected()) {
        openContainingFolder(absolute);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, objectPath, interface, QStringLiteral("ShowItems"));
    // The second argument is a startup notification id; none is known here.
    call << QStringList{QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)} << QString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [absolute](QDBusPendingCallWatcher *finished) {
                if (finished->isError()) {
                    openContainingFolder(absolute);
                }
                finished->deleteLater();
            });
}

void FreedesktopFileViewer::openContainingFolder(const QString &path) {
    // Only ever a folder: the desktop's handler runs whatever it is given by its type, and a
    // stored path may pass through a desktop entry or a program ("evil.desktop/inner"). A
    // folder that is gone gives way to the nearest one that is there.
    QDir folder(QFileInfo(path).absolutePath());
    while (!QFileInfo(folder.path()).isDir() && !folder.isRoot()) {
        folder.setPath(QFileInfo(folder.path()).absolutePath());
    }
    if (QFileInfo(folder.path()).isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder.path()));
    }
}

} // namespace moorvane
