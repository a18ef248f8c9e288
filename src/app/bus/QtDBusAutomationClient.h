#pragma once

#include "app/AutomationClient.h"

#include <QCoreApplication>
#include <memory>

namespace moorvane {

// The automation client over QtDBus, in the plugin the command line loads when an
// application runs.
class QtDBusAutomationClient final : public AutomationClient {
public:
    QtDBusAutomationClient();
    ~QtDBusAutomationClient() override;
    QtDBusAutomationClient(const QtDBusAutomationClient &) = delete;
    QtDBusAutomationClient &operator=(const QtDBusAutomationClient &) = delete;

    Reply useDock(const QString &id) override;
    Reply nextDock() override;
    Reply currentDock() override;
    Reply focusChanged(const QString &id) override;
    Reply status() override;
    Reply list() override;
    Reply present() override;
    Reply quit() override;
    std::optional<QList<DockEntity>> docks() override;

private:
    Reply call(const QString &method, const QVariantList &arguments, int timeoutMilliseconds);

    // QtDBus needs an application object; a one-shot command has none of its own.
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace moorvane
