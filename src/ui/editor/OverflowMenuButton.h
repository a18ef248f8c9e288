#pragma once

#include "ui/style/PressableButton.h"

#include <functional>

class QMenu;

namespace moorvane {

class DockDraft;
class EditorCommands;
class EditorRequests;

// "Edit Dock": the ellipsis that opens the editor's menu of additions, the Dock settings, the
// quit choice, capture, export, import and delete. Files are chosen in dialogs that leave the
// window usable; a failed export or import says why in "Import failed". While a dock is being
// applied, what would change the library (import, delete) takes no clicks.
class OverflowMenuButton final : public PressableButton {
    Q_OBJECT

public:
    struct Actions {
        // Asks before "Quit Apps Not in This Dock" is turned on; answers later.
        std::function<void(const std::function<void(bool confirmed)> &confirmed)>
            confirmQuitOthers{};
        // The strip's own ways of adding a folder or a file.
        std::function<void()> addFolder{};
        std::function<void()> addFile{};
    };

    // "Add Application…" and "Add Spacer" are the editor's commands themselves.
    OverflowMenuButton(DockDraft &draft, EditorRequests &requests, const EditorCommands &commands,
                       Actions actions, QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QAction *entry(const QString &text) const;

    // What the entries of the same names do; the menu calls them.
    void exportThisDock();
    void exportAllDocks();
    void importDock();
    void confirmDelete();
    void setQuitOthers(bool quit);

    // The file name an export of the dock suggests: the name made safe as one file name.
    static QString dockFileName(const QString &draftName);

private:
    enum class FileOperation { importing, exporting };

    void rebuild();
    void rebuildSoon();
    void showFileError(FileOperation operation, const QString &message);

    DockDraft &m_draft;
    EditorRequests &m_requests;
    const EditorCommands &m_commands;
    Actions m_actions;
    QMenu *m_menu;
};

} // namespace moorvane
