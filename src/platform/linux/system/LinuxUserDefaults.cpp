#include "platform/linux/system/LinuxUserDefaults.h"

namespace moorvane {

QSettings &LinuxUserDefaults::settings() const {
    if (!m_settings) {
        m_settings =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Moorvane"), QStringLiteral("Moorvane"));
    }
    return *m_settings;
}

QVariant LinuxUserDefaults::value(const QString &key) const {
    return settings().value(key);
}

void LinuxUserDefaults::setValue(const QString &key, const QVariant &value) {
    settings().setValue(key, value);
    // Another process (the command line, a second window) reads the file, not our memory.
    settings().sync();
}

} // namespace moorvane
