/*
 * Implements the Add Link sheet. Every change to the address field runs followAddress, which
 * checks the address with DockOtherItem::normalizedLinkURL. That check shows or hides the hint and
 * enables or disables Add Link. Add Link passes both fields to the draft, which decides on its
 * own, and the sheet closes only when the draft accepts the link.
 */
#include "ui/editor/AddLinkSheet.h"

#include "core/model/DockOtherItem.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/StoreMessages.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moorvane {

namespace {

constexpr int rowSpacing = 14;
constexpr int fieldSpacing = 6;

// Builds a caption above its field. The caption is the field's buddy, so its mnemonic moves focus
// to the field, and the caption text also becomes the field's accessible name.
QVBoxLayout *field(const QString &label, QLineEdit *edit, QWidget *parent) {
    auto *column = new QVBoxLayout;
    column->setSpacing(fieldSpacing);
    auto *caption = new StyledLabel(label, TextStyle::callout, std::nullopt, parent);
    caption->setBuddy(edit);
    column->addWidget(caption);
    column->addWidget(edit);
    edit->setAccessibleName(label);
    return column;
}

} // namespace

AddLinkSheet::AddLinkSheet(DockDraft &draft, QWidget *parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_address(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_hint(new StyledLabel(StoreMessages::enterWebAddress(), TextStyle::caption,
                             ThemedColor::system(SystemColor::red), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_add(new QPushButton(QStringLiteral("Add Link"), this)) {
    const QString title = QStringLiteral("Add Link");
    setWindowTitle(title);
    setAccessibleName(title);
    setFixedWidth(sheetWidth);

    auto *heading = new StyledLabel(title, TextStyle::headline, std::nullopt, this);
    auto *explanation = new StyledLabel(QStringLiteral("The link goes on the right side of the "
                                                       "Dock. A click opens it in your default "
                                                       "browser."),
                                        TextStyle::callout, ThemedColor::secondary(), this);
    explanation->setWordWrap(true);

    m_address->setPlaceholderText(StoreMessages::exampleWebAddress);
    // An address is typed exactly: nothing capitalised, completed or corrected.
    m_address->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase |
                                   Qt::ImhNoPredictiveText);
    QVBoxLayout *address = field(QStringLiteral("Web address"), m_address, this);
    m_hint->setWordWrap(true);
    // The accessible name is copied from the hint text once, here. It does not follow later
    // changes to the text.
    m_hint->setAccessibleName(m_hint->text());
    address->addWidget(m_hint);
    m_name->setPlaceholderText(QStringLiteral("Example"));
    QVBoxLayout *name = field(QStringLiteral("Name (optional)"), m_name, this);

    m_cancel->setAccessibleName(m_cancel->text());
    // With auto-default off for Cancel, Return triggers Add Link, which is the default button, but
    // only while Add Link is enabled.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_add->setAccessibleName(m_add->text());
    m_add->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, &AddLinkSheet::add);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_add);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(rowSpacing);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addLayout(address);
    layout->addLayout(name);
    layout->addLayout(buttons);

    connect(m_address, &QLineEdit::textChanged, this, &AddLinkSheet::followAddress);
    // Runs once with the empty field, so the sheet opens with the hint hidden and Add Link
    // disabled.
    followAddress();
}

bool AddLinkSheet::isValid() const {
    // Valid exactly when normalization produces a URL. The draft may still refuse the address in
    // add.
    return DockOtherItem::normalizedLinkURL(m_address->text()).has_value();
}

void AddLinkSheet::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    m_address->setFocus();
}

void AddLinkSheet::followAddress() {
    const bool valid = isValid();
    // An empty field shows no hint but still disables Add Link. The hint appears only once
    // something has been typed that cannot be normalized.
    m_hint->setVisible(!m_address->text().isEmpty() && !valid);
    m_add->setEnabled(valid);
    // The sheet grows by the hint's line and shrinks back.
    adjustSize();
}

void AddLinkSheet::add() {
    // The name is passed as typed, so an empty name is left to the draft.
    if (m_draft.addLink(m_address->text(), m_name->text())) {
        accept();
    }
}

} // namespace moorvane
