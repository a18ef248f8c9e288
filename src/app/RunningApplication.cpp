#include "app/RunningApplication.h"

#include "app/ApplicationShell.h"
#include "app/AutomationService.h"
#include "app/SingleInstance.h"
#include "core/automation/DockIntents.h"
#include "core/displays/DisplayWatcher.h"
#include "core/lifecycle/LaunchAtLoginService.h"
#include "core/shortcuts/HotkeyService.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchReporting.h"
#include "platform/linux/desktop/AtSpiAnnouncer.h"
#include "platform/linux/desktop/DisplaySourceFactory.h"
#include "platform/linux/desktop/FreedesktopFileViewer.h"
#include "platform/linux/desktop/LinuxAccessibilitySettings.h"
#include "platform/linux/desktop/LinuxActivationPolicy.h"
#include "platform/linux/desktop/ShortcutRegistryFactory.h"
#include "platform/linux/system/XdgAutostartLoginItem.h"
#include "services/AppServices.h"
#include "ui/dialogs/ApplyFailureAlert.h"
#include "ui/dialogs/WidgetSwitchDialogs.h"
#include "ui/icons/AppIconService.h"
#include "ui/notice/SwitchHUD.h"
#include "ui/style/StyleEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <optional>

namespace moorvane {

namespace {

// The docks of this desktop the settings window offers, each chosen for the next start.
DockChoiceControl dockChoiceOf(AppServices &services) {
    const QList<AppServices::DockOption> options = services.dockOptions();
    DockChoiceControl choice{{}, services.drivenOption(options), [&services, options](int option) {
                                 if (option >= 0 && option < options.size()) {
                                     services.chooseDock(options.at(option));
                                 }
                             }};
    for (const AppServices::DockOption &option : options) {
        choice.options.append(option.name);
    }
    return choice;
}

} // namespace

// The application's one root: the services both programs share, the desktop's and the
// widgets' parts, and the bags the shell is built from. Members in start-up order, so that
// each is destroyed before what it uses.
struct RunningApplication::Parts {
    WidgetSwitchDialogs dialogs;
    ApplyFailureAlert failureAlert;
    std::unique_ptr<AppServices> services;
    // The icons every window's application tiles show, handed to each window that draws them.
    std::unique_ptr<AppIconService> icons;
    std::unique_ptr<LinuxAccessibilitySettings> accessibility;
    AtSpiAnnouncer announcer;
    // Every window and the notice follow the desktop's appearance and preferences from here.
    std::optional<StyleEnvironment::Attachment> desktop;
    std::unique_ptr<SwitchHUD> notice;
    std::unique_ptr<SwitchReporting> reporting;
    std::unique_ptr<DockIntents> intents;
    std::unique_ptr<AutomationService> automation;
    std::unique_ptr<platform::DisplaySource> displays;
    std::unique_ptr<DisplayWatcher> displayWatcher;
    std::unique_ptr<platform::ShortcutRegistry> shortcuts;
    std::unique_ptr<HotkeyService> hotkeys;
    FreedesktopFileViewer fileViewer;
    XdgAutostartLoginItem loginItem{QCoreApplication::applicationFilePath()};
    LaunchAtLoginService login{loginItem};
    std::unique_ptr<LinuxActivationPolicy> policy;
    // What the shell and its windows are built from, made once over the parts above.
    std::optional<ApplicationShell::Services> shellServices;
    std::unique_ptr<ApplicationShell> shell;
};

RunningApplication::RunningApplication(QObject *parent)
    : QObject(parent)
    , m_parts(std::make_unique<Parts>()) {}

RunningApplication::~RunningApplication() = default;

RunningApplication::Start RunningApplication::start(QString *notes,
                                                    ApplicationShell::Launch launch) {
    const auto note = [notes](const QString &text) {
        if (notes) {
            notes->append(text + QLatin1Char('\n'));
        }
    };

    // The name first: a second start must not open the library at all.
    QDBusConnection bus = QDBusConnection::sessionBus();
    SingleInstance instance(bus);
    switch (instance.claim()) {
    case SingleInstance::Claim::runningElsewhere:
        // Logging in again, or the bus racing a start, must not pop a window up.
        if (launch == ApplicationShell::Launch::normal && !instance.askRunningInstanceToPresent()) {
            note(QStringLiteral("Moorvane is already running, but it did not answer."));
        }
        return Start::handedOver;
    case SingleInstance::Claim::noBus:
        note(QStringLiteral("Automation is unavailable: there is no session bus (%1).")
                 .arg(instance.problem()));
        break;
    case SingleInstance::Claim::claimed:
        break;
    }

    Parts &parts = *m_parts;
    parts.services =
        std::make_unique<AppServices>(&parts.dialogs, LinuxWorkspace::Lookup::mainThreadNeverWaits);
    // A command holding the library for its few milliseconds is waited for; another
    // application holding it ends this start.
    DockLibraryStore &store = parts.services->openStore(LibraryLock::Role::application);
    if (!store.ownsLibrary()) {
        note(store.lockMessage());
        return Start::refused;
    }
    if (store.lastError()) {
        note(*store.lastError());
    }

    parts.icons =
        std::make_unique<AppIconService>(parts.services->workspace(), parts.services->bundles());
    // Moorvane's own settings may stand in for a desktop that states no preferences.
    parts.accessibility = std::make_unique<LinuxAccessibilitySettings>(&parts.services->defaults());
    parts.desktop.emplace(parts.accessibility.get(), &parts.announcer);
    parts.notice = std::make_unique<SwitchHUD>(parts.services->defaults());
    DockSwitcher &switcher = parts.services->switcher();
    parts.reporting =
        std::make_unique<SwitchReporting>(switcher, store, parts.notice.get(), &parts.failureAlert);
    parts.intents = std::make_unique<DockIntents>(store, parts.services->workspace());

    if (bus.isConnected()) {
        parts.automation = std::make_unique<AutomationService>(*parts.intents, switcher);
        connect(parts.automation.get(), &AutomationService::quitRequested, this,
                &RunningApplication::quitRequested);
        if (!parts.automation->exportOn(bus)) {
            note(QStringLiteral("Automation is unavailable: its object could not be exported."));
        }
    }

    parts.displays = DisplaySourceFactory::create();
    parts.displayWatcher = std::make_unique<DisplayWatcher>(
        *parts.displays,
        [&store] { return store.library().displayRules.value_or(QList<DisplayRule>{}); },
        [&switcher](const QUuid &profileID) {
            bool taken = true;
            switcher.request(SwitchRequest::toDock(profileID, SwitchRequest::Source::displayRule),
                             [&taken](const SwitchOutcome &outcome) {
                                 taken = outcome.kind() != SwitchOutcome::Kind::busy;
                             });
            return taken;
        });
    parts.displayWatcher->start();
    // The desk decides the dock: a display change that came while another dock was being
    // applied waits for that switch to end, and is taken up after it.
    DisplayWatcher &watcher = *parts.displayWatcher;
    connect(
        &switcher, &DockSwitcher::runningChanged, this,
        [&watcher](bool running) {
            if (!running) {
                watcher.retryRefusedChange();
            }
        },
        Qt::QueuedConnection);

    parts.shortcuts = ShortcutRegistryFactory::create(parts.services->defaults());
    if (!parts.shortcuts->isAvailable()) {
        note(parts.shortcuts->unavailableReason());
    }
    parts.hotkeys = std::make_unique<HotkeyService>(store, switcher, *parts.shortcuts);
    parts.hotkeys->start();

    // Before any window opens, so that the first one already shows as it should.
    parts.policy = std::make_unique<LinuxActivationPolicy>(
        ApplicationShell::initialPolicy(launch, parts.services->defaults()));
    parts.shellServices
        .emplace(
            ApplicationShell::Services{
                .settings =
                    {
                        .draft = parts.services->draft(),
                        .shortcuts = *parts.shortcuts,
                        .defaults = parts.services->defaults(),
                        .displays = *parts.displays,
                        .switcher = switcher,
                        .bundles = parts.services->bundles(),
                        .fileManager = parts.fileViewer,
                        .loginItem = {
                            .status = [&login = parts.login] { return login.status(); },
                            .statusDescription =
                                [&login = parts.login] { return login.statusDescription(); },
                            .setEnabled = [&login = parts.login](
                                              bool enabled) { return login.setEnabled(enabled); },
                            // An autostart entry never waits for anyone's approval.
                            .openLoginItems = {}},
                        .applicationsFolder = parts.services->applicationsFolder(),
                        .drivenDock = parts.services->targetName(),
                        .dockChoice = dockChoiceOf(*parts.services),
                    },
                .policy = *parts.policy,
                .editor =
                    {
                        .confirmQuitOthers =
                            [&services =
                                 *parts.services](const std::function<void(bool)> &confirmed) {
                                services.switchActions().confirmQuitOthers(confirmed);
                            },
                        .strip = {.icons = parts.icons.get(),
                                  .fileViewer = &parts.fileViewer,
                                  .switchActions = &parts.services->switchActions(),
                                  .capabilities = parts.services->target().capabilities()},
                        .sheets =
                            {.installedApps = parts.services->installedApps(),
                             .applicationsFolder = parts.services->applicationsFolder(),
                             .liveAppearance =
                                 [&services = *parts.services] {
                                     return services.target().readAppearance();
                                 }},
                    },
            });
    parts.shell = std::make_unique<ApplicationShell>(*parts.shellServices);
    connect(parts.shell.get(), &ApplicationShell::quitRequested, this,
            &RunningApplication::quitRequested);
    if (parts.automation) {
        connect(parts.automation.get(), &AutomationService::presentRequested, parts.shell.get(),
                &ApplicationShell::reopen);
    }
    parts.shell->launch(
        launch, [&watcher] { watcher.applyForCurrentDisplays(); }, notes);
    return Start::running;
}

} // namespace moorvane
