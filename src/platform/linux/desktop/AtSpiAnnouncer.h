#pragma once

#include "platform/AccessibilityAnnouncer.h"

#include <QDBusConnection>
#include <optional>

namespace moorvane {

// Announcements through AT-SPI, the accessibility bus screen readers such as Orca listen on:
// the "Announcement" event of the application's root object, polite (it waits for what the
// reader is saying). Qt's own accessibility bridge owns the connection to that bus and opens
// it only while an assistive technology is active; without one nothing is sent.
class AtSpiAnnouncer final : public platform::AccessibilityAnnouncer {
public:
    AtSpiAnnouncer() = default;
    // Sends on this connection instead of the bridge's.
    explicit AtSpiAnnouncer(const QDBusConnection &bus);

    void announce(const QString &text) override;

private:
    std::optional<QDBusConnection> m_bus;
};

} // namespace moorvane
