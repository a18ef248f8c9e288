#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace moorvane::testing {

// Sets an environment variable (or, for none or a null value, unsets it) while it lives, and
// puts the old state back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        if (!value || value->isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, *value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ~ScopedEnvironment() {
        if (m_wasSet) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace moorvane::testing
