#include "platform/linux/desktop/AtSpiAnnouncer.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace moorvane {

namespace {

const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString objectEvents = QStringLiteral("org.a11y.atspi.Event.Object");
// The name Qt's bridge gives its connection to the accessibility bus.
const QString bridgeConnection = QStringLiteral("a11y");
// AT-SPI's politeness levels: none, polite, assertive.
constexpr int polite = 1;

} // namespace

AtSpiAnnouncer::AtSpiAnnouncer(const QDBusConnection &bus)
    : m_bus(bus) {}

void AtSpiAnnouncer::announce(const QString &text) {
    if (text.isEmpty()) {
        return;
    }
    // The bridge connects a while after start-up, and again when a screen reader starts: look
    // it up each time.
    const QDBusConnection bus = m_bus.value_or(QDBusConnection(bridgeConnection));
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage event =
        QDBusMessage::createSignal(rootPath, objectEvents, QStringLiteral("Announcement"));
    // Every AT-SPI event has the same five arguments: a detail string, two integers, the
    // event's data and a dictionary of properties.
    event << QString() << polite << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    bus.send(event);
}

} // namespace moorvane
