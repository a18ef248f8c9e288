#pragma once

#include "core/automation/DockEntity.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace moorvane {

// The command line's side of the automation bus: calls the running application and says
// whether it answered at all, so that a command can do the work itself when it did not.
//
// The implementation lives in a plugin loaded only when an application runs, so that a
// command run without one never loads the D-Bus libraries.
class AutomationClient {
public:
    struct Reply {
        enum class Kind {
            // The application answered with values.
            answered,
            // The application answered with an error: errorName and message say which.
            refused,
            // No application answered: there is no session bus, nobody owns the name, or the
            // call timed out.
            unreachable,
        };

        Kind kind = Kind::unreachable;
        QVariantList values;
        QString errorName;
        QString message;

        bool answered() const { return kind == Kind::answered; }
        bool reached() const { return kind != Kind::unreachable; }
        QString text(qsizetype index) const {
            return index < values.size() ? values.at(index).toString() : QString();
        }
    };

    // The plugin's entry point, a C function so that it can be found by name.
    using Factory = AutomationClient *(*)();
    static constexpr const char *factoryName = "moorvane_create_automation_client";
    static constexpr const char *pluginName = "moorvane-automation-client";

    virtual ~AutomationClient() = default;

    // The client in the plugin installed beside this program; none, with the reason, when it
    // cannot be loaded.
    static std::unique_ptr<AutomationClient> load(QString *errorText = nullptr);

    virtual Reply useDock(const QString &id) = 0;
    virtual Reply nextDock() = 0;
    virtual Reply currentDock() = 0;
    virtual Reply focusChanged(const QString &id) = 0;
    virtual Reply status() = 0;
    virtual Reply list() = 0;
    virtual Reply present() = 0;
    virtual Reply quit() = 0;
    // All docks, in library order; none when unreachable.
    virtual std::optional<QList<DockEntity>> docks() = 0;
};

} // namespace moorvane
