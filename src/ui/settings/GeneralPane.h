#pragma once

#include "ui/settings/DockChoiceControl.h"
#include "ui/settings/DockIconControl.h"
#include "ui/settings/LoginItemControl.h"
#include "ui/settings/SettingsForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace moorvane {

class StyledLabel;

// Which dock Moorvane drives, opening Moorvane at login, and whether it shows among the
// running programs while one of its windows is open. Both toggles always show the real state: a
// change the system refused leaves the toggle where the system left it, with the reason in red
// beneath.
class GeneralPane final : public SettingsForm {
    Q_OBJECT

public:
    // drivenDock: the dock Moorvane drives, as `moorvane status` names it.
    GeneralPane(const LoginItemControl &loginItem, const DockIconControl &dockIcon,
                const QString &drivenDock = {}, QWidget *parent = nullptr);

    // Lets the person choose the dock driven from the next start, where there is a choice.
    void offerDockChoice(const DockChoiceControl &choice);
    QComboBox *dockChoice() const { return m_dockChoice; }
    StyledLabel *dockChoiceNote() const { return m_dockChoiceNote; }

    // Reads the login item's status and the Dock-icon setting again.
    void refresh();

    QCheckBox *loginToggle() const { return m_loginToggle; }
    QCheckBox *dockToggle() const { return m_dockToggle; }
    // The warning about the login item's status; hidden while there is none.
    QWidget *loginWarning() const { return m_warning; }
    QString loginWarningText() const;
    QPushButton *openLoginItemsButton() const { return m_openLoginItems; }
    // The last failure to change the login item; hidden while there is none.
    StyledLabel *errorLabel() const { return m_error; }
    StyledLabel *dockNote() const { return m_dockNote; }
    StyledLabel *drivenDockLabel() const { return m_drivenDock; }

private:
    void setLaunchAtLogin(bool enabled);
    void setShowInDock(bool visible);
    void showState();

    LoginItemControl m_loginItem;
    DockIconControl m_dockIcon;
    LoginItemStatus m_loginStatus = LoginItemStatus::unknown;
    bool m_showInDock = true;
    std::optional<QString> m_errorMessage;

    QCheckBox *m_loginToggle;
    QWidget *m_warning;
    StyledLabel *m_warningText;
    QPushButton *m_openLoginItems;
    StyledLabel *m_error;
    QCheckBox *m_dockToggle;
    StyledLabel *m_dockNote;
    StyledLabel *m_drivenDock;
    DockChoiceControl m_choice;
    QComboBox *m_dockChoice;
    StyledLabel *m_dockChoiceNote;
};

} // namespace moorvane
