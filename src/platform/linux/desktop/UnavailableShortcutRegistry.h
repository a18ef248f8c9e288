#pragma once

#include "platform/ShortcutRegistry.h"
#include "platform/linux/desktop/ShortcutSettings.h"

namespace moorvane {

namespace platform {
class UserDefaults;
}

// The registry of a session that offers applications no global shortcuts: nothing ever
// fires and nothing can be recorded, but what was recorded in another session stays, and a
// reset still forgets it.
class UnavailableShortcutRegistry final : public platform::ShortcutRegistry {
public:
    UnavailableShortcutRegistry(platform::UserDefaults &defaults, const QString &reason);

    void define(const QString &) override {}
    void describe(const QString &, const QString &) override {}
    void setKeyUpAction(const QString &, const Action &) override {}
    void removeAction(const QString &) override {}
    void reset(const QString &name) override;
    QString keyCombination(const QString &name) const override;
    Recording recordKeyCombination(const QString &name, const QString &combination) override;
    QString unavailableReason() const override { return m_reason; }

private:
    ShortcutSettings m_settings;
    QString m_reason;
};

} // namespace moorvane
