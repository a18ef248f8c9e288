/*
 * A Qt-drawn file dialog, opened at the home folder, that accepts one existing file or folder.
 * choose runs it in front and returns the single selection. It returns none when the user cancels
 * or the selection is not exactly one path.
 */
#include "ui/FileOrFolderDialog.h"

#include "ui/ModalPresentation.h"

#include <QDir>
#include <QFileInfo>

namespace moorvane {

FileOrFolderDialog::FileOrFolderDialog(QWidget *parent, const QString &title)
    : QFileDialog(parent, title, QDir::homePath()) {
    setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile mode lets the user pick a folder as well as a file.
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

std::optional<QString> FileOrFolderDialog::choose(QWidget *parent, const QString &title) {
    FileOrFolderDialog dialog(parent, title);
    if (ModalPresentation::runInFront(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList selected = dialog.selectedFiles();
    if (selected.size() != 1) {
        return std::nullopt;
    }
    return selected.first();
}

void FileOrFolderDialog::accept() {
    const QStringList selected = selectedFiles();
    // A typed name that does not exist, or more than one selection, leaves the dialog open instead
    // of closing it.
    if (selected.size() == 1 && QFileInfo::exists(selected.first())) {
        QDialog::accept();
    }
}

} // namespace moorvane
