#pragma once

#include "platform/FileViewer.h"

#include <QDBusConnection>
#include <QObject>

namespace moorvane {

// Shows a file in the desktop's file manager through the freedesktop.org file manager
// interface (org.freedesktop.FileManager1, ShowItems) on the session bus, which opens its
// folder with the file selected. Without a file manager on the bus, or when it refuses, the
// nearest existing folder that holds it is opened with the desktop's default handler for
// folders; never a file, which the handler might run.
class FreedesktopFileViewer final : public QObject, public platform::FileViewer {
    Q_OBJECT

public:
    explicit FreedesktopFileViewer(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                   QObject *parent = nullptr);

    void revealFile(const QString &path) override;

    static inline const QString service = QStringLiteral("org.freedesktop.FileManager1");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/FileManager1");
    static inline const QString interface = QStringLiteral("org.freedesktop.FileManager1");

private:
    static void openContainingFolder(const QString &path);

    QDBusConnection m_bus;
};

} // namespace moorvane
