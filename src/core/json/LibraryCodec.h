#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockLibrary.h"
#include "core/model/DockProfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// The JSON form of the library records: pretty-printed with keys sorted, absent fields left
// out. Decoding is all or nothing: one bad member anywhere gives no value and an error that
// names the member, e.g. "profiles[1].color.hex: expected a string".
class LibraryCodec {
public:
    static QByteArray encode(const DockLibrary &library);
    static QByteArray encode(const DockProfile &profile);
    static QByteArray encode(const QList<DockItem> &items);

    // Given `canonical`, also tells whether the text is exactly what encode() writes for the
    // library read, byte for byte, so that a caller keeping the library as it is can save the
    // text it read instead of encoding it again. Given `unknownMembersAt`, sets it to the path
    // of the first object holding members this version does not know ("" for the root),
    // which encoding the library would leave out; leaves it absent when there are none.
    static std::optional<DockLibrary>
    decodeLibrary(const QByteArray &json, QString *error, bool *canonical = nullptr,
                  std::optional<QString> *unknownMembersAt = nullptr);
    static std::optional<DockProfile> decodeProfile(const QByteArray &json, QString *error);

    // Dates: YYYY-MM-DDTHH:MM:SSZ in UTC. Reading takes whole seconds with Z or a numeric
    // offset and nothing looser.
    static QString formatDate(const QDateTime &date);
    static std::optional<QDateTime> parseDate(const QString &text);

    // Identifiers: 36-character hyphenated upper case; reading takes either case.
    static QString formatUuid(const QUuid &id);
    static std::optional<QUuid> parseUuid(const QString &text);
};

} // namespace moorvane
