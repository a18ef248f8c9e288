/*
 * Shows apply failures in a warning message box, in one of two modes. In the modal mode, a box is
 * created for each failure and blocks until dismissed. In the other, one non-modal box is kept in
 * m_openAlert and reused, its text replaced by later failures. ModalScope forces the modal mode
 * for its lifetime and then restores the previous mode, so nested scopes unwind in order.
 */
#include "ui/ApplyFailureAlert.h"

#include "ui/ModalPresentation.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace moorvane {

namespace {

void describe(QMessageBox &box, const QString &description) {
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
}

} // namespace

ApplyFailureAlert::ApplyFailureAlert(QWidget *parent, Presentation presentation)
    : m_parent(parent)
    , m_presentation(presentation) {}

ApplyFailureAlert::~ApplyFailureAlert() = default;

ApplyFailureAlert::ModalScope::ModalScope(ApplyFailureAlert *alert)
    : m_alert(alert) {
    if (m_alert) {
        // Keeps the mode in force before this scope so the destructor can put it back; an inner
        // scope restores waitForDismissal for its outer scope.
        m_before = std::exchange(m_alert->m_presentation, Presentation::waitForDismissal);
    }
}

ApplyFailureAlert::ModalScope::~ModalScope() {
    if (m_alert) {
        m_alert->m_presentation = m_before;
    }
}

void ApplyFailureAlert::presentApplyFailure(const QString &description) {
    if (m_presentation == Presentation::waitForDismissal) {
        // A box on the stack, destroyed once runInFront returns after dismissal.
        QMessageBox box(m_parent);
        describe(box, description);
        ModalPresentation::runInFront(box);
        return;
    }
    if (!m_openAlert) {
        m_openAlert = std::make_unique<QMessageBox>(m_parent);
        m_openAlert->setWindowModality(Qt::NonModal);
        describe(*m_openAlert, description);
    } else {
        // Only the informative text changes; the heading and the button stay as the first describe
        // set them.
        m_openAlert->setInformativeText(description);
    }
    // Shown again even if the user closed it, since closing a dialog hides it rather than
    // destroying the kept box.
    m_openAlert->show();
    m_openAlert->raise();
    m_openAlert->activateWindow();
}

} // namespace moorvane
