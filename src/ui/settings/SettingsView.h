#pragma once

#include "ui/settings/SettingsPane.h"
#include "ui/settings/SettingsServices.h"

#include <QWidget>

class QStackedWidget;

namespace moorvane {

class DataPane;
class DisplaysPane;
class GeneralPane;
class KeepOpenPane;
class SettingsSidebar;
class ShortcutsPane;

// The settings window's content: the sidebar of panes on the left, the selected pane on the
// right. The pane chosen last is remembered across launches. Every change is stored at once
// by whoever owns it, so nothing waits for the window to close.
class SettingsView final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsView(const SettingsServices &services, QWidget *parent = nullptr);

    // Reads again what may have changed while the window was closed: the login item, the
    // Dock-icon setting, the shortcuts, the notice setting and the connected displays.
    void refresh();

    SettingsPane pane() const;
    void selectPane(SettingsPane pane);

    // "Moorvane 1.2 (34)"; "?" for a part that is missing.
    static QString versionText(const std::optional<QString> &version,
                               const std::optional<QString> &build);

    static constexpr const char *paneKey = "settingsPane";

    SettingsSidebar *sidebar() const { return m_sidebar; }
    GeneralPane *generalPane() const { return m_general; }
    ShortcutsPane *shortcutsPane() const { return m_shortcuts; }
    DisplaysPane *displaysPane() const { return m_displays; }
    KeepOpenPane *keepOpenPane() const { return m_keepOpen; }
    DataPane *dataPane() const { return m_data; }

private:
    void showPane(SettingsPane pane);

    // Where the last pane shown is kept.
    platform::UserDefaults &m_defaults;
    SettingsSidebar *m_sidebar;
    QStackedWidget *m_stack;
    GeneralPane *m_general;
    ShortcutsPane *m_shortcuts;
    DisplaysPane *m_displays;
    KeepOpenPane *m_keepOpen;
    DataPane *m_data;
};

} // namespace moorvane
