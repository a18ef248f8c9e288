#include "ui/dialogs/ApplyFailureAlert.h"

#include "ui/style/UserText.h"

#include <QMessageBox>
#include <QPushButton>

namespace moorvane {

namespace {

void describe(QMessageBox &box, const QString &headline, const QString &description) {
    box.setIcon(QMessageBox::Warning);
    box.setText(headline);
    box.setInformativeText(description);
    // The description names applications and quotes what the Dock's restart printed; none of
    // it is markup, so an application called "<b>Notes</b>" must show as typed.
    UserText::plainAlert(box);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
}

} // namespace

ApplyFailureAlert::ApplyFailureAlert(QWidget *parent)
    : m_parent(parent) {}

ApplyFailureAlert::~ApplyFailureAlert() {
    delete m_openAlert.data();
}

QMessageBox *ApplyFailureAlert::openAlert() const {
    return m_openAlert.data();
}

void ApplyFailureAlert::presentApplyFailure(const QString &description, bool askedHere) {
    present(QStringLiteral("Moorvane could not apply this dock"), description, askedHere);
}

void ApplyFailureAlert::presentUnrecordedSwitch(const QString &description, bool askedHere) {
    present(QStringLiteral("Moorvane could not save this switch"), description, askedHere);
}

void ApplyFailureAlert::present(const QString &headline, const QString &description,
                                bool askedHere) {
    if (m_openAlert && (askedHere || m_openAlert->windowModality() != Qt::NonModal)) {
        // One the person is reading stays as it is; this failure gets its own.
        m_openAlert.clear();
    }
    QMessageBox *alert = m_openAlert.data();
    if (!alert) {
        alert = new QMessageBox(m_parent);
        alert->setAttribute(Qt::WA_DeleteOnClose);
        describe(*alert, headline, description);
        m_openAlert = alert;
    } else {
        alert->setText(headline);
        alert->setInformativeText(description);
    }
    alert->setWindowModality(askedHere ? Qt::ApplicationModal : Qt::NonModal);
    // Shown, never run: the event loop that draws the windows is the application's own. Not
    // open(), which would make every alert window-modal, one from a shortcut included.
    alert->show();
    alert->raise();
    alert->activateWindow();
}

} // namespace moorvane
