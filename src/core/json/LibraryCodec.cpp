#include "core/json/LibraryCodec.h"

#include "core/json/JsonObjectReader.h"
#include "core/json/LibraryJsonReader.h"
#include "core/json/LibraryJsonWriter.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace moorvane {

namespace {

QByteArray written(const QJsonDocument &document) {
    return document.toJson(QJsonDocument::Indented);
}

// Parses the document and hands its root object to the record reader; all or nothing.
//
// Why `canonical` is exact. Encoding the record writes, with Qt, the tree LibraryJsonWriter
// builds from it; call that tree W, and the tree parsed from the input P. Qt's text of a tree
// depends on nothing but its keys, and the kinds and values at them. The input is canonical
// when it is Qt's text of P, checked here byte for byte, and W is written as P is, which the
// readers check member by member:
// - every member of each object of P was read and none was null (noteUnreadMembers), and
//   each field read is written back to the member it came from, present exactly when it was;
//   the one member the writer adds when missing, schemaVersion, is noted (noteDefaulted);
// - strings are kept as read, and enumeration names map back to the same names;
// - identifiers have no lower-case digit, and each date reads back in its own spelling;
// - numbers keep their kind (integer or double) and value to the bit;
// - arrays keep their elements in order.
// Then Qt's text of W equals Qt's text of P, which equals the input.
template <typename Record>
std::optional<Record> decoded(const QByteArray &json, QString *error, bool *canonical,
                              std::optional<QString> *unknownMembersAt,
                              Record (*read)(JsonObjectReader &)) {
    if (canonical)
        *canonical = false;
    JsonObjectReader::Outcome outcome;
    outcome.writtenForm = canonical != nullptr;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        outcome.firstError = QStringLiteral("not valid JSON at offset %1: %2")
                                 .arg(parseError.offset)
                                 .arg(parseError.errorString());
    } else if (!document.isObject()) {
        outcome.firstError = QStringLiteral("the document is not a JSON object");
    } else {
        // Qt writes the parsed tree out again, costing about half of what encoding does, and
        // does it before the record is read, while the heap holds less: the large text is
        // freed before the record's many small allocations come.
        if (canonical)
            outcome.writtenForm = written(document) == json;
        JsonObjectReader reader(document.object(), &outcome);
        Record record = read(reader);
        if (!reader.failed()) {
            if (canonical)
                *canonical = outcome.writtenForm;
            if (unknownMembersAt)
                *unknownMembersAt = outcome.unknownMembersAt;
            return record;
        }
    }
    if (error)
        *error = outcome.firstError;
    return std::nullopt;
}

// The digits of a field whose characters are known to be ASCII digits.
int digitsValue(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (const QChar c : text.sliced(from, count))
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c) {
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Whether the text has the layout of the form, where "9" stands for any ASCII digit, "+" for
// a plus or minus sign and every other character for itself.
bool hasForm(QStringView text, QLatin1String form) {
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QLatin1Char expected = form[i];
        const bool fits = expected == QLatin1Char('9')   ? isAsciiDigit(c)
                          : expected == QLatin1Char('+') ? c == u'+' || c == u'-'
                                                         : c == expected;
        if (!fits)
            return false;
    }
    return true;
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

std::optional<DockLibrary> LibraryCodec::decodeLibrary(const QByteArray &json, QString *error,
                                                       bool *canonical,
                                                       std::optional<QString> *unknownMembersAt) {
    return decoded(json, error, canonical, unknownMembersAt, &LibraryJsonReader::library);
}

std::optional<DockProfile> LibraryCodec::decodeProfile(const QByteArray &json, QString *error) {
    return decoded(json, error, nullptr, nullptr, &LibraryJsonReader::profile);
}

QString LibraryCodec::formatDate(const QDateTime &date) {
    // Qt::ISODate leaves out milliseconds and ends a UTC time with "Z".
    return date.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> LibraryCodec::parseDate(const QString &text) {
    // Qt::ISODate alone would also take fractions, missing seconds and "24:00", so the exact
    // form is checked first and the fields are validated one by one.
    if (text.size() < 19)
        return std::nullopt;
    const QStringView dateTime = QStringView(text).first(19);
    const QStringView zone = QStringView(text).sliced(19);
    const bool utc = zone == QLatin1Char('Z');
    if (!hasForm(dateTime, QLatin1String("9999-99-99T99:99:99")) ||
        (!utc && !hasForm(zone, QLatin1String("+99:99"))))
        return std::nullopt;

    const QDate day(digitsValue(text, 0, 4), digitsValue(text, 5, 2), digitsValue(text, 8, 2));
    const QTime time(digitsValue(text, 11, 2), digitsValue(text, 14, 2), digitsValue(text, 17, 2));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;

    qint64 offsetSeconds = 0;
    if (!utc) {
        const int hours = digitsValue(zone, 1, 2);
        const int minutes = digitsValue(zone, 4, 2);
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int sign = zone.front() == QLatin1Char('-') ? -1 : 1;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
}

QString LibraryCodec::formatUuid(const QUuid &id) {
    // The text is ASCII, so upper-casing the bytes spares QString's full Unicode case mapping.
    return QString::fromLatin1(id.toByteArray(QUuid::WithoutBraces).toUpper());
}

std::optional<QUuid> LibraryCodec::parseUuid(const QString &text) {
    // QUuid::fromString would also take braces, so the exact form is checked first:
    // 8-4-4-4-12 hexadecimal digits of either case.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != QLatin1Char('-') : !isHexDigit(text[i]))
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

} // namespace moorvane
