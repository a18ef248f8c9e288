#pragma once

#include <QMenu>
#include <QUuid>
#include <functional>

namespace moorvane {

class DockSwitcher;
class DockDraft;

namespace platform {
class ShortcutRegistry;
}

// The tray item's menu: one entry per dock (its colour, its name, a check at the dock the
// Dock shows, and the global shortcut recorded for it), then "Save Current Dock as New
// Dock…", "Manage Docks…", "Settings…" (only where the desktop has no global menu to offer it)
// and "Quit Moorvane". Rebuilt whenever the store changes and each
// time it opens, so it always shows that moment's docks, check and enabled states.
class MenuBarContentView final : public QMenu {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> saveLiveDock;
        std::function<void()> manageDocks;
        // The application's own commands, shown as they are. Not given where the desktop's
        // global menu offers the settings: no entry then.
        QAction *openSettings = nullptr;
        QAction *quit = nullptr;
    };

    // Every dock chosen here is switched to through `switcher`.
    MenuBarContentView(DockDraft &draft, const platform::ShortcutRegistry &shortcuts,
                       DockSwitcher &switcher, Actions actions, QWidget *parent = nullptr);

    void rebuild();
    // The entry of the dock; null when the menu has none.
    QAction *dockEntry(const QUuid &profileID) const;
    // The dock the user chose: the one selected in the editor is saved first and applied from
    // its draft; any other is applied as saved, and the editor's unsaved edits are dropped.
    void chooseDock(const QUuid &profileID);

    static constexpr int dotDiameter = 8;

private:
    void rebuildSoon();

    DockDraft &m_draft;
    const platform::ShortcutRegistry &m_shortcuts;
    DockSwitcher &m_switcher;
    Actions m_actions;
    bool m_rebuildPending = false;
};

} // namespace moorvane
