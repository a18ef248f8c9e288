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

const QString fileScheme = QStringLiteral("file");

// The path of a file URL on this machine, or of a relative reference. None for an address
// that names another machine or scheme, whose path alone would point somewhere else.
std::optional<QString> decodedPath(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    if (!url.scheme().isEmpty()) {
        const bool local = url.scheme() == fileScheme &&
                           (url.host().isEmpty() || url.host() == QLatin1String("localhost")) &&
                           path.startsWith(QLatin1Char('/'));
        if (!local) {
            return std::nullopt;
        }
    }
    return PathText::withoutTrailingSlashes(path);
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

bool DockLocation::isLocalPath(const QString &path) {
    // Not QDir::isAbsolutePath(), which also takes Qt's ":/" resource paths.
    return path.startsWith(QLatin1Char('/'));
}

DockLocation::Stored DockLocation::storedForm(const QString &path, bool isDirectory) {
    if (!isLocalPath(path)) {
        const bool address = !QUrl(path).scheme().isEmpty();
        return {path, address ? fileURLType : plainPathType};
    }
    QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    if (isDirectory && !url.endsWith(QLatin1Char('/'))) {
        url.append(QLatin1Char('/'));
    }
    return {url, fileURLType};
}

} // namespace moorvane
