#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace moorvane {

class DockSwitcher;
class EditorRequests;
class DockDraft;

// The editor window's menu commands: "New Dock", "Save Changes", and the "Dock" menu with
// "Add Application…", "Add Spacer" and "Use This Dock", beside "Settings…" and "Quit
// Moorvane". The bar goes to the desktop's global menu where there is one; elsewhere it is
// not shown in the window, whose header keeps its look, and the commands still answer their
// keys there.
class MoorvaneCommands final : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    // Belongs to `window`.
    MoorvaneCommands(DockDraft &draft, DockSwitcher &switcher, EditorRequests &requests,
                     Actions actions, QWidget &window);

    // The commands' keys work in `window` too while it is the active window.
    void answerKeysIn(QWidget &window) const;
    // Whether the desktop takes the application's menu bar into a global menu.
    static bool desktopHasGlobalMenu();

    // None where the desktop has no global menu.
    QMenuBar *menuBar() const { return m_bar; }
    QAction *newDock() const { return m_newDock; }
    QAction *saveChanges() const { return m_saveChanges; }
    QAction *addApplication() const { return m_addApplication; }
    QAction *addSpacer() const { return m_addSpacer; }
    QAction *useThisDock() const { return m_useThisDock; }
    QAction *settings() const { return m_settings; }
    QAction *quit() const { return m_quit; }

private:
    void updateEnabled();

    DockDraft &m_draft;
    DockSwitcher &m_switcher;
    EditorRequests &m_requests;
    QMenuBar *m_bar;
    QAction *m_newDock;
    QAction *m_saveChanges;
    QAction *m_addApplication;
    QAction *m_addSpacer;
    QAction *m_useThisDock;
    QAction *m_settings;
    QAction *m_quit;
};

} // namespace moorvane
