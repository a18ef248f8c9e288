#pragma once

#include <QDBusConnection>
#include <QString>

namespace moorvane {

// Makes sure one Moorvane application runs per session: the first to claim the automation
// bus's well-known name is the one; a later start asks it to show itself and ends. The bus
// decides atomically, so two starts at the same moment cannot both win. Without a session
// bus the library's lock still keeps a second store out.
class SingleInstance {
public:
    enum class Claim {
        // This process owns the name until it ends.
        claimed,
        // Another process owns it.
        runningElsewhere,
        // There is no session bus to claim it on.
        noBus,
    };

    explicit SingleInstance(const QDBusConnection &bus);

    Claim claim();
    // Asks the process that owns the name to present itself. False when it did not answer.
    bool askRunningInstanceToPresent();
    // Why the name could not be claimed, for the message at start-up.
    const QString &problem() const { return m_problem; }

private:
    QDBusConnection m_bus;
    QString m_problem;
};

} // namespace moorvane
