/*
 * Decides which dock to drive in two steps: probe collects facts from environment variables, GNOME
 * settings schemas, the session bus and the file system, and choose ranks them. An explicit
 * MOORVANE_DOCK value wins, then a named Mac preference file, then a detected GNOME Shell or
 * Plank, with a stored preference settling a tie, and finally an existing Mac preference file.
 * probe stops early when the first two decide, so costlier checks run only when needed.
 */
#include "services/DockDetection.h"

#include "platform/linux/gnome/GnomeDockTarget.h"
#include "platform/linux/plank/PlankBus.h"
#include "platform/linux/plank/PlankDockTarget.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QStringList>

namespace moorvane {

DockDetection::Kind DockDetection::choose(const Environment &environment) {
    // Trimmed and lower-cased, so " Plank " selects Plank.
    const QString forced = environment.forced.trimmed().toLower();
    if (forced == QLatin1String("mac")) {
        return Kind::mac;
    }
    if (forced == QLatin1String("gnome")) {
        return Kind::gnome;
    }
    if (forced == QLatin1String("plank")) {
        return Kind::plank;
    }
    // Any other value names no dock Moorvane has: guessing would drive a dock not asked for.
    if (!forced.isEmpty()) {
        return Kind::none;
    }
    // A named preference file outranks any detected Linux dock.
    if (environment.macPreferencesNamed) {
        return Kind::mac;
    }
    const bool gnome = hasGnome(environment);
    const bool plank = hasPlank(environment);
    if (gnome && plank) {
        // Any stored preference other than "plank", an empty one included, falls to GNOME.
        return environment.preferred == QLatin1String("plank") ? Kind::plank : Kind::gnome;
    }
    if (gnome) {
        return Kind::gnome;
    }
    if (plank) {
        return Kind::plank;
    }
    // An existing Mac preference file counts only when no Linux dock was found.
    return environment.macPreferencesPresent ? Kind::mac : Kind::none;
}

bool DockDetection::hasGnome(const Environment &environment) {
    // The shell's settings schema is always required, along with either a GNOME desktop name or
    // the shell on the bus.
    return environment.forced.isEmpty() && !environment.macPreferencesNamed &&
           (namesGnome(environment.currentDesktop) || environment.shellOnBus) &&
           environment.shellSettings;
}

bool DockDetection::hasPlank(const Environment &environment) {
    return environment.forced.isEmpty() && !environment.macPreferencesNamed &&
           (environment.plankOnBus || environment.plankSettings);
}

bool DockDetection::offersChoice(const Environment &environment) {
    return hasGnome(environment) && hasPlank(environment);
}

bool DockDetection::namesGnome(const QString &currentDesktop) {
    // "ubuntu:GNOME" matches on either name; an empty or "KDE" value does not.
    const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
        return name.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("ubuntu"), Qt::CaseInsensitive) == 0;
    });
}

DockDetection::Environment DockDetection::probe(const GnomeSettingsSource &source,
                                                const QString &macPreferences,
                                                const Preferred &preferred) {
    Environment environment;
    environment.forced = qEnvironmentVariable("MOORVANE_DOCK");
    environment.macPreferencesNamed = !qEnvironmentVariable("MOORVANE_DOCK_PLIST").isEmpty();
    environment.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // A forced choice or a named preference file decides at once: every command starts here,
    // so the schemas and the bus are asked only when nothing cheaper has decided.
    if (!environment.forced.isEmpty() || environment.macPreferencesNamed) {
        return environment;
    }
    environment.shellSettings = static_cast<bool>(source.schema(GnomeDockTarget::shellSchema));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const bool busAnswers = bus.isConnected() && bus.interface();
    // The bus is asked about the shell only when the desktop name has not already shown GNOME and
    // the schema exists.
    if (!namesGnome(environment.currentDesktop) && environment.shellSettings && busAnswers) {
        environment.shellOnBus =
            bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.Shell")).value();
    }
    if (source.schema(PlankDockTarget::dockSchema)) {
        environment.plankSettings =
            QFileInfo(PlankDockTarget::Places::standard({}).configFolder).isDir();
        // The running Plank is asked for only when its configuration folder is missing.
        environment.plankOnBus = !environment.plankSettings && busAnswers &&
                                 PlankBus(bus, QStringLiteral("dock1")).isRunning();
    }
    // The callback runs only when both docks are present, so the user's defaults are otherwise
    // never read.
    if (preferred && offersChoice(environment)) {
        environment.preferred = preferred();
    }
    environment.macPreferencesPresent = QFileInfo::exists(macPreferences);
    return environment;
}

} // namespace moorvane
