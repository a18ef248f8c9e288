#include "core/displays/DisplaySetKey.h"

#include <QStringList>
#include <algorithm>

namespace moorvane {

namespace {

// Plain code-unit order, never the locale's: keys are stored and must compare the same on
// every machine.
QString sortedAndJoined(QStringList parts, const QString &separator) {
    std::sort(parts.begin(), parts.end());
    return parts.join(separator);
}

} // namespace

QString DisplaySetKey::make(const QList<DisplayIdentity> &displays) {
    QStringList keys;
    keys.reserve(displays.size());
    for (const DisplayIdentity &display : displays)
        keys.append(display.key());
    return sortedAndJoined(keys, QStringLiteral("|"));
}

QString DisplaySetKey::readableName(const QList<DisplayIdentity> &displays) {
    if (displays.isEmpty())
        return QStringLiteral("No display");
    QStringList names;
    names.reserve(displays.size());
    for (const DisplayIdentity &display : displays)
        names.append(display.name);
    return sortedAndJoined(names, QStringLiteral(" + "));
}

} // namespace moorvane
