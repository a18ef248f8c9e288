/*
 * Claims the automation bus's well-known name on the given session connection and reports whether
 * this process won it, another owns it, or there is no bus. When another owns it,
 * askRunningInstanceToPresent sends Present to that owner over the same connection. On failure the
 * bus's error text is kept in m_problem for problem().
 */
#include "app/SingleInstance.h"

#include "AutomationProxy.h"
#include "bus/AutomationBus.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace moorvane {

SingleInstance::SingleInstance(const QDBusConnection &bus)
    : m_bus(bus) {}

SingleInstance::Claim SingleInstance::claim() {
    if (!m_bus.isConnected() || !m_bus.interface()) {
        m_problem = m_bus.lastError().message();
        return Claim::noBus;
    }
    // Not queued: a second start must hear at once that the name is taken.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(AutomationBus::serviceName,
                                           QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        m_problem = reply.error().message();
        return Claim::noBus;
    }
    // Only ServiceRegistered means this process now owns the name; any other valid reply, such as
    // the name already being held, counts as runningElsewhere.
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        return Claim::claimed;
    }
    return Claim::runningElsewhere;
}

bool SingleInstance::askRunningInstanceToPresent() {
    AutomationProxy running(AutomationBus::serviceName, AutomationBus::objectPath, m_bus);
    QDBusPendingReply<> reply = running.Present();
    // Blocks until the owner answers or the call fails; any error, including there being no owner,
    // returns false.
    reply.waitForFinished();
    return !reply.isError();
}

} // namespace moorvane
