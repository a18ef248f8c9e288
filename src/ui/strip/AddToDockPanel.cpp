/*
 * Sets up a non-native, non-modal file dialog for choosing several folders or several existing
 * files; open() creates one, passes its filesSelected paths to the caller's callback and shows it.
 */
#include "ui/strip/AddToDockPanel.h"

#include <QAbstractItemView>
#include <QDir>

namespace moorvane {

AddToDockPanel::AddToDockPanel(Kind kind, QWidget *parent)
    : QFileDialog(parent)
    , m_kind(kind) {
    // The panel frees itself on close, so the pointer open() returns must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own panel, so that several folders can be chosen at once, which the desktop's
    // folder pickers do not allow.
    setOption(QFileDialog::DontUseNativeDialog);
    if (kind == Kind::folders) {
        setWindowTitle(foldersTitle);
        setLabelText(QFileDialog::Accept, foldersPrompt);
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
        setDirectory(QDir::homePath());
        // Directory mode alone takes a single folder: every item view of the dialog is switched to
        // extended selection so several folders can be chosen together.
        for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    } else {
        setWindowTitle(filesTitle);
        setLabelText(QFileDialog::Accept, filesPrompt);
        setFileMode(QFileDialog::ExistingFiles);
    }
}

AddToDockPanel *AddToDockPanel::open(Kind kind, QWidget *parent, const Chosen &chosen) {
    auto *panel = new AddToDockPanel(kind, parent);
    // The connection's context is the panel and it holds its own copy of chosen, so it lasts as
    // long as the panel; an empty function is skipped.
    connect(panel, &QFileDialog::filesSelected, panel, [chosen](const QStringList &paths) {
        if (chosen) {
            chosen(paths);
        }
    });
    panel->show();
    return panel;
}

} // namespace moorvane
