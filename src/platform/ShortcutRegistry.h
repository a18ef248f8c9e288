#pragma once

#include <QString>
#include <functional>

namespace moorvane::platform {

// The system's registry of global keyboard shortcuts: it keeps the key combination the user
// recorded for each name (across launches), registers it with the system so that it works
// whichever application is in front, and lets the settings window's recorders bind to the
// same names. Moorvane only names the shortcuts and attaches what they do. Main thread only.
class ShortcutRegistry {
public:
    using Action = std::function<void()>;

    virtual ~ShortcutRegistry() = default;

    // Makes the name known, with no default combination, so a recorder can bind to it at
    // once. Defining a name again changes nothing, and keeps any combination recorded for it.
    virtual void define(const QString &name) = 0;
    // The action runs on the main thread each time the combination recorded for the name is
    // released, in any application, whatever combination is recorded at that moment: one
    // recorded or changed after the action was attached counts too. A name without a
    // recorded combination never fires. A new action replaces the one before.
    virtual void setKeyUpAction(const QString &name, const Action &action) = 0;
    // The name fires nothing from now on; its recorded combination stays.
    virtual void removeAction(const QString &name) = 0;
    // Forgets the combination recorded for the name, for good: the user must record one again.
    virtual void reset(const QString &name) = 0;
};

} // namespace moorvane::platform
