/*
 * Shows the editor's Save Changes and Use This Dock buttons according to the draft's state and
 * swaps each for a spinner with "Applying…" while a dock is applied. Clicking a button triggers
 * the matching command action, so the buttons and the keyboard shortcuts go the same way. refresh
 * runs on every change of the draft, and showApplying switches each button between its normal and
 * applying look.
 */
#include "ui/editor/PrimaryActions.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/editor/EditorCommands.h"
#include "ui/style/AccentCapsuleButton.h"
#include "ui/style/ProgressSpinner.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

namespace moorvane {

namespace {

const QString saveTitle = QStringLiteral("Save Changes");
const QString useTitle = QStringLiteral("Use This Dock");
const QString applyingText = QStringLiteral("Applying…");
// The object name by which showApplying finds each button's overlay.
const char *applyingLabelName = "applyingLabel";

// The spinner scaled to 0.7 and the words, laid over a button while its dock is applied.
QWidget *applyingLabel(QWidget &button) {
    auto *label = new QWidget(&button);
    label->setObjectName(QString::fromLatin1(applyingLabelName));
    // The overlay lets clicks through to the button under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(label);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new ProgressSpinner(11, label));
    auto *text = new QLabel(applyingText, label);
    text->setFont(button.font());
    layout->addWidget(text);
    // Hidden until a dock is being applied.
    label->hide();
    return label;
}

} // namespace

PrimaryActions::PrimaryActions(DockDraft &draft, const EditorCommands &commands, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_save(new AccentCapsuleButton(saveTitle, this))
    , m_use(new AccentCapsuleButton(useTitle, this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_save);
    layout->addWidget(m_use);
    m_save->setAccessibleName(saveTitle);
    m_use->setAccessibleName(useTitle);
    // Parented to the buttons; the returned pointers are not kept, since showApplying looks the
    // overlays up by name.
    applyingLabel(*m_save);
    applyingLabel(*m_use);

    connect(m_save, &QAbstractButton::clicked, commands.saveChanges(), &QAction::trigger);
    connect(m_use, &QAbstractButton::clicked, commands.useThisDock(), &QAction::trigger);
    connect(&m_draft, &DockDraft::changed, this, &PrimaryActions::refresh);
    refresh();
}

void PrimaryActions::refresh() {
    const bool dirty = m_draft.isDirty();
    const bool applying = m_draft.library().isApplying();
    // Save shows only while the draft differs from what is stored.
    m_save->setVisible(dirty);
    // A dirty active dock is applied by saving it.
    m_use->setVisible(!m_draft.isSelectedCurrent() && !(m_draft.isSelectedActive() && dirty));
    showApplying(*m_save, saveTitle, applying);
    showApplying(*m_use, useTitle, applying);
}

void PrimaryActions::showApplying(AccentCapsuleButton &button, const QString &title,
                                  bool applying) {
    auto *label = button.findChild<QWidget *>(QString::fromLatin1(applyingLabelName));
    // Nothing to do when the overlay and the enabled state already match, so repeated refreshes do
    // not refix the size.
    if (applying == !label->isHidden() && button.isEnabled() == !applying) {
        return;
    }
    if (applying) {
        // The button keeps its place and size while the words inside it change.
        button.setFixedSize(button.sizeHint());
        button.setText(QString());
        label->adjustSize();
        // Centred in the button: for example, a 120 × 28 button and an 80 × 16 overlay put it at
        // (20, 6).
        label->move((button.width() - label->width()) / 2, (button.height() - label->height()) / 2);
        label->show();
        button.setAccessibleName(applyingText);
    } else {
        label->hide();
        button.setText(title);
        button.setMinimumSize(0, 0);
        button.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        button.setAccessibleName(title);
    }
    // The button takes no clicks while applying, whatever its look.
    button.setEnabled(!applying);
}

} // namespace moorvane
