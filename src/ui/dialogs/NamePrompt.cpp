/*
 * Lays out a fixed-size dialog with a bold title, an explanation, a name field and two buttons.
 */
#include "ui/dialogs/NamePrompt.h"

#include "ui/access/ScreenOrder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moorvane {

namespace {

QLabel *label(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // Plain text, so a title or message containing markup shows exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

NamePrompt::NamePrompt(const QString &title, const QString &message, const QString &acceptText,
                       QWidget *parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this)) {
    setWindowTitle(title);
    setAccessibleName(title);
    QLabel *heading = label(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    // The field keeps the same width whatever the message length; the wrapped labels fit around
    // it.
    m_name->setFixedSize(240, 24);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Enter in the field presses the accept button, whatever its label.
    accept->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QLabel *explanation = label(message, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    // The dialog takes exactly its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The field is made first, for the constructor's list; it reads after the words above it.
    ScreenOrder::setReadingOrder({heading, explanation, m_name, buttons});
    // Marks the field as the focus widget for when the dialog is shown.
    m_name->setFocus();
}

QString NamePrompt::name() const {
    // Returned untrimmed; callers trim it if they need to.
    return m_name->text();
}

} // namespace moorvane
