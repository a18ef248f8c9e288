#pragma once

#include <QString>
#include <QVariant>

namespace moorvane::platform {

// The application's own settings: a few named values kept across launches.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    // An invalid QVariant when the key was never set.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;

    bool boolValue(const QString &key, bool whenAbsent) const {
        const QVariant stored = value(key);
        return stored.isValid() ? stored.toBool() : whenAbsent;
    }
};

} // namespace moorvane::platform
