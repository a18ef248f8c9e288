/*
 * Compares an automation call's id list and name with the class limits, returning the refusal
 * sentence only when a limit is exceeded.
 */
#include "bus/AutomationArgumentLimits.h"

namespace moorvane {

std::optional<QString> AutomationArgumentLimits::idsRefusal(const QStringList &ids) {
    // Exactly 100,000 ids pass, and 100,001 are refused.
    if (ids.size() <= maximumIdCount) {
        return std::nullopt;
    }
    return QStringLiteral("Moorvane did not look up these docks: a call may name at most %L1.")
        .arg(maximumIdCount);
}

std::optional<QString> AutomationArgumentLimits::nameRefusal(const QString &name) {
    // The length is QString::size, counted in UTF-16 code units.
    if (name.size() <= maximumNameLength) {
        return std::nullopt;
    }
    return QStringLiteral("Moorvane did not take this name: it may be at most %L1 characters "
                          "long.")
        .arg(maximumNameLength);
}

} // namespace moorvane
