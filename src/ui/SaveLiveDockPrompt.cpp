#include "ui/SaveLiveDockPrompt.h"

#include "core/store/DockStore.h"
#include "ui/ModalPresentation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moorvane {

namespace {

QLabel *label(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

SaveLiveDockPrompt::SaveLiveDockPrompt(QWidget *parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this)) {
    const QString message = QStringLiteral("Save Current Dock as New Dock");
    setWindowTitle(message);
    setAccessibleName(message);

    QLabel *title = label(message, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    m_name->setPlaceholderText(QStringLiteral("Name"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_name->setFixedSize(240, 24);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save =
        buttons->addButton(QStringLiteral("Save Dock"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(label(
        QStringLiteral("Moorvane saves the apps and spacers that are on your Dock now."), this));
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString SaveLiveDockPrompt::name() const {
    return m_name->text().trimmed();
}

void SaveLiveDockPrompt::run(DockStore &store, const std::function<void()> &activate) {
    if (activate) {
        activate();
    }
    SaveLiveDockPrompt prompt;
    if (ModalPresentation::runInFront(prompt, prompt.nameField()) != QDialog::Accepted) {
        return;
    }
    // A failed save is published by the store as its last error.
    store.createDockFromLiveDock(prompt.name());
}

} // namespace moorvane
