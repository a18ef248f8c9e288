#pragma once

#include "ui/settings/SettingsPane.h"

#include <QWidget>

class QListWidget;

namespace moorvane {

class StyledLabel;

// The settings window's left column: one row per pane, each with its tinted tile, and the
// program's version at the bottom. The arrow keys move between panes.
class SettingsSidebar final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsSidebar(const QString &versionText, QWidget *parent = nullptr);

    SettingsPane currentPane() const;
    // Selects the pane without telling anyone.
    void setCurrentPane(SettingsPane pane);

    QListWidget *list() const { return m_list; }
    StyledLabel *versionLabel() const { return m_version; }

    static constexpr int width = 200;

Q_SIGNALS:
    // The user chose another pane.
    void paneChosen(SettingsPane pane);

private:
    void drawIcons();

    QListWidget *m_list;
    StyledLabel *m_version;
};

} // namespace moorvane
