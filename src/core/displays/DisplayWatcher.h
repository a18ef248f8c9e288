#pragma once

#include "core/displays/DisplaySetTracker.h"
#include "core/model/DisplayRule.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace moorvane {

namespace platform {
class DisplaySource;
}

// Switches to the dock a display rule names when the set of connected displays changes to
// that rule's set. Lives as long as the process; used on the main thread only.
class DisplayWatcher {
public:
    using RulesProvider = std::function<QList<DisplayRule>()>;
    // False when the switch was refused because another dock is still being applied; any
    // other outcome is not the watcher's business (a dock that is gone simply changes
    // nothing, and the store reports its own failures).
    using SwitchAction = std::function<bool(const QUuid &profileID)>;

    // The source must outlive the watcher. The rules are asked for afresh at every change, so
    // rules saved since are honoured.
    DisplayWatcher(platform::DisplaySource &source, const RulesProvider &rules,
                   const SwitchAction &switchTo);
    ~DisplayWatcher();

    DisplayWatcher(const DisplayWatcher &) = delete;
    DisplayWatcher &operator=(const DisplayWatcher &) = delete;

    // Remembers the displays connected now and starts listening for changes. Never switches
    // by itself: opening the application keeps the dock the user has. Later calls do nothing.
    void start();
    // Switches to the rule for the displays connected now, even when they have not changed
    // since the last look: for a launch at login, where the desk decides the dock.
    void applyForCurrentDisplays();
    // Once the apply that refused a display change has ended: switches for that change, if
    // the displays are still the ones it brought.
    void retryRefusedChange();

    bool isStarted() const { return m_started; }
    const DisplaySetTracker &tracker() const { return m_tracker; }

private:
    QString currentKey() const;
    void handleChange();
    void apply(const QString &key);

    platform::DisplaySource &m_source;
    RulesProvider m_rules;
    SwitchAction m_switchTo;
    DisplaySetTracker m_tracker;
    // The set whose switch was refused as busy; the tracker has already taken it as current.
    std::optional<QString> m_refusedKey;
    bool m_started = false;
};

} // namespace moorvane
