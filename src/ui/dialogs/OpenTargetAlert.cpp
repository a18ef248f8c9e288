/*
 * Asks whether an app should open a typed web address, a chosen file or folder, or nothing. A line
 * edit is placed into the message box's own grid above its buttons. When the box finishes, the
 * clicked button decides the answer. The file-or-folder route first lets the box close, then runs
 * the chooser, which delivers its own result later. Every route ends with exactly one call to the
 * answered callback, an empty answer meaning cancel.
 */
#include "ui/dialogs/OpenTargetAlert.h"

#include "core/store/StoreMessages.h"
#include "ui/dialogs/FileOrFolderDialog.h"
#include "ui/dialogs/ModalPresentation.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace moorvane {

namespace {

// QMessageBox has no place for an extra control. Its layout is a grid whose last row holds the
// buttons and whose last column holds the text; the field goes into a new row under the text.
void placeAboveButtons(QMessageBox &box, QWidget *accessory) {
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *buttons = box.findChild<QDialogButtonBox *>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    // If the box's layout is not a grid holding a button box, the field is just appended to the
    // layout.
    if (index < 0) {
        box.layout()->addWidget(accessory);
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // Remembers where the buttons were, so they can be put back one row lower with the same span.
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    // The last column is the text column, so the field lines up under the informative text.
    grid->addWidget(accessory, row, grid->columnCount() - 1, Qt::AlignLeft);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

} // namespace

OpenTargetAlert::OpenTargetAlert(QWidget *parent, FileOrFolderChooser chooser)
    : m_parent(parent)
    , m_chooser(chooser ? std::move(chooser) : chooseWithFileDialog) {}

void OpenTargetAlert::ask(const SwitchDialogs::OpenTargetAnswered &answered) const {
    using Answer = SwitchDialogs::OpenTargetAnswer;

    auto *box = new QMessageBox(m_parent);
    box->setIcon(QMessageBox::Question);
    box->setText(QStringLiteral("Open a web address with this app?"));
    box->setInformativeText(
        QStringLiteral("Type a web address, or choose a file or folder instead."));
    QPushButton *useAddress =
        box->addButton(QStringLiteral("Use Address"), QMessageBox::AcceptRole);
    QPushButton *chooseFile =
        box->addButton(QStringLiteral("Choose File or Folder\u2026"), QMessageBox::ActionRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(useAddress);
    box->setEscapeButton(cancel);

    auto *address = new QLineEdit(box);
    address->setPlaceholderText(StoreMessages::exampleWebAddress);
    address->setAccessibleName(QStringLiteral("Web address"));
    address->setFixedSize(300, 24);
    placeAboveButtons(*box, address);

    // The wrapper lets callers pass no callback without any check at each answer.
    const auto answer = [answered](const Answer &given) {
        if (answered) {
            answered(given);
        }
    };
    QObject::connect(
        box, &QDialog::finished, box,
        [box, useAddress, chooseFile, address, answer, parent = m_parent, chooser = m_chooser] {
            // Closing the box by its title bar leaves no clicked button, which falls through to
            // the empty answer.
            const QAbstractButton *clicked = box->clickedButton();
            if (clicked == useAddress) {
                // The address goes on exactly as typed; nothing here checks or trims it.
                answer({Answer::Choice::address, address->text()});
            } else if (clicked == chooseFile) {
                // The file chooser comes after the alert has gone, never on top of it.
                QTimer::singleShot(0, [parent, chooser, answer] {
                    chooser(parent, [answer](const std::optional<QString> &path) {
                        // A cancelled chooser gives the same empty answer as Cancel.
                        answer(path ? Answer{Answer::Choice::fileOrFolder, *path} : Answer{});
                    });
                });
            } else {
                answer({});
            }
        });
    // Focus goes to the address field, so typing starts there rather than on the default button.
    ModalPresentation::openInFront(*box, address);
}

void OpenTargetAlert::chooseWithFileDialog(QWidget *parent, const FileOrFolderChosen &chosen) {
    // The title is fixed, and the parent is the one the alert was given.
    FileOrFolderDialog::choose(parent, QStringLiteral("Choose what this app opens"), chosen);
}

} // namespace moorvane
