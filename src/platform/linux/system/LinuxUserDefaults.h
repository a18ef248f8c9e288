#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>
#include <memory>

namespace moorvane {

// The application's settings in the user's configuration folder
// (Moorvane/Moorvane.ini under $XDG_CONFIG_HOME), written as each value is set. The file is
// opened on first use: most commands never read a setting.
class LinuxUserDefaults final : public platform::UserDefaults {
public:
    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;

private:
    QSettings &settings() const;

    mutable std::unique_ptr<QSettings> m_settings;
};

} // namespace moorvane
