/*
 * Answers value() with whatever setValue() last stored under the key, from a hash that lives only
 * as long as the fake; a key never set gives an invalid QVariant.
 */
#pragma once

#include "platform/UserDefaults.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace moorvane::fakes {

// Settings held in memory for one test.
class FakeUserDefaults final : public platform::UserDefaults {
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override {
        m_values.insert(key, value);
    }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace moorvane::fakes
