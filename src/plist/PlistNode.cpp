/*
 * Reads values out of the libplist node a PlistNode points to. type() maps libplist's node types
 * onto the class's own, and every accessor checks it first, giving none, zero or an empty list for
 * a null node or a wrong type. Strings and data are copied into Qt types, guarded against
 * oversized lengths and against NUL bytes inside strings. Arrays and dictionaries are walked with
 * libplist's iterators, which the helpers free. copy hands a deep copy to PlistValue, and
 * operator== compares two trees by content.
 */
#include "plist/PlistNode.h"

#include "plist/PlistValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace moorvane {

namespace {

// Keys handed out by libplist's dictionary iterator belong to the caller.
struct FreeDeleter {
    // At the dictionary's end the key comes back null, and freeing null does nothing.
    void operator()(char *text) const { std::free(text); }
};
using OwnedText = std::unique_ptr<char, FreeDeleter>;

// Visits each member of a dictionary in stored order; the visitor returns false to stop.
template <typename Visitor> void forEachMember(plist_t dictionary, Visitor visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    // No iterator means nothing is visited.
    if (iterator == nullptr) {
        return;
    }
    for (;;) {
        char *rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(dictionary, iterator, &rawKey, &item);
        // The key is wrapped before the checks, so it is freed on every path, including when the
        // visitor stops early.
        const OwnedText key(rawKey);
        if (item == nullptr || !visit(key.get(), item)) {
            break;
        }
    }
    // Runs whether the walk reached the end or the visitor stopped it.
    std::free(iterator);
}

QByteArray bytesOf(const char *pointer, uint64_t length) {
    // A length too large for a QByteArray gives an empty result instead of being cut short by the
    // cast.
    if (pointer == nullptr ||
        length > static_cast<uint64_t>(std::numeric_limits<qsizetype>::max())) {
        return {};
    }
    return QByteArray(pointer, static_cast<qsizetype>(length));
}

// libplist keeps strings as C strings, yet its XML reader records the length of the text as
// written even when a NUL byte in it ends the copy it keeps: the string is what comes before
// the first NUL, and reading to the recorded length would run past the copy.
QByteArray textOf(const char *pointer, uint64_t length) {
    if (pointer == nullptr) {
        return {};
    }
    // For example, a recorded length of 5 for "ab\0cd" gives "ab".
    return bytesOf(pointer, ::strnlen(pointer, static_cast<std::size_t>(length)));
}

// The caller has already checked that both nodes have this type; any type not listed here compares
// unequal.
bool sameScalar(plist_t a, plist_t b, plist_type type) {
    switch (type) {
    case PLIST_BOOLEAN: {
        uint8_t left = 0;
        uint8_t right = 0;
        plist_get_bool_val(a, &left);
        plist_get_bool_val(b, &right);
        // Any non-zero stored byte counts as true, so stored values 1 and 2 compare equal.
        return (left != 0) == (right != 0);
    }
    case PLIST_UINT: {
        uint64_t left = 0;
        uint64_t right = 0;
        plist_get_uint_val(a, &left);
        plist_get_uint_val(b, &right);
        return left == right;
    }
    case PLIST_UID: {
        uint64_t left = 0;
        uint64_t right = 0;
        plist_get_uid_val(a, &left);
        plist_get_uid_val(b, &right);
        return left == right;
    }
    case PLIST_REAL: {
        double left = 0;
        double right = 0;
        plist_get_real_val(a, &left);
        plist_get_real_val(b, &right);
        // NaN is never equal to itself under ==, so two NaNs are treated as equal here, which
        // keeps a tree equal to its own copy.
        return left == right || (std::isnan(left) && std::isnan(right));
    }
    case PLIST_DATE:
        // The public getter rounds to microseconds; libplist's own comparison looks at the
        // stored time exactly.
        return plist_compare_node_value(a, b) != 0;
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t leftLength = 0;
        uint64_t rightLength = 0;
        const char *left = plist_get_string_ptr(a, &leftLength);
        const char *right = plist_get_string_ptr(b, &rightLength);
        // Both strings are compared only up to their first NUL, as toString reads them.
        return textOf(left, leftLength) == textOf(right, rightLength);
    }
    case PLIST_DATA: {
        uint64_t leftLength = 0;
        uint64_t rightLength = 0;
        const char *left = plist_get_data_ptr(a, &leftLength);
        const char *right = plist_get_data_ptr(b, &rightLength);
        return bytesOf(left, leftLength) == bytesOf(right, rightLength);
    }
    default:
        return false;
    }
}

// The elements of an array in order, found in one walk.
QList<plist_t> arrayItems(plist_t array) {
    QList<plist_t> items;
    // Reserving the size up front means the appends never reallocate.
    items.reserve(static_cast<qsizetype>(plist_array_get_size(array)));
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(array, &iterator);
    if (iterator == nullptr) {
        return items;
    }
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(array, iterator, &item);
        if (item == nullptr) {
            break;
        }
        items.append(item);
    }
    std::free(iterator);
    return items;
}

bool deepEqual(plist_t a, plist_t b) {
    // Two nulls are equal; a null and a real node are not.
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    const plist_type type = plist_get_node_type(a);
    // The types must match before anything else, so integer 1 and real 1.0 differ, even though
    // toReal reads both as 1.0.
    if (type != plist_get_node_type(b)) {
        return false;
    }
    if (type == PLIST_ARRAY) {
        const uint32_t count = plist_array_get_size(a);
        // Comparing sizes first means arrays of different lengths cost no walk.
        if (count != plist_array_get_size(b)) {
            return false;
        }
        const QList<plist_t> left = arrayItems(a);
        const QList<plist_t> right = arrayItems(b);
        return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(), deepEqual);
    }
    if (type == PLIST_DICT) {
        // Equal sizes, plus every key of a being found in b with an equal value, means the key
        // sets match; a key missing from b yields a null item, which compares unequal.
        if (plist_dict_get_size(a) != plist_dict_get_size(b)) {
            return false;
        }
        bool equal = true;
        forEachMember(a, [&](const char *key, plist_t item) {
            equal = key != nullptr && deepEqual(item, plist_dict_get_item(b, key));
            // Returning false ends the walk at the first mismatch.
            return equal;
        });
        return equal;
    }
    return sameScalar(a, b, type);
}

} // namespace

PlistNode::Type PlistNode::type() const {
    if (m_node == nullptr) {
        return Type::none;
    }
    switch (plist_get_node_type(m_node)) {
    case PLIST_BOOLEAN:
        return Type::boolean;
    case PLIST_UINT:
        return Type::integer;
    case PLIST_REAL:
        return Type::real;
    case PLIST_STRING:
        return Type::string;
    case PLIST_ARRAY:
        return Type::array;
    case PLIST_DICT:
        return Type::dictionary;
    case PLIST_DATE:
        return Type::date;
    case PLIST_DATA:
        return Type::data;
    case PLIST_UID:
        return Type::uid;
    // Types not listed above, such as dictionary keys, read as none, so every accessor treats them
    // as absent.
    default:
        return Type::none;
    }
}

std::optional<QString> PlistNode::toString() const {
    if (type() != Type::string) {
        return std::nullopt;
    }
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(m_node, &length);
    // Invalid UTF-8 turns into replacement characters rather than failing.
    return QString::fromUtf8(textOf(text, length));
}

std::optional<qint64> PlistNode::toInteger() const {
    if (type() != Type::integer) {
        return std::nullopt;
    }
    uint64_t value = 0;
    plist_get_uint_val(m_node, &value);
    // Property lists have one integer type; negative numbers are stored in two's complement.
    return static_cast<qint64>(value);
}

std::optional<double> PlistNode::toReal() const {
    switch (type()) {
    case Type::real: {
        double value = 0;
        plist_get_real_val(m_node, &value);
        return value;
    }
    case Type::integer:
        // Integers beyond 2^53 lose precision as a double.
        return static_cast<double>(*toInteger());
    default:
        return std::nullopt;
    }
}

std::optional<bool> PlistNode::toBool() const {
    switch (type()) {
    case Type::boolean: {
        uint8_t value = 0;
        plist_get_bool_val(m_node, &value);
        return value != 0;
    }
    case Type::integer:
        // Zero is false and anything else is true, including a NaN real, since NaN differs from
        // 0.0.
        return *toInteger() != 0;
    case Type::real:
        return *toReal() != 0.0;
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> PlistNode::toData() const {
    if (type() != Type::data) {
        return std::nullopt;
    }
    uint64_t length = 0;
    const char *bytes = plist_get_data_ptr(m_node, &length);
    return bytesOf(bytes, length);
}

std::optional<QDateTime> PlistNode::toDate() const {
    if (type() != Type::date) {
        return std::nullopt;
    }
    int32_t seconds = 0;
    int32_t microseconds = 0;
    // The seconds count from referenceDate.
    plist_get_date_val(m_node, &seconds, &microseconds);
    // libplist gives the fraction as a magnitude, with the sign carried by the seconds, and
    // cuts it to whole microseconds; rounding to the millisecond undoes the cut.
    const qint64 fraction = std::abs(static_cast<qint64>(microseconds));
    // For example, seconds -1 with microseconds 500000 gives -1500000 microseconds in total.
    const qint64 total =
        static_cast<qint64>(seconds) * 1'000'000 + (seconds < 0 ? -fraction : fraction);
    // Adding 0.5 before floor rounds halves toward the later time: 1234999 microseconds gives
    // floor(1234.999 + 0.5) = 1235 milliseconds, and -1500000 gives -1500.
    const qint64 milliseconds =
        static_cast<qint64>(std::floor(static_cast<double>(total) / 1000.0 + 0.5));
    return referenceDate().addMSecs(milliseconds);
}

QDateTime PlistNode::referenceDate() {
    // Property list dates count from midnight, 1 January 2001, UTC.
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

qsizetype PlistNode::size() const {
    switch (type()) {
    case Type::array:
        return static_cast<qsizetype>(plist_array_get_size(m_node));
    case Type::dictionary:
        return static_cast<qsizetype>(plist_dict_get_size(m_node));
    default:
        return 0;
    }
}

PlistNode PlistNode::at(qsizetype index) const {
    // size() is 0 for anything but a container, and the type check keeps a dictionary's size from
    // admitting an index into a non-array.
    if (index < 0 || index >= size() || type() != Type::array) {
        return {};
    }
    // The index is below a size that came from a uint32, so the cast cannot overflow.
    return PlistNode(plist_array_get_item(m_node, static_cast<uint32_t>(index)));
}

QList<PlistNode> PlistNode::elements() const {
    QList<PlistNode> result;
    if (type() != Type::array) {
        return result;
    }
    const QList<plist_t> items = arrayItems(m_node);
    result.reserve(items.size());
    for (plist_t item : items) {
        result.append(PlistNode(item));
    }
    return result;
}

PlistNode PlistNode::member(const QString &key) const {
    if (type() != Type::dictionary) {
        return {};
    }
    // The key is matched as UTF-8; a missing key gives a null node, which reads as type none.
    return PlistNode(plist_dict_get_item(m_node, key.toUtf8().constData()));
}

QStringList PlistNode::keys() const {
    QStringList result;
    if (type() != Type::dictionary) {
        return result;
    }
    // Keys are listed in the dictionary's stored order.
    forEachMember(m_node, [&](const char *key, plist_t) {
        result.append(QString::fromUtf8(key));
        return true;
    });
    return result;
}

PlistValue PlistNode::copy() const {
    if (m_node == nullptr) {
        return {};
    }
    // A null node copies to an empty PlistValue; otherwise plist_copy's deep copy is handed to the
    // PlistValue.
    return PlistValue(plist_copy(m_node));
}

bool operator==(const PlistNode &a, const PlistNode &b) {
    // Compares content, not identity: two separate nodes holding equal trees are equal, and so are
    // two null nodes.
    return deepEqual(a.m_node, b.m_node);
}

} // namespace moorvane
