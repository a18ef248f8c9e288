#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// Reads the members of one JSON object, naming each member by its path from the document
// root ("profiles[0].items[2].sort"). Readers of nested objects share one error text: the
// first failure is kept there and later ones are dropped, so a decoder can read everything
// and look at the outcome once.
//
// A member that is missing or null reads as absent; a required one that is missing, or any
// member of the wrong type, is a failure. Reads after a failure return empty values.
class JsonObjectReader {
public:
    JsonObjectReader(const QJsonObject &object, const QString &path, QString *firstError);

    QString string(QLatin1String key);
    std::optional<QString> optionalString(QLatin1String key);
    bool boolean(QLatin1String key);
    std::optional<bool> optionalBoolean(QLatin1String key);
    double number(QLatin1String key);
    // A JSON number with an integral value.
    std::optional<qint64> optionalInteger(QLatin1String key);
    QUuid uuid(QLatin1String key);
    std::optional<QUuid> optionalUuid(QLatin1String key);
    QDateTime date(QLatin1String key);

    JsonObjectReader object(QLatin1String key);
    std::optional<JsonObjectReader> optionalObject(QLatin1String key);
    // An array whose elements are all objects, one reader per element.
    QList<JsonObjectReader> objects(QLatin1String key);
    std::optional<QList<JsonObjectReader>> optionalObjects(QLatin1String key);

    // Records a failure of the member, e.g. a value that names no case of an enumeration.
    void fail(QLatin1String key, const QString &message);
    bool failed() const;

private:
    QString memberPath(QLatin1String key) const;
    // The value of a present member, null included; a failure when it is missing.
    std::optional<QJsonValue> requiredValue(QLatin1String key);
    // The value of a member that is present and not null.
    std::optional<QJsonValue> presentValue(QLatin1String key) const;

    std::optional<QString> toString(QLatin1String key, const std::optional<QJsonValue> &value);
    std::optional<bool> toBoolean(QLatin1String key, const std::optional<QJsonValue> &value);
    std::optional<QUuid> toUuid(QLatin1String key, const std::optional<QJsonValue> &value);
    std::optional<JsonObjectReader> toObject(QLatin1String key,
                                             const std::optional<QJsonValue> &value);
    std::optional<QList<JsonObjectReader>> toObjects(QLatin1String key,
                                                     const std::optional<QJsonValue> &value);

    QJsonObject m_object;
    QString m_path;
    QString *m_firstError;
};

} // namespace moorvane
