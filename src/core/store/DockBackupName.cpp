/*
 * Parses backup file names into a stamp, a sequence number and a form, and turns the stamp back
 * into a moment in UTC.
 */
#include "core/store/DockBackupName.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace moorvane {

namespace {

const QRegularExpression backupName(QStringLiteral(
    "^dock-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}Z)(?:-(\\d{1,9}))?\\.(plist|json)$"));

} // namespace

std::optional<DockBackupName> DockBackupName::parse(const QString &fileName) {
    const QRegularExpressionMatch match = backupName.match(fileName);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // No suffix means the first backup of its second; the suffix has at most nine digits, so it
    // always fits an int.
    return DockBackupName{match.captured(1),
                          match.captured(2).isEmpty() ? 1 : match.captured(2).toInt(),
                          match.captured(3) == QLatin1String("plist")};
}

QDateTime DockBackupName::time() const {
    // The stamp is read without a zone and then set to UTC, so the result does not depend on the
    // local time zone.
    QDateTime moment = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd'T'HH-mm-ss'Z'"));
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

} // namespace moorvane
