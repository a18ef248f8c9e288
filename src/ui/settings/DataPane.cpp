/*
 * Builds the settings form's Data section: two buttons that reveal the library file and the
 * backups folder in the platform's file viewer. Each path is read from the store once, at
 * construction, and serves as its button's tooltip, accessible description and target.
 */
#include "ui/settings/DataPane.h"

#include "core/store/DockLibraryStore.h"
#include "platform/FileViewer.h"
#include "ui/settings/FormSection.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace moorvane {

DataPane::DataPane(const DockLibraryStore &store, platform::FileViewer &fileManager,
                   QWidget *parent)
    : SettingsForm(QStringLiteral("Data"), parent)
    , m_fileManager(fileManager)
    , m_library(new QPushButton(QStringLiteral("Show in Finder")))
    , m_backups(new QPushButton(QStringLiteral("Show in Finder"))) {
    FormSection *files =
        addSection(QStringLiteral("Files"), QStringLiteral("Moorvane keeps your docks on this "
                                                           "Mac. It saves the last 10 Dock "
                                                           "backups."));
    const QString libraryPath = store.fileURL();
    const QString backupsPath = store.backupsDirectory();
    m_library->setToolTip(libraryPath);
    m_library->setAccessibleName(QStringLiteral("Show Library in Finder"));
    m_library->setAccessibleDescription(libraryPath);
    m_backups->setToolTip(backupsPath);
    m_backups->setAccessibleName(QStringLiteral("Show Backups in Finder"));
    m_backups->setAccessibleDescription(backupsPath);
    files->addLabelledRow(QStringLiteral("Library"), m_library);
    files->addLabelledRow(QStringLiteral("Backups"), m_backups);
    // The lambdas hold copies of the paths, so a click reveals the path read at construction even
    // if the store's would change.
    connect(m_library, &QPushButton::clicked, this,
            [this, libraryPath] { reveal(libraryPath, false); });
    connect(m_backups, &QPushButton::clicked, this,
            [this, backupsPath] { reveal(backupsPath, true); });
}

void DataPane::reveal(const QString &path, bool isFolder) {
    // The library is a file, so its containing folder is the one made; the backups path is itself
    // the folder.
    const QString folder = isFolder ? path : QFileInfo(path).absolutePath();
    // A folder that cannot be made is shown as far as it exists; nothing to tell.
    QDir().mkpath(folder);
    // The folder is made first so that the viewer has something to show on a first run.
    m_fileManager.revealFile(path);
}

} // namespace moorvane
