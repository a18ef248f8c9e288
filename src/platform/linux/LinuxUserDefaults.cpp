#include "platform/linux/LinuxUserDefaults.h"

namespace moorvane {

LinuxUserDefaults::LinuxUserDefaults()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Moorvane"),
                 QStringLiteral("Moorvane")) {}

QVariant LinuxUserDefaults::value(const QString &key) const {
    return m_settings.value(key);
}

void LinuxUserDefaults::setValue(const QString &key, const QVariant &value) {
    m_settings.setValue(key, value);
    // Another process (the command line, a second window) reads the file, not our memory.
    m_settings.sync();
}

} // namespace moorvane
