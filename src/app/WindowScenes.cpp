/*
 * Makes each of the two windows on first request, emits a one-time signal for it, and brings it
 * forward on every open. The QPointer fields become null if a window is destroyed, so a later open
 * makes a fresh one. presentEditor adds a deferred re-fronting through frontEditorSoon.
 */
#include "app/WindowScenes.h"

#include "app/AppWindowPresentation.h"
#include "ui/editor/EditorWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QTimer>

namespace moorvane {

WindowScenes::WindowScenes(const EditorWindow::Services &editor, const SettingsServices &settings,
                           AppWindowPresentation &presentation, QObject *parent)
    : QObject(parent)
    , m_editorServices(editor)
    , m_settingsServices(settings)
    , m_presentation(presentation) {}

WindowScenes::~WindowScenes() {
    // Top-level windows have no parent to end them.
    delete m_editor.data();
    delete m_settings.data();
}

EditorWindow *WindowScenes::editor() const {
    return m_editor;
}

SettingsWindow *WindowScenes::settings() const {
    return m_settings;
}

EditorWindow &WindowScenes::openEditor() {
    if (!m_editor) {
        // The editor takes the settings' draft and switcher as well as its own services, so both
        // sets of references must still be valid whenever it is made.
        m_editor = new EditorWindow(m_settingsServices.draft, m_settingsServices.switcher,
                                    m_editorServices);
        Q_EMIT editorMade(*m_editor);
    }
    AppWindowPresentation::bringForward(*m_editor);
    return *m_editor;
}

SettingsWindow &WindowScenes::openSettings() {
    if (!m_settings) {
        m_settings = new SettingsWindow(m_settingsServices);
        Q_EMIT settingsMade(*m_settings);
    }
    AppWindowPresentation::bringForward(*m_settings);
    return *m_settings;
}

void WindowScenes::presentEditor() {
    m_presentation.activate();
    openEditor();
    frontEditorSoon(true);
}

void WindowScenes::frontEditorSoon(bool retry) {
    // Queued with zero delay and this object as context, so it runs on a later turn of the event
    // loop, and not at all if the scenes are destroyed first.
    QTimer::singleShot(0, this, [this, retry] {
        m_presentation.activate();
        EditorWindow *editor = m_editor.data();
        if (editor) {
            AppWindowPresentation::bringForward(*editor);
        }
        // On the first run, retry is true: if the editor is missing or still hidden, it is opened
        // again and one more deferred fronting is queued with retry false, which ends the chain.
        if (retry && (!editor || !editor->isVisible())) {
            // The second attempt is the last.
            openEditor();
            frontEditorSoon(false);
        }
    });
}

void WindowScenes::closeEditor() {
    if (EditorWindow *editor = m_editor.data()) {
        editor->close();
    }
}

} // namespace moorvane
