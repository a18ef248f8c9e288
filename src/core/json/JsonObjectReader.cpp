/*
 * Reads members of a JSON object, converted to a CBOR map, and checks their types as it goes. All
 * readers made from one root share a single Outcome. It keeps only the first error, along with its
 * path such as "items[2].title". Its writtenForm flag is cleared as soon as anything read would be
 * written back differently, whether a number, a date zone, a lower-case UUID, a null, or a member
 * left unread or given a default. Child readers point at their parent to build their path, so a
 * parent must outlive its children.
 */
#include "core/json/JsonObjectReader.h"

#include "core/json/LibraryCodec.h"

#include <QCborArray>
#include <bit>
#include <cmath>

namespace moorvane {

namespace {

// Limits of qint64 as doubles: -2^63 is exact, 2^63 is the first value past the maximum.
constexpr double smallestInteger = -9223372036854775808.0;
constexpr double pastLargestInteger = 9223372036854775808.0;

bool isNumber(const QCborValue &value) {
    return value.isInteger() || value.isDouble();
}

// Qt keeps a JSON number as an integer or a double and writes it from that kind and value
// alone, so two numbers are written alike exactly when kind and value (to the bit) agree.
bool writtenAlike(const QCborValue &first, const QCborValue &second) {
    // An integer and a double never count as alike, even when equal in value, because they are
    // written differently.
    if (first.isInteger() || second.isInteger())
        return first.isInteger() && second.isInteger() && first.toInteger() == second.toInteger();
    // Comparing bits sets 0.0 apart from -0.0, which equality of doubles would treat as the same.
    return std::bit_cast<quint64>(first.toDouble()) == std::bit_cast<quint64>(second.toDouble());
}

bool hasLowerCase(const QString &text) {
    for (const QChar c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            return true;
    }
    return false;
}

} // namespace

JsonObjectReader::JsonObjectReader(const QJsonObject &object, Outcome *outcome)
    : m_object(QCborMap::fromJsonObject(object))
    , m_outcome(outcome) {}

JsonObjectReader::JsonObjectReader(const QCborMap &object, const JsonObjectReader *parent,
                                   QLatin1String key, qsizetype index, Outcome *outcome)
    : m_object(object)
    , m_parent(parent)
    , m_key(key)
    , m_index(index)
    , m_outcome(outcome) {}

QString JsonObjectReader::string(QLatin1String key) {
    // A missing or mistyped required member records the error and gives an empty string, so the
    // caller can carry on and look at failed() afterwards.
    return toString(key, requiredValue(key)).value_or(QString());
}

std::optional<QString> JsonObjectReader::optionalString(QLatin1String key) {
    return toString(key, presentValue(key));
}

bool JsonObjectReader::boolean(QLatin1String key) {
    return toBoolean(key, requiredValue(key)).value_or(false);
}

std::optional<bool> JsonObjectReader::optionalBoolean(QLatin1String key) {
    return toBoolean(key, presentValue(key));
}

double JsonObjectReader::number(QLatin1String key) {
    const QCborValue value = requiredValue(key);
    if (value.isUndefined())
        return 0;
    if (!isNumber(value)) {
        fail(key, QStringLiteral("expected a number"));
        return 0;
    }
    // Integers are also returned as doubles, but the check below compares the value read with the
    // double that writing the result would give.
    const double number = value.toDouble();
    noteWrittenNumber(value, QJsonValue(number));
    return number;
}

std::optional<qint64> JsonObjectReader::optionalInteger(QLatin1String key) {
    const QCborValue value = presentValue(key);
    if (value.isUndefined())
        return std::nullopt;
    const double number = value.toDouble();
    // Rejects fractions, infinities and anything outside qint64. For example, 1.5 fails trunc, and
    // 9.3e18 is at or past 2^63 and fails the range test.
    if (!isNumber(value) || !std::isfinite(number) || std::trunc(number) != number ||
        number < smallestInteger || number >= pastLargestInteger) {
        fail(key, QStringLiteral("expected an integer"));
        return std::nullopt;
    }
    // An integer value is taken directly, so that large integers do not lose precision by going
    // through a double.
    const qint64 integer = value.isInteger() ? value.toInteger() : static_cast<qint64>(number);
    noteWrittenNumber(value, QJsonValue(integer));
    return integer;
}

QUuid JsonObjectReader::uuid(QLatin1String key) {
    return toUuid(key, requiredValue(key)).value_or(QUuid());
}

std::optional<QUuid> JsonObjectReader::optionalUuid(QLatin1String key) {
    return toUuid(key, presentValue(key));
}

QDateTime JsonObjectReader::date(QLatin1String key) {
    const std::optional<QString> text = toString(key, requiredValue(key));
    if (!text)
        return {};
    const std::optional<QDateTime> date = LibraryCodec::parseDate(*text);
    if (!date) {
        fail(key, quoted(*text) + QStringLiteral(" is not a date"));
        return {};
    }
    // parseDate took exactly YYYY-MM-DDTHH:MM:SS and a zone, so the text is what formatDate()
    // writes exactly when the zone is "Z"; a date with an offset is written back in UTC.
    // (Comparing by zone also spares a read the cost of Qt's date formatting.)
    if (!text->endsWith(QLatin1Char('Z')))
        m_outcome->writtenForm = false;
    return *date;
}

JsonObjectReader JsonObjectReader::object(QLatin1String key) {
    // A missing object gives an empty child reader, so nested reads can go on. Their own "missing"
    // errors are dropped because only the first error is kept.
    return toObject(key, requiredValue(key))
        .value_or(JsonObjectReader(QCborMap(), this, key, -1, m_outcome));
}

std::optional<JsonObjectReader> JsonObjectReader::optionalObject(QLatin1String key) {
    return toObject(key, presentValue(key));
}

QList<JsonObjectReader> JsonObjectReader::objects(QLatin1String key) {
    return toObjects(key, requiredValue(key)).value_or(QList<JsonObjectReader>());
}

std::optional<QList<JsonObjectReader>> JsonObjectReader::optionalObjects(QLatin1String key) {
    return toObjects(key, presentValue(key));
}

void JsonObjectReader::fail(QLatin1String key, const QString &message) {
    // Only the first error is kept. Later errors, often caused by the first, do not replace it.
    if (!failed())
        m_outcome->firstError = memberPath(key) + QStringLiteral(": ") + message;
}

bool JsonObjectReader::failed() const {
    return !m_outcome->firstError.isEmpty();
}

void JsonObjectReader::noteUnreadMembers() {
    // A null member counts as found, but it reads as absent, so an object holding one is not kept
    // in written form.
    if (m_membersFound != m_object.size() || m_nullMembers > 0)
        m_outcome->writtenForm = false;
    // Records only the first object found to have members that were never read.
    if (m_membersFound != m_object.size() && !m_outcome->unknownMembersAt)
        m_outcome->unknownMembersAt = path();
}

void JsonObjectReader::noteDefaulted() {
    m_outcome->writtenForm = false;
}

QString JsonObjectReader::path() const {
    // The root has an empty path. A child read from key "items" at index 2 has the path
    // "items[2]".
    if (!m_parent)
        return {};
    QString path = m_parent->memberPath(m_key);
    if (m_index >= 0)
        path += QLatin1Char('[') + QString::number(m_index) + QLatin1Char(']');
    return path;
}

QString JsonObjectReader::memberPath(QLatin1String key) const {
    const QString base = path();
    return base.isEmpty() ? QString(key) : base + QLatin1Char('.') + key;
}

QCborValue JsonObjectReader::find(QLatin1String key) {
    // Once every member has been counted, the lookup is skipped and the result is undefined, as if
    // the member were absent.
    if (m_membersFound == m_object.size())
        return QCborValue();
    QCborValue value = m_object.value(key);
    if (!value.isUndefined()) {
        ++m_membersFound;
        if (value.isNull())
            ++m_nullMembers;
    }
    return value;
}

QCborValue JsonObjectReader::requiredValue(QLatin1String key) {
    QCborValue value = find(key);
    // A null member is present, so it is not "missing". A required read of it fails its type check
    // instead.
    if (value.isUndefined())
        fail(key, QStringLiteral("missing"));
    return value;
}

QCborValue JsonObjectReader::presentValue(QLatin1String key) {
    QCborValue value = find(key);
    // Null and absent are treated the same for optional reads.
    return value.isNull() ? QCborValue() : value;
}

std::optional<QString> JsonObjectReader::toString(QLatin1String key, const QCborValue &value) {
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString()) {
        fail(key, QStringLiteral("expected a string"));
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> JsonObjectReader::toBoolean(QLatin1String key, const QCborValue &value) {
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isBool()) {
        fail(key, QStringLiteral("expected true or false"));
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<QUuid> JsonObjectReader::toUuid(QLatin1String key, const QCborValue &value) {
    const std::optional<QString> text = toString(key, value);
    if (!text)
        return std::nullopt;
    const std::optional<QUuid> id = LibraryCodec::parseUuid(*text);
    if (!id) {
        fail(key, quoted(*text) + QStringLiteral(" is not a UUID"));
        return std::nullopt;
    }
    // The text read is 8-4-4-4-12 hexadecimal digits, the layout the writer uses with the same
    // digits in upper case, so it is written alike exactly when it has no lower-case digit.
    if (m_outcome->writtenForm && hasLowerCase(*text))
        m_outcome->writtenForm = false;
    return id;
}

std::optional<JsonObjectReader> JsonObjectReader::toObject(QLatin1String key,
                                                           const QCborValue &value) {
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isMap()) {
        fail(key, QStringLiteral("expected an object"));
        return std::nullopt;
    }
    return JsonObjectReader(value.toMap(), this, key, -1, m_outcome);
}

std::optional<QList<JsonObjectReader>> JsonObjectReader::toObjects(QLatin1String key,
                                                                   const QCborValue &value) {
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isArray()) {
        fail(key, QStringLiteral("expected an array"));
        return std::nullopt;
    }
    const QCborArray array = value.toArray();
    QList<JsonObjectReader> readers;
    readers.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QCborValue element = array.at(i);
        // A single element that is not an object fails the whole array. The error is written here
        // directly because its path needs the index, for example "tiles[3]: expected an object".
        if (!element.isMap()) {
            if (!failed()) {
                m_outcome->firstError = memberPath(key) + QLatin1Char('[') + QString::number(i) +
                                        QStringLiteral("]: expected an object");
            }
            return std::nullopt;
        }
        readers.append(JsonObjectReader(element.toMap(), this, key, i, m_outcome));
    }
    return readers;
}

void JsonObjectReader::noteWrittenNumber(const QCborValue &read, const QJsonValue &written) {
    // Once writtenForm is false it stays false, so the comparison is skipped from then on.
    if (m_outcome->writtenForm && !writtenAlike(read, QCborValue::fromJsonValue(written)))
        m_outcome->writtenForm = false;
}

} // namespace moorvane
