/*
 * Holds the last set key: reset stores it unconditionally, and isChange compares before storing.
 */
#include "core/displays/DisplaySetTracker.h"

namespace moorvane {

void DisplaySetTracker::reset(const QString &key) {
    m_lastKey = key;
}

bool DisplaySetTracker::isChange(const QString &key) {
    if (m_lastKey == key)
        return false;
    m_lastKey = key;
    return true;
}

} // namespace moorvane
