#pragma once

#include "ui/settings/SettingsForm.h"

class QPushButton;

namespace moorvane {

class DockLibraryStore;

namespace platform {
class FileViewer;
}

// Where the library and the backups of the Dock live, each shown in the file manager on
// request.
class DataPane final : public SettingsForm {
    Q_OBJECT

public:
    DataPane(const DockLibraryStore &store, platform::FileViewer &fileManager,
             QWidget *parent = nullptr);

    // Shows the file or folder in the file manager, making its folder first when it is
    // missing, so that it works before the first save or backup.
    void reveal(const QString &path, bool isFolder);

    QPushButton *libraryButton() const { return m_library; }
    QPushButton *backupsButton() const { return m_backups; }

private:
    platform::FileViewer &m_fileManager;
    QPushButton *m_library;
    QPushButton *m_backups;
};

} // namespace moorvane
