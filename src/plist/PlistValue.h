#pragma once

#include "plist/PlistNode.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace moorvane {

// An owning property-list tree: the one place that frees libplist nodes. Copies are deep, so
// a value read from the Dock's preferences can be kept, compared and written back unchanged
// (integers stay integers, reals stay reals, data and dates survive byte for byte).
class PlistValue {
public:
    PlistValue() = default; // null: no value
    explicit PlistValue(plist_t adopted);
    PlistValue(const PlistValue &other);
    PlistValue(PlistValue &&other) noexcept;
    PlistValue &operator=(const PlistValue &other);
    PlistValue &operator=(PlistValue &&other) noexcept;
    ~PlistValue();

    // Reads a binary or XML property list; null when the bytes are neither, or when they are
    // beyond PlistNesting's limits (then refused, when given, is set).
    static PlistValue fromBytes(const QByteArray &bytes, bool *refused = nullptr);
    QByteArray toBinary() const; // empty for a null value
    QByteArray toXml() const;    // empty for a null value

    static PlistValue string(const QString &value);
    static PlistValue integer(qint64 value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue data(const QByteArray &bytes);
    // Null for an invalid moment or one a property-list date cannot hold (libplist keeps
    // whole seconds in 32 bits: 1933 to 2069).
    static PlistValue date(const QDateTime &moment);
    static PlistValue array(const QList<PlistValue> &items = {});
    static PlistValue dictionary();

    PlistNode node() const { return PlistNode(m_node); }
    bool isNull() const { return m_node == nullptr; }
    PlistNode::Type type() const { return node().type(); }

    // Dictionaries: inserts or replaces the member, keeping the position of an existing key;
    // a null value removes the member. Other types are left alone.
    void setMember(const QString &key, const PlistValue &value);
    void removeMember(const QString &key);
    // Arrays: appends a deep copy (nothing for a null value).
    void append(const PlistValue &value);

    friend bool operator==(const PlistValue &a, const PlistValue &b) {
        return a.node() == b.node();
    }

private:
    plist_t m_node = nullptr;
};

} // namespace moorvane
