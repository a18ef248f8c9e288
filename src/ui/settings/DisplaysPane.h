#pragma once

#include "ui/settings/SettingsForm.h"

#include <QUuid>
#include <optional>

class QComboBox;
class QPushButton;

namespace moorvane {

class DisplayRuleRow;
class DockDraft;
class DockSwitcher;
class FormSection;
class StyledLabel;

namespace platform {
class DisplaySource;
}

// The displays connected now, a dock for them, and the display rules there are.
class DisplaysPane final : public SettingsForm {
    Q_OBJECT

public:
    DisplaysPane(DockDraft &draft, const platform::DisplaySource &displays, DockSwitcher &switcher,
                 QWidget *parent = nullptr);

    // Reads the connected displays again; the picker starts on the dock being edited when
    // nothing is chosen yet.
    void refresh();

    // The dock the rule would use; none while none is chosen.
    const std::optional<QUuid> &ruleDockID() const { return m_ruleDockID; }
    // Stores the rule for the displays connected now and switches to its dock at once.
    void saveDisplayRule();

    StyledLabel *connectedLabel() const { return m_connected; }
    QComboBox *dockPicker() const { return m_picker; }
    QPushButton *useButton() const { return m_use; }
    QList<DisplayRuleRow *> ruleRows() const;
    // The text shown while there are no rules; hidden otherwise.
    StyledLabel *emptyText() const { return m_empty; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readDisplays();
    void fillPicker();
    void showRules();
    void setRuleDockID(const std::optional<QUuid> &id);

    DockDraft &m_draft;
    const platform::DisplaySource &m_displays;
    DockSwitcher &m_switcher;
    std::optional<QUuid> m_ruleDockID;
    StyledLabel *m_connected;
    QComboBox *m_picker;
    QPushButton *m_use;
    FormSection *m_rules;
    QWidget *m_emptyRow;
    StyledLabel *m_empty;
};

} // namespace moorvane
