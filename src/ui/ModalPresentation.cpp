/*
 * Makes a dialog application-modal, shows, raises and activates it, and optionally moves focus. It
 * then blocks in exec and returns the dialog's result code.
 */
#include "ui/ModalPresentation.h"

namespace moorvane {

int ModalPresentation::runInFront(QDialog &dialog, QWidget *focus) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (focus) {
        focus->setFocus();
    }
    return dialog.exec();
}

} // namespace moorvane
