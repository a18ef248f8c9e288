/*
 * Makes a dialog delete itself on close, makes it modal, and brings it forward without waiting.
 */
#include "ui/dialogs/ModalPresentation.h"

namespace moorvane {

void ModalPresentation::openInFront(QDialog &dialog, QWidget *focus) {
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    // A parentless dialog blocks the whole application.
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (focus) {
        focus->setFocus();
    }
}

} // namespace moorvane
