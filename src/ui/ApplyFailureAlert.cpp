#include "ui/ApplyFailureAlert.h"

#include "ui/ModalPresentation.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace moorvane {

ApplyFailureAlert::ApplyFailureAlert(QWidget *parent)
    : m_parent(parent) {}

void ApplyFailureAlert::presentApplyFailure(const QString &description) {
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Warning);
    box.setText(QStringLiteral("Moorvane could not apply this dock"));
    box.setInformativeText(description);
    // The description names applications and quotes what the Dock's restart printed; none of
    // it is markup, so an application called "<b>Notes</b>" must show as typed.
    if (auto *details = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);

    ModalPresentation::runInFront(box);
}

} // namespace moorvane
