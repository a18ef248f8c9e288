#include "core/json/JsonObjectReader.h"

#include "core/json/LibraryCodec.h"

#include <QJsonArray>
#include <cmath>

namespace moorvane {

namespace {

QString quoted(const QString &text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Limits of qint64 as doubles: -2^63 is exact, 2^63 is the first value past the maximum.
constexpr double smallestInteger = -9223372036854775808.0;
constexpr double pastLargestInteger = 9223372036854775808.0;

} // namespace

JsonObjectReader::JsonObjectReader(const QJsonObject &object, const QString &path,
                                   QString *firstError)
    : m_object(object)
    , m_path(path)
    , m_firstError(firstError) {}

QString JsonObjectReader::string(QLatin1String key) {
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
    const std::optional<QJsonValue> value = requiredValue(key);
    if (!value)
        return 0;
    if (!value->isDouble()) {
        fail(key, QStringLiteral("expected a number"));
        return 0;
    }
    return value->toDouble();
}

std::optional<qint64> JsonObjectReader::optionalInteger(QLatin1String key) {
    const std::optional<QJsonValue> value = presentValue(key);
    if (!value)
        return std::nullopt;
    const double number = value->toDouble();
    if (!value->isDouble() || !std::isfinite(number) || std::trunc(number) != number ||
        number < smallestInteger || number >= pastLargestInteger) {
        fail(key, QStringLiteral("expected an integer"));
        return std::nullopt;
    }
    return value->toInteger();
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
    return *date;
}

JsonObjectReader JsonObjectReader::object(QLatin1String key) {
    return toObject(key, requiredValue(key))
        .value_or(JsonObjectReader(QJsonObject(), memberPath(key), m_firstError));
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
    if (!failed())
        *m_firstError = memberPath(key) + QStringLiteral(": ") + message;
}

bool JsonObjectReader::failed() const {
    return !m_firstError->isEmpty();
}

QString JsonObjectReader::memberPath(QLatin1String key) const {
    return m_path.isEmpty() ? QString(key) : m_path + QLatin1Char('.') + key;
}

std::optional<QJsonValue> JsonObjectReader::requiredValue(QLatin1String key) {
    if (!m_object.contains(key)) {
        fail(key, QStringLiteral("missing"));
        return std::nullopt;
    }
    return m_object.value(key);
}

std::optional<QJsonValue> JsonObjectReader::presentValue(QLatin1String key) const {
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

std::optional<QString> JsonObjectReader::toString(QLatin1String key,
                                                  const std::optional<QJsonValue> &value) {
    if (!value)
        return std::nullopt;
    if (!value->isString()) {
        fail(key, QStringLiteral("expected a string"));
        return std::nullopt;
    }
    return value->toString();
}

std::optional<bool> JsonObjectReader::toBoolean(QLatin1String key,
                                                const std::optional<QJsonValue> &value) {
    if (!value)
        return std::nullopt;
    if (!value->isBool()) {
        fail(key, QStringLiteral("expected true or false"));
        return std::nullopt;
    }
    return value->toBool();
}

std::optional<QUuid> JsonObjectReader::toUuid(QLatin1String key,
                                              const std::optional<QJsonValue> &value) {
    const std::optional<QString> text = toString(key, value);
    if (!text)
        return std::nullopt;
    const std::optional<QUuid> id = LibraryCodec::parseUuid(*text);
    if (!id)
        fail(key, quoted(*text) + QStringLiteral(" is not a UUID"));
    return id;
}

std::optional<JsonObjectReader> JsonObjectReader::toObject(QLatin1String key,
                                                           const std::optional<QJsonValue> &value) {
    if (!value)
        return std::nullopt;
    if (!value->isObject()) {
        fail(key, QStringLiteral("expected an object"));
        return std::nullopt;
    }
    return JsonObjectReader(value->toObject(), memberPath(key), m_firstError);
}

std::optional<QList<JsonObjectReader>>
JsonObjectReader::toObjects(QLatin1String key, const std::optional<QJsonValue> &value) {
    if (!value)
        return std::nullopt;
    if (!value->isArray()) {
        fail(key, QStringLiteral("expected an array"));
        return std::nullopt;
    }
    const QJsonArray array = value->toArray();
    QList<JsonObjectReader> readers;
    readers.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString elementPath = memberPath(key) + QStringLiteral("[%1]").arg(i);
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            if (!failed())
                *m_firstError = elementPath + QStringLiteral(": expected an object");
            return std::nullopt;
        }
        readers.append(JsonObjectReader(element.toObject(), elementPath, m_firstError));
    }
    return readers;
}

} // namespace moorvane
