#pragma once

#include "ui/editor/EditorWindow.h"
#include "ui/settings/SettingsServices.h"

#include <QObject>
#include <QPointer>

namespace moorvane {

class AppWindowPresentation;
class SettingsWindow;

// The application's two windows, the editor and the settings, each made the first time it is
// asked for and kept for the life of the process: closing one hides it, and opening it again
// shows the same window.
class WindowScenes final : public QObject {
    Q_OBJECT

public:
    // `editor` and `settings` are what the two windows work with; both must outlive the scenes,
    // as the windows are made from them on demand.
    WindowScenes(const EditorWindow::Services &editor, const SettingsServices &settings,
                 AppWindowPresentation &presentation, QObject *parent = nullptr);
    ~WindowScenes() override;

    // Opens the window, or brings it to the front.
    EditorWindow &openEditor();
    SettingsWindow &openSettings();
    // Brings the application and its editor forward, opening the editor if it is closed; a
    // turn of the event loop later it fronts the editor again, as the window may not have come
    // up the first time.
    void presentEditor();
    void closeEditor();

    // Null until first opened.
    EditorWindow *editor() const;
    SettingsWindow *settings() const;

Q_SIGNALS:
    // Once, on the window just made, before it first shows.
    void editorMade(EditorWindow &editor);
    void settingsMade(SettingsWindow &settings);

private:
    void frontEditorSoon(bool retry);

    const EditorWindow::Services &m_editorServices;
    const SettingsServices &m_settingsServices;
    AppWindowPresentation &m_presentation;
    QPointer<EditorWindow> m_editor;
    QPointer<SettingsWindow> m_settings;
};

} // namespace moorvane
