/*
 * Gives docks default names and colours drawn from the existing docks: namesOf collects the names
 * that uniqueName checks against, and nextColor walks ProfileColor's palette.
 */
#include "core/store/DockNaming.h"

namespace moorvane {

QString DockNaming::uniqueName(const QString &base, const QSet<QString> &used) {
    if (!used.contains(base)) {
        return base;
    }
    // Numbering starts at 2. Example: with "New Dock" and "New Dock 2" in use, this returns "New
    // Dock 3"; the loop ends because the used set is finite.
    for (qsizetype number = 2;; ++number) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(number);
        if (!used.contains(candidate)) {
            return candidate;
        }
    }
}

QSet<QString> DockNaming::namesOf(const QList<DockProfile> &docks) {
    QSet<QString> names;
    names.reserve(docks.size());
    for (const DockProfile &dock : docks) {
        names.insert(dock.name);
    }
    return names;
}

ProfileColor DockNaming::nextColor(const QList<DockProfile> &docks) {
    QSet<QString> taken;
    for (const DockProfile &dock : docks) {
        taken.insert(dock.color.hex);
    }
    const QList<ProfileColor::PaletteEntry> &palette = ProfileColor::palette();
    for (const ProfileColor::PaletteEntry &entry : palette) {
        if (!taken.contains(entry.hex)) {
            return ProfileColor{entry.hex};
        }
    }
    // Once every colour is taken, with n palette entries and d docks, this picks entry d mod n;
    // for instance, 9 docks and 8 colours give entry 1.
    return ProfileColor{palette.at(docks.size() % palette.size()).hex};
}

} // namespace moorvane
