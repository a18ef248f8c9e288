#pragma once

#include "core/automation/DockEntity.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace moorvane {

// The command line's side of the automation bus: calls the running application and says
// whether it answered at all, so that a command can do the work itself when it did not.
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
        QString text(qsizetype index) const;
    };

    AutomationClient();
    ~AutomationClient();
    AutomationClient(const AutomationClient &) = delete;
    AutomationClient &operator=(const AutomationClient &) = delete;

    Reply useDock(const QString &id);
    Reply nextDock();
    Reply currentDock();
    Reply focusChanged(const QString &id);
    Reply status();
    Reply list();
    Reply present();
    Reply quit();
    // All docks, in library order; none when unreachable.
    std::optional<QList<DockEntity>> docks();

private:
    Reply call(const QString &method, const QVariantList &arguments, int timeoutMilliseconds);

    // QtDBus needs an application object; a one-shot command has none of its own.
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace moorvane
