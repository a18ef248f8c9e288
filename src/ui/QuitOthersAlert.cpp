/*
 * Builds the question that turns on quitting other apps, with a confirming and a cancelling
 * button, and reports which one was clicked.
 */
#include "ui/QuitOthersAlert.h"

#include "ui/ModalPresentation.h"

#include <QMessageBox>
#include <QPushButton>

namespace moorvane {

QuitOthersAlert::QuitOthersAlert(QWidget *parent)
    : m_parent(parent) {}

bool QuitOthersAlert::ask() const {
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Question);
    box.setText(QStringLiteral("Quit apps that are not in this dock?"));
    box.setInformativeText(QStringLiteral(
        "When you use this dock, Moorvane asks the other apps to quit. Apps can ask you to save "
        "first, and Moorvane never forces them to close. Finder and Moorvane are never quit. "
        "Apps in Always Keep Open are kept."));
    QPushButton *turnOn = box.addButton(QStringLiteral("Turn On"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(turnOn);
    // Escape counts as Cancel, so dismissing by key never turns the setting on.
    box.setEscapeButton(cancel);

    ModalPresentation::runInFront(box);
    // Any button other than Turn On, or none at all, gives false.
    return box.clickedButton() == turnOn;
}

} // namespace moorvane
