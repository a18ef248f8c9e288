#pragma once

#include "core/model/DisplayRule.h"

#include <QWidget>

namespace moorvane {

class MiddleElidedLabel;
class RemoveRowButton;
class StyledLabel;

// One display rule in the list: the set of displays, the dock it uses ("Deleted dock" when
// that dock is gone) and the button that removes the rule.
class DisplayRuleRow final : public QWidget {
    Q_OBJECT

public:
    // `dockName` is none when no dock has the rule's dock id.
    DisplayRuleRow(const DisplayRule &rule, const std::optional<QString> &dockName,
                   QWidget *parent = nullptr);

    const DisplayRule &rule() const { return m_rule; }
    MiddleElidedLabel *setNameLabel() const { return m_setName; }
    StyledLabel *dockLabel() const { return m_dock; }
    RemoveRowButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested(const QUuid &ruleID);

private:
    DisplayRule m_rule;
    MiddleElidedLabel *m_setName;
    StyledLabel *m_dock;
    RemoveRowButton *m_remove;
};

} // namespace moorvane
