#pragma once

#include "platform/DockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QFile>
#include <QString>

namespace moorvane::fakes {

// The Dock's preference domain held in memory. synchronize() changes nothing but is counted,
// so tests can tell that a read picked up the current state.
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
    // Values in memory are all there is, so they are always durable.
    bool flush(QString * /*errorText*/) override { return true; }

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

    // What a test looks at afterwards.
    const PlistValue &values() const { return m_values; }
    int synchronizeCount() const { return m_synchronizeCount; }

private:
    PlistValue m_values = PlistValue::dictionary();
    int m_synchronizeCount = 0;
};

} // namespace moorvane::fakes
