/*
 * Shows a non-native file dialog that accepts exactly one existing file or folder and hands the
 * result to a callback.
 */
#include "ui/dialogs/FileOrFolderDialog.h"

#include "ui/dialogs/ModalPresentation.h"

#include <QDir>
#include <QFileInfo>

namespace moorvane {

FileOrFolderDialog::FileOrFolderDialog(QWidget *parent, const QString &title)
    : QFileDialog(parent, title, QDir::homePath()) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void FileOrFolderDialog::choose(
    QWidget *parent, const QString &title,
    const std::function<void(const std::optional<QString> &path)> &chosen) {
    auto *dialog = new FileOrFolderDialog(parent, title);
    // The dialog is the context object, so this connection ends when it deletes itself.
    connect(dialog, &QDialog::finished, dialog, [dialog, chosen](int result) {
        const QStringList selected = dialog->selectedFiles();
        // Reporting only a single selection keeps the answer to one path or none.
        const bool taken = result == QDialog::Accepted && selected.size() == 1;
        if (chosen) {
            chosen(taken ? std::optional<QString>(selected.first()) : std::nullopt);
        }
    });
    ModalPresentation::openInFront(*dialog);
}

void FileOrFolderDialog::accept() {
    const QStringList selected = selectedFiles();
    // A name that does not exist, or a selection of several, leaves the dialog open instead of
    // closing it.
    if (selected.size() == 1 && QFileInfo::exists(selected.first())) {
        QDialog::accept();
    }
}

} // namespace moorvane
