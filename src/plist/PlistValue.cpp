#include "plist/PlistValue.h"

#include "plist/PlistNesting.h"

#include <limits>
#include <plist/plist.h>
#include <utility>

namespace moorvane {

namespace {

// Exported property lists are handed back by libplist in buffers the caller must release
// through the matching free function.
template <typename Export, typename Release>
QByteArray exported(plist_t node, Export exportTo, Release release) {
    if (node == nullptr) {
        return {};
    }
    char *buffer = nullptr;
    uint32_t length = 0;
    exportTo(node, &buffer, &length);
    if (buffer == nullptr) {
        return {};
    }
    QByteArray bytes(buffer, static_cast<qsizetype>(length));
    release(buffer);
    return bytes;
}

} // namespace

PlistValue::PlistValue(plist_t adopted)
    : m_node(adopted) {}

PlistValue::PlistValue(const PlistValue &other)
    : m_node(other.m_node == nullptr ? nullptr : plist_copy(other.m_node)) {}

PlistValue::PlistValue(PlistValue &&other) noexcept
    : m_node(std::exchange(other.m_node, nullptr)) {}

PlistValue &PlistValue::operator=(const PlistValue &other) {
    if (this != &other) {
        PlistValue copy(other);
        std::swap(m_node, copy.m_node);
    }
    return *this;
}

PlistValue &PlistValue::operator=(PlistValue &&other) noexcept {
    if (this != &other) {
        PlistValue taken(std::move(other));
        std::swap(m_node, taken.m_node);
    }
    return *this;
}

PlistValue::~PlistValue() {
    if (m_node != nullptr) {
        plist_free(m_node);
    }
}

PlistValue PlistValue::fromBytes(const QByteArray &bytes, bool *refused) {
    // libplist measures its input in 32 bits; anything longer cannot be a preference file.
    if (bytes.isEmpty() ||
        static_cast<quint64>(bytes.size()) > std::numeric_limits<uint32_t>::max()) {
        return {};
    }
    const bool tooLarge = !PlistNesting::withinLimits(bytes);
    if (refused != nullptr) {
        *refused = tooLarge;
    }
    if (tooLarge) {
        return {};
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    return PlistValue(root);
}

QByteArray PlistValue::toBinary() const {
    return exported(m_node, plist_to_bin, plist_to_bin_free);
}

QByteArray PlistValue::toXml() const {
    return exported(m_node, plist_to_xml, plist_to_xml_free);
}

PlistValue PlistValue::string(const QString &value) {
    return PlistValue(plist_new_string(value.toUtf8().constData()));
}

PlistValue PlistValue::integer(qint64 value) {
    // The format's one integer type is unsigned in libplist; negative numbers go in as their
    // two's complement, which is also how the Dock's files store them.
    return PlistValue(plist_new_uint(static_cast<uint64_t>(value)));
}

PlistValue PlistValue::real(double value) {
    return PlistValue(plist_new_real(value));
}

PlistValue PlistValue::boolean(bool value) {
    return PlistValue(plist_new_bool(value ? 1 : 0));
}

PlistValue PlistValue::data(const QByteArray &bytes) {
    return PlistValue(plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size())));
}

PlistValue PlistValue::date(const QDateTime &moment) {
    if (!moment.isValid()) {
        return {};
    }
    const qint64 milliseconds = PlistNode::referenceDate().msecsTo(moment);
    // Whole seconds rounded down, so the fraction is never negative.
    qint64 seconds = milliseconds / 1000;
    qint64 remainder = milliseconds % 1000;
    if (remainder < 0) {
        seconds -= 1;
        remainder += 1000;
    }
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max()) {
        return {};
    }
    return PlistValue(
        plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>(remainder * 1000)));
}

PlistValue PlistValue::array(const QList<PlistValue> &items) {
    PlistValue result(plist_new_array());
    for (const PlistValue &item : items) {
        result.append(item);
    }
    return result;
}

PlistValue PlistValue::dictionary() {
    return PlistValue(plist_new_dict());
}

void PlistValue::setMember(const QString &key, const PlistValue &value) {
    if (type() != PlistNode::Type::dictionary) {
        return;
    }
    if (value.isNull()) {
        removeMember(key);
        return;
    }
    // libplist replaces an existing member in place, so the key keeps its position.
    plist_dict_set_item(m_node, key.toUtf8().constData(), plist_copy(value.m_node));
}

void PlistValue::removeMember(const QString &key) {
    if (type() != PlistNode::Type::dictionary) {
        return;
    }
    const QByteArray utf8 = key.toUtf8();
    // libplist asserts when the key is missing.
    if (plist_dict_get_item(m_node, utf8.constData()) != nullptr) {
        plist_dict_remove_item(m_node, utf8.constData());
    }
}

void PlistValue::append(const PlistValue &value) {
    if (type() != PlistNode::Type::array || value.isNull()) {
        return;
    }
    plist_array_append_item(m_node, plist_copy(value.m_node));
}

} // namespace moorvane
