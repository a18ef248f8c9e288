/*
 * Puts a yes-or-no question to the user: whether using a dock may quit the applications that are
 * not in it. The message box is built with a Turn On and a Cancel button and opened through
 * ModalPresentation. The call returns before the user answers. The answer reaches the caller
 * later, from the box's finished signal.
 */
#include "ui/dialogs/QuitOthersAlert.h"

#include "ui/dialogs/ModalPresentation.h"

#include <QMessageBox>
#include <QPushButton>

namespace moorvane {

void QuitOthersAlert::ask(QWidget *parent, const std::function<void(bool turnedOn)> &answered) {
    auto *box = new QMessageBox(parent);
    box->setIcon(QMessageBox::Question);
    box->setText(QStringLiteral("Quit apps that are not in this dock?"));
    box->setInformativeText(QStringLiteral(
        "When you use this dock, Moorvane asks the other apps to quit. Apps can ask you to save "
        "first, and Moorvane never forces them to close. Finder and Moorvane are never quit. "
        "Apps in Always Keep Open are kept."));
    // Only the identity of this button is compared once the box closes, so its label and role can
    // change without touching the answer logic.
    QPushButton *turnOn = box->addButton(QStringLiteral("Turn On"), QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(turnOn);
    // Escape clicks Cancel, so dismissing the box by keyboard answers false rather than leaving no
    // clicked button.
    box->setEscapeButton(cancel);
    // The box is the connection's context, so the lambda's captured pointers are used only while
    // the box exists. Any way of closing other than Turn On, Cancel included, answers false.
    QObject::connect(box, &QDialog::finished, box, [box, turnOn, answered] {
        if (answered) {
            answered(box->clickedButton() == turnOn);
        }
    });
    ModalPresentation::openInFront(*box);
}

} // namespace moorvane
