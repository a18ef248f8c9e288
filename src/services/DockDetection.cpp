#include "services/DockDetection.h"

#include "platform/linux/gnome/GnomeDockTarget.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QStringList>

namespace moorvane {

DockDetection::Kind DockDetection::choose(const Environment &environment) {
    const QString forced = environment.forced.trimmed().toLower();
    if (forced == QLatin1String("mac")) {
        return Kind::mac;
    }
    if (forced == QLatin1String("gnome")) {
        return Kind::gnome;
    }
    // Any other value names no dock Moorvane has: guessing would drive a dock not asked for.
    if (!forced.isEmpty()) {
        return Kind::none;
    }
    if (environment.macPreferencesNamed) {
        return Kind::mac;
    }
    if ((namesGnome(environment.currentDesktop) || environment.shellOnBus) &&
        environment.shellSettings) {
        return Kind::gnome;
    }
    return environment.macPreferencesPresent ? Kind::mac : Kind::none;
}

bool DockDetection::namesGnome(const QString &currentDesktop) {
    const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(names.cbegin(), names.cend(), [](const QString &name) {
        return name.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0 ||
               name.compare(QLatin1String("ubuntu"), Qt::CaseInsensitive) == 0;
    });
}

DockDetection::Environment DockDetection::probe(const GnomeSettingsSource &source,
                                                const QString &macPreferences) {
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
    if (!namesGnome(environment.currentDesktop) && environment.shellSettings) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface()) {
            environment.shellOnBus =
                bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.Shell")).value();
        }
    }
    environment.macPreferencesPresent = QFileInfo::exists(macPreferences);
    return environment;
}

} // namespace moorvane
