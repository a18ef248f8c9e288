#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

using plist_t = void *;

namespace moorvane {

class PlistValue;

// A read-only view of one node inside a property-list tree. It owns nothing: it stays valid
// only while the PlistValue that owns the tree is alive and unchanged. A null view stands for
// a missing value, so lookups can be chained without checks: tile.member("tile-data")
// .member("file-data").member("_CFURLString").toString().
class PlistNode {
public:
    enum class Type { none, boolean, integer, real, string, array, dictionary, date, data, uid };

    PlistNode() = default;
    explicit PlistNode(plist_t node)
        : m_node(node) {}

    Type type() const;
    bool isNull() const { return m_node == nullptr; }
    bool isDictionary() const { return type() == Type::dictionary; }
    bool isArray() const { return type() == Type::array; }

    // Typed reads: absent when the node is of another type.
    std::optional<QString> toString() const;
    std::optional<qint64> toInteger() const; // integers only, as stored (two's complement)
    std::optional<double> toReal() const;    // reals and integers, as a number taken as a real
    std::optional<bool> toBool() const;      // booleans and numbers (non-zero is true)
    std::optional<QByteArray> toData() const;
    std::optional<QDateTime> toDate() const; // to the millisecond

    // The moment property-list dates count from: 2001-01-01 00:00:00 UTC.
    static QDateTime referenceDate();

    // Containers: size() is 0 and at()/member() are null for any other type.
    qsizetype size() const;
    // libplist finds an element of a parsed array by walking the array from its start, so
    // at() costs the index; elements() walks once, for reading an array through.
    PlistNode at(qsizetype index) const;
    QList<PlistNode> elements() const; // arrays, in order; empty for any other type
    PlistNode member(const QString &key) const;
    QStringList keys() const; // dictionaries, in stored order

    PlistValue copy() const; // a deep, owning copy

    plist_t raw() const { return m_node; }

    // Deep structural equality: same types, same values, same keys in any order.
    friend bool operator==(const PlistNode &a, const PlistNode &b);

private:
    plist_t m_node = nullptr;
};

} // namespace moorvane
