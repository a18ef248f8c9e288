#pragma once

#include "platform/DockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QFile>
#include <QString>
#include <optional>

namespace moorvane::fakes {

// The Dock's preference domain held in memory. synchronize() changes nothing but is counted,
// so tests can tell that a read picked up the current state; flush() can be told to fail.
class FakeDockPreferenceDomain final : public platform::DockPreferenceDomain {
public:
    FakeDockPreferenceDomain() = default;
    explicit FakeDockPreferenceDomain(const PlistValue &dictionary) { load(dictionary); }

    void synchronize() override { ++m_synchronizeCount; }
    PlistValue value(const QString &key) const override {
        return m_values.node().member(key).copy();
    }
    void setValue(const QString &key, const PlistValue &value) override {
        m_values.setMember(key, value);
    }
    bool flush(QString *errorText) override {
        ++m_flushCount;
        if (m_flushFailure) {
            if (errorText != nullptr) {
                *errorText = *m_flushFailure;
            }
            return false;
        }
        m_flushed = m_values;
        return true;
    }

    // Helpers for arranging a test. set() is setValue() under a shorter name.
    void set(const QString &key, const PlistValue &value) { setValue(key, value); }
    // Replaces every value with the members of a dictionary; false (and an empty domain) for
    // anything else.
    bool load(const PlistValue &dictionary) {
        const bool isDictionary = dictionary.type() == PlistNode::Type::dictionary;
        m_values = isDictionary ? dictionary : PlistValue::dictionary();
        return isDictionary;
    }
    // Replaces every value with those of a property-list file, binary or XML.
    bool loadFile(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            load(PlistValue());
            return false;
        }
        return load(PlistValue::fromBytes(file.readAll()));
    }
    void failFlush(const QString &message) { m_flushFailure = message; }
    void succeedFlush() { m_flushFailure.reset(); }

    // What a test looks at afterwards.
    const PlistValue &values() const { return m_values; }
    // The values as of the last successful flush(); null before the first.
    const PlistValue &flushedValues() const { return m_flushed; }
    int synchronizeCount() const { return m_synchronizeCount; }
    int flushCount() const { return m_flushCount; }

private:
    PlistValue m_values = PlistValue::dictionary();
    PlistValue m_flushed;
    std::optional<QString> m_flushFailure;
    int m_synchronizeCount = 0;
    int m_flushCount = 0;
};

} // namespace moorvane::fakes
