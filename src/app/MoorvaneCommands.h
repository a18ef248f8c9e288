#pragma once

#include <QObject>
#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace moorvane {

class EditorCommands;
class EditorWindow;

// The application's menu commands: "Settings…" and "Quit Moorvane", one QAction each that the
// tray menu shows too, and the editor window's menu bar, which holds them beside the editor's
// own commands ("New Dock", "Save Changes", and the "Dock" menu with "Add Application…", "Add
// Spacer" and "Use This Dock"). The bar goes to the desktop's global menu where there is one;
// elsewhere it is not shown in the window, whose header keeps its look, and the commands
// still answer their keys there.
class MoorvaneCommands final : public QObject {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> quit;
        // Brings the editor window forward, opening it if it is closed.
        std::function<void()> presentEditor;
    };

    explicit MoorvaneCommands(Actions actions, QObject *parent = nullptr);

    // Gives the editor its menu bar. Asking the editor for a new dock or an application from
    // elsewhere (another window, the global menu of a window behind) brings it forward too.
    void installIn(EditorWindow &editor);
    // The commands' keys work in `window` too while it is the active window: the editor's
    // only once it has been installed.
    void answerKeysIn(QWidget &window) const;
    // Whether the desktop takes the application's menu bar into a global menu.
    static bool desktopHasGlobalMenu();

    QAction *settings() const { return m_settings; }
    QAction *quit() const { return m_quit; }
    // Null until installed in the editor, and where the desktop has no global menu.
    QMenuBar *menuBar() const { return m_bar; }
    EditorCommands *editorCommands() const { return m_editorCommands; }

private:
    Actions m_actions;
    QAction *m_settings;
    QAction *m_quit;
    // The editor's, which lives as long as the process once made.
    QMenuBar *m_bar = nullptr;
    EditorCommands *m_editorCommands = nullptr;
};

} // namespace moorvane
