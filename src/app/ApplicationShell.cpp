/*
 * Builds the parts a person sees and wires them together: the window presentation, the task bar
 * visibility rules, the menu commands, the window scenes and the tray label with its menu.
 * Construction fills the shell's own entries into the given settings before any window is made,
 * then connects each new editor or settings window to the commands. `launch` decides from how the
 * process started which windows open, and defers the visibility rules to the event loop. `reopen`
 * answers a second start by bringing the editor forward unless a user window is already on screen.
 */
#include "app/ApplicationShell.h"

#include "core/lifecycle/LoginLaunchDetector.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "platform/UserDefaults.h"
#include "ui/dialogs/CloseHintAlert.h"
#include "ui/dialogs/SaveLiveDockPrompt.h"
#include "ui/editor/EditorWindow.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/tray/MenuBarContentView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

namespace moorvane {

namespace {

// The actions keep references to the shell, so the menu must not outlive it. `openSettings` is
// left null whenever a global menu is present; the services' `globalMenu` is used over asking the
// desktop.
std::unique_ptr<MenuBarContentView> trayMenu(const ApplicationShell::Services &services,
                                             ApplicationShell &shell) {
    MenuBarContentView::Actions actions{
        .saveLiveDock =
            [&shell, &draft = services.settings.draft] {
                // The prompt works on the draft's library; its callback brings the application
                // forward before it asks.
                SaveLiveDockPrompt::run(draft.library(),
                                        [&shell] { shell.presentation().activate(); });
            },
        .manageDocks = [&shell] { shell.scenes().presentEditor(); },
        // Without a global menu the editor's menu bar is not drawn: the tray offers the way in.
        .openSettings =
            (services.globalMenu ? services.globalMenu() : MoorvaneCommands::desktopHasGlobalMenu())
                ? nullptr
                : shell.commands().settings(),
        .quit = shell.commands().quit(),
    };
    return std::make_unique<MenuBarContentView>(services.settings.draft,
                                                services.settings.shortcuts,
                                                services.settings.switcher, std::move(actions));
}

// The shell's own parts of what the settings window works with, written into what it was given.
ApplicationShell::Services &withShellParts(ApplicationShell::Services &services,
                                           DockIconVisibilityService &visibility) {
    // Only the address of `visibility` is taken here: the member is built further down, so these
    // lambdas must not run before the constructor ends.
    services.settings.dockIcon = {
        .isVisible = [&visibility] { return visibility.isVisible(); },
        .setVisible = [&visibility](bool visible) { visibility.setVisible(visible); }};
    services.settings.version = QStringLiteral(MOORVANE_VERSION);
    services.settings.build = QStringLiteral(MOORVANE_BUILD);
    return services;
}

} // namespace

// Members are built in declaration order: the presentation exists before the visibility service
// and scenes given it, and the commands exist before `trayMenu` reads their settings and quit
// actions.
ApplicationShell::ApplicationShell(Services &services, QObject *parent)
    : QObject(parent)
    , m_services(withShellParts(services, m_visibility))
    , m_presentation(services.policy)
    , m_visibility(services.policy, services.settings.defaults, m_presentation,
                   services.closeHint ? services.closeHint : &CloseHintAlert::run)
    , m_commands({.openSettings = [this] { openSettings(); },
                  .quit = [this] { Q_EMIT quitRequested(); },
                  .presentEditor = [this] { m_scenes.presentEditor(); }})
    , m_scenes(m_services.editor, m_services.settings, m_presentation)
    , m_label(trayMenu(m_services, *this)) {
    // Each new editor gets the menu commands; a settings window that is already open is again set
    // to answer the command keys.
    connect(&m_scenes, &WindowScenes::editorMade, this, [this](EditorWindow &editor) {
        m_commands.installIn(editor);
        if (SettingsWindow *settings = m_scenes.settings()) {
            m_commands.answerKeysIn(*settings);
        }
    });
    connect(&m_scenes, &WindowScenes::settingsMade, this,
            [this](SettingsWindow &settings) { m_commands.answerKeysIn(settings); });
    // Quitting closes nothing by hand, but a window closing on the way out must not ask.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_visibility.setTerminating(); });
}

ApplicationShell::~ApplicationShell() = default;

// Login detection wins over the background flag. `mid(1)` skips the program's own path, so only a
// later `--background` counts: ["moorvane", "--background"] gives inBackground.
ApplicationShell::Launch ApplicationShell::launchOf(const QStringList &arguments) {
    if (LoginLaunchDetector::launchedAtLogin(arguments)) {
        return Launch::atLogin;
    }
    return arguments.mid(1).contains(QLatin1String(backgroundArgument)) ? Launch::inBackground
                                                                        : Launch::normal;
}

platform::ActivationPolicy::Policy
ApplicationShell::initialPolicy(Launch launch, const platform::UserDefaults &defaults) {
    // An unset preference counts as shown: a normal start with nothing stored gives the regular
    // policy, while any login or background start gives accessory.
    const bool showInDock =
        defaults.boolValue(QString::fromLatin1(DockIconVisibilityService::showInDockKey), true);
    return launch != Launch::normal || !showInDock ? platform::ActivationPolicy::Policy::accessory
                                                   : platform::ActivationPolicy::Policy::regular;
}

void ApplicationShell::openSettings() {
    m_presentation.activate();
    m_scenes.openSettings();
}

void ApplicationShell::launch(Launch launch, const std::function<void()> &applyForCurrentDisplays,
                              QString *notes) {
    // Watching starts before any window opens, so the first window is seen.
    m_visibility.startObservingWindows();

    const bool hasTray =
        m_services.trayAvailable ? m_services.trayAvailable() : MenuBarLabel::isTrayAvailable();
    if (hasTray) {
        m_label.show();
    } else if (notes && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        notes->append(QStringLiteral("This desktop has no tray: Moorvane opens its window "
                                     "instead. Start Moorvane again to bring it back.\n"));
    }

    // The display rules run only at login, and only when a callback was given.
    if (launch == Launch::atLogin && applyForCurrentDisplays) {
        applyForCurrentDisplays();
    }
    if (launch != Launch::normal) {
        // Without a tray the window is the only way back to Moorvane.
        if (!hasTray) {
            m_scenes.openEditor();
        }
        // The hint stays off while the editor closes now and again on the next turn of the event
        // loop; it comes back one turn after the visibility rules apply, so closes handled in
        // between never ask.
        m_visibility.setSuppressCloseHint(true);
        if (hasTray) {
            closeEditor();
        }
        QTimer::singleShot(0, this, [this, hasTray] {
            if (hasTray) {
                closeEditor();
            }
            m_visibility.apply();
            QTimer::singleShot(0, this, [this] { m_visibility.setSuppressCloseHint(false); });
        });
        return;
    }
    m_scenes.openEditor();
    // The visibility rules apply on the next turn of the event loop, after the editor has opened.
    QTimer::singleShot(0, this, [this] { m_visibility.apply(); });
}

void ApplicationShell::reopen() {
    m_presentation.activate();
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A window counts only when it is a user window, visible and not minimised.
    const bool anyOnScreen = std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return AppWindowPresentation::isUserWindow(*w) && w->isVisible() && !w->isMinimized();
    });
    // Both this check and the visibility service must see an open user window; otherwise the
    // editor is presented. The application is activated either way.
    if (anyOnScreen && m_visibility.hasOpenUserWindow()) {
        return;
    }
    m_scenes.presentEditor();
}

void ApplicationShell::closeEditor() {
    m_scenes.closeEditor();
}

} // namespace moorvane
