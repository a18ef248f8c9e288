#include "core/dock/DockLocation.h"

#include "core/dock/DockKeys.h"
#include "core/model/PathText.h"

#include <QUrl>

namespace moorvane {

namespace {

// The characters a URL fragment may hold besides letters and digits, the ones left as they
// are when a stored string has to be escaped before it parses.
const QByteArray &fragmentAllowed() {
    static const QByteArray characters = QByteArrayLiteral("!$&'()*+,-./:;=?@_~");
    return characters;
}

std::optional<QString> decodedPath(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return PathText::withoutTrailingSlashes(url.path(QUrl::FullyDecoded));
}

} // namespace

std::optional<QString> DockLocation::pathOf(const PlistNode &fileData) {
    return normalizePath(fileData.member(DockKeys::urlString).toString(),
                         fileData.member(DockKeys::urlStringType).toInteger().value_or(0));
}

std::optional<QString> DockLocation::normalizePath(const std::optional<QString> &stored,
                                                   qint64 type) {
    if (!stored || stored->isEmpty()) {
        return std::nullopt;
    }
    if (type != fileURLType && !stored->startsWith(QLatin1String("file:"))) {
        return stored;
    }
    if (const auto path = decodedPath(*stored)) {
        return path;
    }
    const QString escaped =
        QString::fromLatin1(QUrl::toPercentEncoding(*stored, fragmentAllowed()));
    if (const auto path = decodedPath(escaped)) {
        return path;
    }
    return stored;
}

} // namespace moorvane
