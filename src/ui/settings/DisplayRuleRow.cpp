/*
 * Builds one row for a display rule. The set's name takes the spare width, followed by the dock's
 * name (or "Deleted dock" when none is given) and a remove button. Clicking the button emits
 * removeRequested with the rule's id.
 */
#include "ui/settings/DisplayRuleRow.h"

#include "ui/settings/MiddleElidedLabel.h"
#include "ui/settings/RemoveRowButton.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>

namespace moorvane {

DisplayRuleRow::DisplayRuleRow(const DisplayRule &rule, const std::optional<QString> &dockName,
                               QWidget *parent)
    : QWidget(parent)
    , m_rule(rule)
    , m_setName(new MiddleElidedLabel(rule.setName, this))
    , m_dock(new StyledLabel(dockName.value_or(QStringLiteral("Deleted dock")), TextStyle::body,
                             ThemedColor::secondary(), this))
    , m_remove(new RemoveRowButton(QStringLiteral("Remove this rule"),
                                   QStringLiteral("Remove rule for ") + rule.setName, this)) {
    // A fixed vertical policy holds the dock label at its natural height beside the set name.
    m_dock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The lambda reads the id from the row's own copy of the rule, so it does not depend on the
    // caller's rule outliving the constructor.
    connect(m_remove, &RemoveRowButton::clicked, this,
            [this] { Q_EMIT removeRequested(m_rule.id); });
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(8);
    // A stretch of 1 gives the set name all the spare width, so the dock label and the button keep
    // their natural size.
    layout->addWidget(m_setName, 1);
    layout->addWidget(m_dock);
    layout->addWidget(m_remove);
}

} // namespace moorvane
