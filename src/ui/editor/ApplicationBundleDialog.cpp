/*
 * Implements a file dialog for choosing an application bundle, which is a folder whose name ends
 * in .app. A bundle is chosen in either of two ways. The user can enter the bundle folder, which
 * the directoryEntered signal catches, or accept with the bundle selected. Both paths go through
 * choose, which stores the cleaned path and closes the dialog.
 */
#include "ui/editor/ApplicationBundleDialog.h"

#include <QDir>
#include <QFileInfo>

namespace moorvane {

ApplicationBundleDialog::ApplicationBundleDialog(QWidget *parent, const QString &startFolder)
    : QFileDialog(parent, QStringLiteral("Choose an application"), startFolder) {
    // The non-native dialog is used so that the options below and the directoryEntered signal
    // apply.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Folders stay listed whatever their names, so that the user can look inside them.
    setNameFilter(QStringLiteral("Applications (*.app)"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Application:"));
    setAccessibleName(windowTitle());
    // Entering a bundle folder, for example by double-clicking it, chooses it instead of browsing
    // inside it.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString &folder) {
        if (isApplicationBundle(folder)) {
            choose(folder);
        }
    });
}

bool ApplicationBundleDialog::isApplicationBundle(const QString &path) {
    const QFileInfo info(path);
    // The path must exist as a folder, and the .app suffix is matched ignoring case.
    return info.isDir() && info.fileName().endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

void ApplicationBundleDialog::accept() {
    const QStringList selected = selectedFiles();
    // Anything other than exactly one selection leaves the dialog open.
    if (selected.size() != 1) {
        return;
    }
    const QString &path = selected.first();
    if (isApplicationBundle(path)) {
        choose(path);
    } else if (QFileInfo(path).isDir()) {
        // Accepting an ordinary folder navigates into it instead of closing the dialog. A
        // selection that is not a folder is ignored.
        setDirectory(path);
    }
}

void ApplicationBundleDialog::choose(const QString &bundle) {
    // Cleaning the path removes a trailing slash and redundant parts, so "/Applications/Foo.app/"
    // becomes "/Applications/Foo.app".
    m_chosen = QDir::cleanPath(bundle);
    // This calls QDialog::accept directly, skipping this class's own accept and QFileDialog's.
    QDialog::accept();
}

} // namespace moorvane
