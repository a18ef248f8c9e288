#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace moorvane {

// What a store operation that writes files gives back: its value, or the one sentence saying
// why it failed (the library is then as it was, or the Dock untouched). Every such operation
// returns one; the store also publishes the sentence as lastError() for the editor's error
// bar, except import and export, whose callers show it themselves.
template <typename T = void> class StoreResult {
public:
    static StoreResult success(T value) { return StoreResult(std::move(value), {}); }
    static StoreResult failure(const QString &message) {
        return StoreResult(std::nullopt, message);
    }

    bool ok() const { return m_value.has_value(); }
    // Only for a result that is ok().
    const T &value() const { return *m_value; }
    // Empty for a result that is ok().
    const QString &error() const { return m_error; }

private:
    StoreResult(std::optional<T> value, const QString &error)
        : m_value(std::move(value))
        , m_error(error) {}

    std::optional<T> m_value;
    QString m_error;
};

template <> class StoreResult<void> {
public:
    static StoreResult success() { return StoreResult(true, {}); }
    static StoreResult failure(const QString &message) { return StoreResult(false, message); }

    bool ok() const { return m_ok; }
    const QString &error() const { return m_error; }

private:
    StoreResult(bool ok, const QString &error)
        : m_ok(ok)
        , m_error(error) {}

    bool m_ok;
    QString m_error;
};

} // namespace moorvane
