#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>

namespace moorvane {

// The application's settings in the user's configuration folder
// (Moorvane/Moorvane.ini under $XDG_CONFIG_HOME), written as each value is set.
class LinuxUserDefaults final : public platform::UserDefaults {
public:
    LinuxUserDefaults();

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;

private:
    QSettings m_settings;
};

} // namespace moorvane
