/*
 * Builds a small dialog that asks for a name: a bold heading, a line of explanation, a name field
 * and Create Dock and Cancel buttons. Accepting or cancelling closes it through QDialog's accept
 * and reject, and name() returns the field's text as typed.
 */
#include "ui/editor/NewDockDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moorvane {

NewDockDialog::NewDockDialog(QWidget *parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this)) {
    const QString title = QStringLiteral("New Dock");
    setWindowTitle(title);
    setAccessibleName(title);
    auto *heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *message = new QLabel(
        QStringLiteral("Give this setup a name. Moorvane copies the items you see now."), this);
    message->setWordWrap(true);
    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setAccessibleName(QStringLiteral("Name"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *create =
        buttons->addButton(QStringLiteral("Create Dock"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // As the default button, Create Dock is pressed by Return in the name field.
    create->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(message);
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Focus starts in the field, so the user can type the name at once.
    m_name->setFocus();
}

QString NewDockDialog::name() const {
    // Untrimmed and possibly empty; the caller decides what a usable name is.
    return m_name->text();
}

} // namespace moorvane
