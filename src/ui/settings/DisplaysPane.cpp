/*
 * Builds the Displays pane: a label with the displays connected now, a dock picker, a button that
 * saves a rule for this display set, and the list of existing rules. The chosen dock lives in
 * m_ruleDockID, and setRuleDockID keeps it in step with the picker's selection and the button's
 * enabled state. Every library change refills the picker and rebuilds the rule rows. Saving writes
 * the rule into the library through the draft, then asks the switcher to move to that dock at
 * once.
 */
#include "ui/settings/DisplaysPane.h"

#include "core/displays/DisplayIdentity.h"
#include "core/displays/DisplaySetKey.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "ui/style/ColorDot.h"
#include "ui/settings/DisplayRuleRow.h"
#include "ui/settings/FormSection.h"
#include "ui/style/ButtonPadding.h"
#include "ui/style/StyledLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace moorvane {

namespace {

// Puts a control at the right edge of a full-width row, with the stretch taking all the space to
// its left.
QWidget *trailingRow(QWidget *control) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addStretch(1);
    layout->addWidget(control);
    return row;
}

} // namespace

DisplaysPane::DisplaysPane(DockDraft &draft, const platform::DisplaySource &displays,
                           DockSwitcher &switcher, QWidget *parent)
    : SettingsForm(QStringLiteral("Displays"), parent)
    , m_draft(draft)
    , m_displays(displays)
    , m_switcher(switcher)
    , m_connected(new StyledLabel(QString(), TextStyle::body, ThemedColor::secondary()))
    , m_picker(new QComboBox)
    , m_use(new QPushButton(QStringLiteral("Use a Dock for This Display Setup")))
    , m_emptyRow(new QWidget)
    , m_empty(new StyledLabel(QStringLiteral("No display rules yet. Pick a dock above, then "
                                             "press Use a Dock for This Display Setup."),
                              TextStyle::body, ThemedColor::secondary())) {
    FormSection *setup = addSection(
        QStringLiteral("This Display Setup"),
        QStringLiteral("When this exact set of displays connects, Moorvane uses its dock. A set "
                       "with no rule changes nothing."));
    m_connected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_connected->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setup->addLabelledRow(QStringLiteral("Connected"), m_connected);
    m_picker->setMinimumWidth(180);
    setup->addLabelledRow(QStringLiteral("Dock"), m_picker);
    ButtonPadding::apply(*m_use);
    setup->addRow(trailingRow(m_use));
    // An index of -1 (an empty or cleared picker) means no dock; any other index yields the dock
    // id stored as that item's data.
    connect(m_picker, &QComboBox::currentIndexChanged, this, [this](int index) {
        setRuleDockID(index < 0 ? std::nullopt
                                : std::optional<QUuid>(m_picker->itemData(index).toUuid()));
    });
    connect(m_use, &QPushButton::clicked, this, &DisplaysPane::saveDisplayRule);

    m_rules = addSection(QStringLiteral("Rules"));
    m_empty->setWordWrap(true);
    (new QHBoxLayout(m_emptyRow))->addWidget(m_empty);
    m_rules->addRow(m_emptyRow);

    // Rebuilding both on each change keeps a renamed or deleted dock from lingering in the picker
    // or in a rule row.
    connect(&m_draft.library(), &DockLibraryStore::libraryChanged, this, [this] {
        fillPicker();
        showRules();
    });
    fillPicker();
    showRules();
    // This must come after fillPicker: refresh looks the edited dock up among the picker's items,
    // and an empty picker would turn that choice into none.
    refresh();
}

void DisplaysPane::refresh() {
    readDisplays();
    // Only when nothing is chosen, so a dock the person picked survives a later refresh.
    if (!m_ruleDockID) {
        setRuleDockID(m_draft.selectedProfileID());
    }
}

void DisplaysPane::showEvent(QShowEvent *event) {
    SettingsForm::showEvent(event);
    // The displays may have changed since the pane was last drawn.
    readDisplays();
}

void DisplaysPane::readDisplays() {
    const QString name = DisplaySetKey::readableName(DisplayIdentity::current(m_displays));
    m_connected->setText(name);
    m_connected->setAccessibleName(QStringLiteral("Connected: ") + name);
}

void DisplaysPane::fillPicker() {
    // Without the blocker, clear would emit currentIndexChanged(-1) and wipe m_ruleDockID before
    // it is reapplied at the end.
    const QSignalBlocker quiet(m_picker);
    m_picker->clear();
    for (const DockProfile &dock : m_draft.library().library().profiles) {
        m_picker->addItem(ColorDot::icon(ColorDot::colorOf(dock.color), 8), dock.name, dock.id);
    }
    // Reapplies the kept choice to the new items; it becomes none if that dock is no longer
    // listed.
    setRuleDockID(m_ruleDockID);
}

void DisplaysPane::setRuleDockID(const std::optional<QUuid> &id) {
    // Example: an id that no item carries gives index -1, so the choice becomes none, the picker
    // shows no selection and the button is disabled.
    const int index = id ? m_picker->findData(*id) : -1;
    // A dock that was deleted is no longer a choice.
    m_ruleDockID = index < 0 ? std::nullopt : id;
    {
        // Blocked so that setting the index here does not call back into this method through
        // currentIndexChanged.
        const QSignalBlocker quiet(m_picker);
        m_picker->setCurrentIndex(index);
    }
    m_use->setEnabled(m_ruleDockID.has_value());
}

void DisplaysPane::saveDisplayRule() {
    if (!m_ruleDockID) {
        return;
    }
    const QUuid dockID = *m_ruleDockID;
    // One look at the displays makes both the key and the name, so they cannot disagree.
    const QList<DisplayIdentity> displays = DisplayIdentity::current(m_displays);
    // The key and the name both come from the same list. Each save gives the rule a newly created
    // id.
    m_draft.library().upsertDisplayRule(DisplayRule{QUuid::createUuid(),
                                                    DisplaySetKey::make(displays),
                                                    DisplaySetKey::readableName(displays), dockID});
    // The store shows a failed apply itself; the outcome has nothing to add here.
    m_switcher.request(SwitchRequest::toDock(dockID, SwitchRequest::Source::settings));
}

// Only DisplayRuleRow widgets count; qobject_cast skips the empty-text row and the setup rows in
// the same section.
QList<DisplayRuleRow *> DisplaysPane::ruleRows() const {
    QList<DisplayRuleRow *> rows;
    for (QWidget *row : m_rules->rows()) {
        if (auto *ruleRow = qobject_cast<DisplayRuleRow *>(row)) {
            rows.append(ruleRow);
        }
    }
    return rows;
}

void DisplaysPane::showRules() {
    // removeRow defers deletion, so a rebuild triggered by a row's own remove button does not
    // delete that row in the middle of its click.
    for (DisplayRuleRow *row : ruleRows()) {
        m_rules->removeRow(row);
    }
    const DockLibrary &library = m_draft.library().library();
    // A library with no displayRules at all is treated as having an empty list.
    const QList<DisplayRule> rules = library.displayRules.value_or(QList<DisplayRule>{});
    for (const DisplayRule &rule : rules) {
        // A rule whose dock id matches no profile gets no name, so its row reads "Deleted dock".
        const std::optional<DockProfile> dock = library.profile(rule.profileID);
        auto *row =
            new DisplayRuleRow(rule, dock ? std::optional<QString>(dock->name) : std::nullopt);
        connect(row, &DisplayRuleRow::removeRequested, this,
                [this](const QUuid &ruleID) { m_draft.library().removeDisplayRule(ruleID); });
        m_rules->addRow(row);
    }
    // The empty text shows only when there are zero rules.
    m_emptyRow->setVisible(rules.isEmpty());
}

} // namespace moorvane
