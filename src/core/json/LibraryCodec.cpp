#include "core/json/LibraryCodec.h"

#include "core/json/JsonObjectReader.h"
#include "core/json/LibraryJsonReader.h"
#include "core/json/LibraryJsonWriter.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace moorvane {

namespace {

QByteArray written(const QJsonDocument &document) {
    return document.toJson(QJsonDocument::Indented);
}

// Parses the document and hands its root object to the record reader; all or nothing.
template <typename Record>
std::optional<Record> decoded(const QByteArray &json, QString *error,
                              Record (*read)(JsonObjectReader &)) {
    QString firstError;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        firstError = QStringLiteral("not valid JSON at offset %1: %2")
                         .arg(parseError.offset)
                         .arg(parseError.errorString());
    } else if (!document.isObject()) {
        firstError = QStringLiteral("the document is not a JSON object");
    } else {
        JsonObjectReader reader(document.object(), QString(), &firstError);
        Record record = read(reader);
        if (!reader.failed())
            return record;
    }
    if (error)
        *error = firstError;
    return std::nullopt;
}

} // namespace

QByteArray LibraryCodec::encode(const DockLibrary &library) {
    return written(QJsonDocument(LibraryJsonWriter::library(library)));
}

QByteArray LibraryCodec::encode(const DockProfile &profile) {
    return written(QJsonDocument(LibraryJsonWriter::profile(profile)));
}

QByteArray LibraryCodec::encode(const QList<DockItem> &items) {
    return written(QJsonDocument(LibraryJsonWriter::items(items)));
}

std::optional<DockLibrary> LibraryCodec::decodeLibrary(const QByteArray &json, QString *error) {
    return decoded(json, error, &LibraryJsonReader::library);
}

std::optional<DockProfile> LibraryCodec::decodeProfile(const QByteArray &json, QString *error) {
    return decoded(json, error, &LibraryJsonReader::profile);
}

QString LibraryCodec::formatDate(const QDateTime &date) {
    // Qt::ISODate leaves out milliseconds and ends a UTC time with "Z".
    return date.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> LibraryCodec::parseDate(const QString &text) {
    // Qt::ISODate alone would also take fractions, missing seconds and "24:00", so the exact
    // form is checked first and the fields are validated one by one.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})"
                       "(?:(Z)|([+-])([0-9]{2}):([0-9]{2}))")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto field = [&match](int group) { return match.capturedView(group).toInt(); };

    const QDate day(field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;

    qint64 offsetSeconds = 0;
    if (!match.hasCaptured(7)) {
        const int hours = field(9);
        const int minutes = field(10);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int sign = match.capturedView(8) == QLatin1Char('-') ? -1 : 1;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
}

QString LibraryCodec::formatUuid(const QUuid &id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> LibraryCodec::parseUuid(const QString &text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-"
                       "[0-9A-Fa-f]{12}")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}

} // namespace moorvane
