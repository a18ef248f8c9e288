/*
 * Builds this machine's services once and wires them to one dock, chosen at construction from
 * DockDetection's probe of the environment. Members are initialised in the header's declaration
 * order, and several initialisers read earlier members: m_kind reads m_gnome, while
 * m_installedApps and m_switchActions read m_kind through drivesMac(), so reordering the fields
 * can break construction. The workspace, bundle inspector and applications folder each follow
 * m_kind: the Mac's bundles for the Mac's Dock, desktop entries otherwise. The store, draft and
 * switcher are built together on the first openStore call.
 */
#include "services/AppServices.h"

#include "core/dock/UnsupportedDockTarget.h"
#include "core/store/SupportFolder.h"
#include "platform/linux/apps/ApplicationFolders.h"
#include "platform/linux/apps/DesktopEntryAppScanner.h"
#include "platform/linux/gnome/GnomeDockTarget.h"
#include "platform/linux/plank/PlankDockTarget.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "platform/linux/system/PlatformPaths.h"

#include <QDBusConnection>
#include <QDir>

namespace moorvane {

// The preference callback builds its own LinuxUserDefaults because m_defaults is declared after
// m_kind and is not yet constructed here; probe calls it only when both GNOME and Plank are found.
AppServices::AppServices(SwitchDialogs *dialogs, LinuxWorkspace::Lookup lookup)
    : m_gnome(GnomeSettingsSource::system())
    , m_kind(DockDetection::choose(
          DockDetection::probe(m_gnome, PlatformPaths::dockPreferencesPath(),
                               [] {
                                   return LinuxUserDefaults()
                                       .value(QString::fromLatin1(DockDetection::linuxDockKey))
                                       .toString();
                               })))
    , m_domain(PlatformPaths::dockPreferencesPath())
    , m_workspace(lookup)
    , m_installedApps(drivesMac() ? std::shared_ptr<const platform::InstalledAppScanner>(
                                        std::make_shared<LinuxInstalledAppScanner>())
                                  : std::make_shared<DesktopEntryAppScanner>())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_switchActions(chosenWorkspace(), m_defaults, dialogs) {
    // Every kind sets both m_target and m_targetName, so target() and targetName() are usable once
    // construction ends.
    switch (m_kind) {
    case DockDetection::Kind::mac:
        m_target = std::make_unique<PreferenceFileDockTarget>(m_applicator);
        m_targetName = QStringLiteral("the Mac's Dock, through its preference file");
        break;
    case DockDetection::Kind::gnome: {
        auto shell = std::make_unique<GnomeDockTarget>(m_gnome);
        m_targetName = shell->name();
        m_target = std::move(shell);
        break;
    }
    case DockDetection::Kind::plank: {
        // m_defaults is constructed by the time the body runs, so plankDock() may read it here.
        m_plankDock = plankDock();
        auto plank = std::make_unique<PlankDockTarget>(
            m_gnome, QDBusConnection::sessionBus(), PlankDockTarget::Places::standard(m_plankDock));
        m_targetName = plank->name();
        m_target = std::move(plank);
        break;
    }
    case DockDetection::Kind::none:
        m_target = std::make_unique<UnsupportedDockTarget>();
        m_targetName = QStringLiteral("none (no supported dock found on this desktop)");
        break;
    }
}

// With "dock2" stored but enabled docks ["dock1"], this returns "dock1"; with no enabled docks,
// value(0) gives an empty string.
QString AppServices::plankDock() {
    const QString chosen =
        m_defaults.value(QString::fromLatin1(DockDetection::plankDockKey)).toString();
    const QStringList enabled = PlankDockTarget::enabledDocks(m_gnome);
    return enabled.contains(chosen) ? chosen : enabled.value(0);
}

// The probe passes no preference callback, so the stored choice is never read here; the Mac's Dock
// is never offered, and a forced or named dock yields no options because hasGnome and hasPlank are
// then false.
QList<AppServices::DockOption> AppServices::dockOptions() {
    const DockDetection::Environment environment =
        DockDetection::probe(m_gnome, PlatformPaths::dockPreferencesPath());
    QList<DockOption> options;
    if (DockDetection::hasGnome(environment)) {
        options.append({GnomeDockTarget(m_gnome).name(), DockDetection::Kind::gnome, {}});
    }
    if (DockDetection::hasPlank(environment)) {
        for (const QString &dock : PlankDockTarget::enabledDocks(m_gnome)) {
            options.append(
                {QStringLiteral("Plank (%1)").arg(dock), DockDetection::Kind::plank, dock});
        }
    }
    return options;
}

int AppServices::drivenOption(const QList<DockOption> &options) const {
    for (qsizetype i = 0; i < options.size(); ++i) {
        // m_plankDock stays empty unless Plank is driven, so a GNOME option, whose plankDock is
        // also empty, matches on kind alone.
        if (options.at(i).kind == m_kind && options.at(i).plankDock == m_plankDock) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AppServices::chooseDock(const DockOption &option) {
    // Any kind other than Plank, the Mac and none included, is stored as "gnome"; the constructor
    // reads this key only at the next start.
    m_defaults.setValue(QString::fromLatin1(DockDetection::linuxDockKey),
                        option.kind == DockDetection::Kind::plank ? QStringLiteral("plank")
                                                                  : QStringLiteral("gnome"));
    // Choosing GNOME leaves the stored Plank dock as it was.
    if (option.kind == DockDetection::Kind::plank) {
        m_defaults.setValue(QString::fromLatin1(DockDetection::plankDockKey), option.plankDock);
    }
}

// A non-const twin of workspace(), needed because SwitchActions is given a mutable workspace while
// the object is still being built.
platform::Workspace &AppServices::chosenWorkspace() {
    if (drivesMac()) {
        return m_workspace;
    }
    return m_desktopWorkspace;
}

const platform::Workspace &AppServices::workspace() const {
    if (drivesMac()) {
        return m_workspace;
    }
    return m_desktopWorkspace;
}

const platform::BundleInspector &AppServices::bundles() const {
    if (drivesMac()) {
        return m_bundles;
    }
    return m_desktopEntries;
}

QString AppServices::applicationsFolder() const {
    if (drivesMac()) {
        return LinuxWorkspace::defaultApplicationFolders().value(0);
    }
    // With folders [A, B] where only B holds a .desktop file, B is returned; when none holds one,
    // A is returned, or an empty string when the list is empty.
    const QStringList folders = ApplicationFolders::folders();
    for (const QString &folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files).isEmpty()) {
            return folder;
        }
    }
    return folders.value(0);
}

QString AppServices::baseFolder() {
    return DockLibraryStore::defaultBaseFolder();
}

QStringList AppServices::ownFiles() {
    return {SupportFolder::pathIn(baseFolder()), PlatformPaths::dockPreferencesPath()};
}

DockLibraryStore &AppServices::openStore(LibraryLock::Role role) {
    // The role counts only on the first call; later calls return the same store whatever role they
    // pass.
    if (!m_store) {
        m_store = std::make_unique<DockLibraryStore>(
            *m_target, DockLibraryStore::Options{baseFolder(),
                                                 {},
                                                 role,
                                                 LibraryLock::commandPatience,
                                                 {PlatformPaths::dockPreferencesPath()}});
        // The draft wraps the store and the switcher wraps the draft, so this order of building is
        // required.
        m_draft = std::make_unique<DockDraft>(*m_store);
        m_switcher = std::make_unique<DockSwitcher>(*m_draft, *m_target, &m_switchActions);
    }
    return *m_store;
}

} // namespace moorvane
