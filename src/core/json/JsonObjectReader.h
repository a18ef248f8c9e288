#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// Reads the members of one JSON object, naming each member by its path from the document
// root ("profiles[0].items[2].sort"). Readers of one document share an outcome: the first
// failure is kept there and later ones are dropped, so a decoder can read everything and look
// at the outcome once.
//
// A member that is missing or null reads as absent; a required one that is missing, or any
// member of the wrong type, is a failure. Reads after a failure return empty values.
//
// The outcome also says whether the document holds exactly what LibraryJsonWriter makes of
// the values read: every member read, nothing else, each value in the form the writer gives
// it. Record readers take part by calling noteUnreadMembers() once they have read an object
// and noteDefaulted() for a missing member they fill in.
//
// A reader made for a member or an array element refers to the reader it came from, to name
// paths in failures: use it only while that reader lives where it is.
class JsonObjectReader {
public:
    // A key or value as failures name it, in JSON's own quotes.
    static QString quoted(const QString &text) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    struct Outcome {
        QString firstError;
        // Stays true while everything read is in written form. A decoder that has no use for
        // it, or already knows the document is not, starts it false, which skips the checks.
        bool writtenForm = true;
        // The path of the first object holding a member no reader asked for ("" for the
        // root), which writing the values read would drop. Empty while there is none.
        std::optional<QString> unknownMembersAt{};
    };

    // The reader of the document's root object.
    JsonObjectReader(const QJsonObject &object, Outcome *outcome);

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

    // The writer leaves out null members and knows no others, so an object with a member that
    // was not read (or was null) is not in written form.
    void noteUnreadMembers();
    // A missing member that the record fills in with a value the writer writes out.
    void noteDefaulted();

private:
    JsonObjectReader(const QCborMap &object, const JsonObjectReader *parent, QLatin1String key,
                     qsizetype index, Outcome *outcome);

    // Paths are only needed for failures, so they are put together then and not before.
    QString path() const;
    QString memberPath(QLatin1String key) const;
    // The member's value, undefined when it is missing.
    QCborValue find(QLatin1String key);
    // The value of a present member, null included; undefined and a failure when it is missing.
    QCborValue requiredValue(QLatin1String key);
    // The value of a member that is present and not null, or undefined.
    QCborValue presentValue(QLatin1String key);

    // These read an undefined value as absent.
    std::optional<QString> toString(QLatin1String key, const QCborValue &value);
    std::optional<bool> toBoolean(QLatin1String key, const QCborValue &value);
    std::optional<QUuid> toUuid(QLatin1String key, const QCborValue &value);
    std::optional<JsonObjectReader> toObject(QLatin1String key, const QCborValue &value);
    std::optional<QList<JsonObjectReader>> toObjects(QLatin1String key, const QCborValue &value);
    void noteWrittenNumber(const QCborValue &read, const QJsonValue &written);

    // The object's members seen as CBOR: QCborMap::fromJsonObject() shares the object's
    // storage, and finds a member by a Latin-1 key with less work than QJsonObject::value().
    QCborMap m_object;
    const JsonObjectReader *m_parent = nullptr;
    QLatin1String m_key;
    qsizetype m_index = -1; // an array element's index, or -1
    Outcome *m_outcome;
    // Members found so far, null ones included; each key is looked up at most once, so once
    // every member was found no other key needs looking up.
    qsizetype m_membersFound = 0;
    qsizetype m_nullMembers = 0;
};

} // namespace moorvane
