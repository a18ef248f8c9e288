#pragma once

#include "platform/DockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane::fakes {

// The Dock's preference domain held in memory. synchronize() changes nothing but is counted,
// so tests can tell that a read picked up the current state. Every call of the interface is
// logged in order ("synchronize", "set <key>", "flush"), so tests can tell what was written
// when.
class FakeDockPreferenceDomain final : public platform::DockPreferenceDomain {
public:
    FakeDockPreferenceDomain() = default;
    explicit FakeDockPreferenceDomain(const PlistValue &dictionary) { load(dictionary); }

    void synchronize() override {
        ++m_synchronizeCount;
        m_operations.append(QStringLiteral("synchronize"));
    }
    PlistValue value(const QString &key) const override {
        return m_values.node().member(key).copy();
    }
    PlistNode view(const QString &key) const override { return m_values.node().member(key); }
    void setValue(const QString &key, const PlistValue &value) override {
        m_operations.append(QStringLiteral("set ") + key);
        m_values.setMember(key, value);
    }
    QString readProblem() const override { return m_readProblem; }
    // As a preference file that is there but cannot be read.
    void failReads(const QString &problem) { m_readProblem = problem; }
    // Values in memory are all there is, so they are durable unless a test made flushing fail.
    bool flush(QString *errorText) override {
        ++m_flushCount;
        m_operations.append(QStringLiteral("flush"));
        if (m_flushError) {
            if (errorText != nullptr) {
                *errorText = *m_flushError;
            }
            return false;
        }
        m_flushedValues = m_values;
        return true;
    }

    // Helpers for arranging a test. set() stores a value like setValue() but is not logged.
    void set(const QString &key, const PlistValue &value) { m_values.setMember(key, value); }
    // Every later flush() fails with this sentence.
    void failFlushes(const QString &errorText) { m_flushError = errorText; }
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
    int flushCount() const { return m_flushCount; }
    // The values as of the last successful flush(); null before any.
    const PlistValue &flushedValues() const { return m_flushedValues; }
    const QStringList &operations() const { return m_operations; }

private:
    PlistValue m_values = PlistValue::dictionary();
    PlistValue m_flushedValues;
    QString m_readProblem;
    std::optional<QString> m_flushError;
    QStringList m_operations;
    int m_synchronizeCount = 0;
    int m_flushCount = 0;
};

} // namespace moorvane::fakes
