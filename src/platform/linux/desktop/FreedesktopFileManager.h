#pragma once

#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>

class QUrl;

namespace moorvane {

// The desktop's file manager through its common D-Bus interface (org.freedesktop.FileManager1
// ShowItems), which opens the folder with the item selected. Where no file manager answers
// on the session bus, the folder itself is opened as any folder would be.
class FreedesktopFileManager final : public QObject, public platform::FileManager {
    Q_OBJECT

public:
    // How a folder is opened when no file manager answers; the desktop's handler for
    // folders when not given.
    using OpenFolder = std::function<void(const QUrl &folder)>;

    explicit FreedesktopFileManager(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                    OpenFolder openFolder = {}, QObject *parent = nullptr);

    void showItem(const QString &path) override;

private:
    void openFolderOf(const QString &path);

    QDBusConnection m_bus;
    OpenFolder m_openFolder;
};

} // namespace moorvane
