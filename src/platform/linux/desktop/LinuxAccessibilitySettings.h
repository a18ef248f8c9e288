#pragma once

#include "platform/AccessibilitySettings.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusMessage;
class QDBusVariant;

namespace moorvane {

// The desktop's animation preference as the settings portal publishes it, under the GNOME key
// "enable-animations". The first question asks the portal (a fifth of a second at most); the
// answer is kept and follows the portal's change signal, and a portal too slow to answer is
// asked again next time.
// Without a bus or a portal, motion is allowed. MOORVANE_REDUCE_MOTION=1 turns motion off
// whatever the desktop says, for demonstrations and tests.
class LinuxAccessibilitySettings final : public QObject, public platform::AccessibilitySettings {
    Q_OBJECT

public:
    explicit LinuxAccessibilitySettings(QObject *parent = nullptr);
    explicit LinuxAccessibilitySettings(const QDBusConnection &bus, QObject *parent = nullptr);

    bool reduceMotion() const override;

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    QDBusMessage readFromPortal(const QString &method) const;

    QDBusConnection m_bus;
    // Absent until the portal has answered, or when it never will.
    mutable std::optional<bool> m_reduceMotion;
};

} // namespace moorvane
