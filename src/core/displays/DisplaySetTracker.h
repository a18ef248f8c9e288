#pragma once

#include <QString>
#include <optional>

namespace moorvane {

// Remembers the display set last seen, so that notices which leave the set as it was (a new
// resolution, a new arrangement) are told apart from real changes.
class DisplaySetTracker {
public:
    void reset(const QString &key);
    // True, and remembers the key, when it differs from the last one seen or when none has
    // been seen yet.
    bool isChange(const QString &key);
    const std::optional<QString> &lastKey() const { return m_lastKey; }

private:
    std::optional<QString> m_lastKey;
};

} // namespace moorvane
