#include "app/WindowScenes.h"

#include "ui/EditorWindow.h"
#include "ui/SettingsWindow.h"

namespace moorvane {

namespace {

void front(QWidget &window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

WindowScenes::WindowScenes(DockDraft &draft, const EditorWindow::Services &editorServices,
                           std::function<void(EditorWindow &)> decorateEditor,
                           const SettingsServices &settings,
                           std::function<void(SettingsWindow &)> decorateSettings, QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_editorServices(editorServices)
    , m_decorateEditor(std::move(decorateEditor))
    , m_settingsServices(settings)
    , m_decorateSettings(std::move(decorateSettings)) {}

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

void WindowScenes::open(const QString &id) {
    if (id == QLatin1String(EditorWindow::identifier)) {
        if (!m_editor) {
            m_editor = new EditorWindow(m_draft, m_settingsServices.switcher, m_editorServices);
            if (m_decorateEditor) {
                m_decorateEditor(*m_editor);
            }
        }
        front(*m_editor);
    } else if (id == QLatin1String(SettingsWindow::identifier)) {
        if (!m_settings) {
            m_settings = new SettingsWindow(m_settingsServices);
            if (m_decorateSettings) {
                m_decorateSettings(*m_settings);
            }
        }
        front(*m_settings);
    }
}

} // namespace moorvane
