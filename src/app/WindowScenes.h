#pragma once

#include "ui/EditorWindow.h"
#include "ui/settings/SettingsServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace moorvane {

class DockDraft;
class SettingsWindow;

// The application's two windows, each made the first time it is asked for and kept for the
// life of the process: closing one hides it, and opening it again shows the same window.
class WindowScenes final : public QObject {
    Q_OBJECT

public:
    // `decorateEditor` runs once, on the editor window just made (its menu commands, say);
    // `settings` is what the settings window works with, and `decorateSettings` runs once on
    // that window just made.
    WindowScenes(DockDraft &draft, const EditorWindow::Services &editorServices,
                 std::function<void(EditorWindow &)> decorateEditor,
                 const SettingsServices &settings,
                 std::function<void(SettingsWindow &)> decorateSettings = {},
                 QObject *parent = nullptr);
    ~WindowScenes() override;

    // Opens the window of the scene ("main" or "settings"), or brings it to the front.
    void open(const QString &id);

    // Null until first opened.
    EditorWindow *editor() const;
    SettingsWindow *settings() const;

private:
    DockDraft &m_draft;
    EditorWindow::Services m_editorServices;
    std::function<void(EditorWindow &)> m_decorateEditor;
    SettingsServices m_settingsServices;
    std::function<void(SettingsWindow &)> m_decorateSettings;
    QPointer<EditorWindow> m_editor;
    QPointer<SettingsWindow> m_settings;
};

} // namespace moorvane
