#include "ui/dialogs/ApplicationBundleDialog.h"

#include "ui/dialogs/ModalPresentation.h"

#include <QDir>
#include <QFileInfo>

namespace moorvane {

ApplicationBundleDialog::ApplicationBundleDialog(QWidget *parent, const QString &title,
                                                 const QString &startFolder)
    : QFileDialog(parent, title, QFileInfo(startFolder).isDir() ? startFolder : QDir::homePath()) {
    // The native dialog would enter a bundle like any folder.
    setOption(QFileDialog::DontUseNativeDialog);
    // Files are listed for the desktop entries; the filter leaves every other file out, and
    // folders, bundles among them, are always listed.
    setFileMode(QFileDialog::ExistingFile);
    setNameFilter(QStringLiteral("Applications (*.app *.desktop)"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    // Entering a bundle means opening it: that is the choice.
    connect(this, &QFileDialog::directoryEntered, this, &ApplicationBundleDialog::takeIfBundle);
}

void ApplicationBundleDialog::choose(
    QWidget *parent, const QString &title, const QString &startFolder,
    const std::function<void(const std::optional<QString> &path)> &chosen) {
    auto *dialog = new ApplicationBundleDialog(parent, title, startFolder);
    connect(dialog, &QDialog::finished, dialog, [dialog, chosen](int result) {
        const bool taken = result == QDialog::Accepted && !dialog->chosen().isEmpty();
        if (chosen) {
            chosen(taken ? std::optional<QString>(dialog->chosen()) : std::nullopt);
        }
    });
    ModalPresentation::openInFront(*dialog);
}

bool ApplicationBundleDialog::isApplicationBundle(const QString &path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return info.fileName().endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
    }
    return info.isFile() && info.fileName().endsWith(QLatin1String(".desktop"));
}

void ApplicationBundleDialog::accept() {
    const QStringList selected = selectedFiles();
    if (selected.size() != 1) {
        return;
    }
    const QString path = selected.first();
    if (isApplicationBundle(path)) {
        takeIfBundle(path);
    } else if (QFileInfo(path).isDir()) {
        // An ordinary folder is opened to look inside, never chosen.
        setDirectory(path);
    }
}

void ApplicationBundleDialog::takeIfBundle(const QString &path) {
    if (!isApplicationBundle(path) || !m_chosen.isEmpty()) {
        return;
    }
    m_chosen = QFileInfo(path).absoluteFilePath();
    QDialog::accept();
}

} // namespace moorvane
