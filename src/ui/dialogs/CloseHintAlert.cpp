/*
 * Shows an information note with one OK button, in front and without waiting for it.
 */
#include "ui/dialogs/CloseHintAlert.h"

#include "ui/dialogs/ModalPresentation.h"

#include <QMessageBox>
#include <QPushButton>

namespace moorvane {

void CloseHintAlert::run() {
    // There is no parent, so openInFront makes the note modal to the whole application and deletes
    // it when it closes.
    auto *box = new QMessageBox;
    box->setIcon(QMessageBox::Information);
    box->setText(QStringLiteral("Moorvane is still running"));
    box->setInformativeText(QStringLiteral("Open it again from the Moorvane icon in the menu bar. "
                                           "To quit, choose Quit Moorvane from that menu."));
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    // Escape and OK both only close the note.
    box->setEscapeButton(ok);
    ModalPresentation::openInFront(*box);
}

} // namespace moorvane
