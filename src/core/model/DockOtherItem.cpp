/*
 * Builds documents-side tiles, derives their titles and layout signatures, and checks link text
 * the user typed. Each factory sets only the fields its kind uses. title prefers a non-empty
 * label, then a name taken from the path or the typed host. layoutSignature normalises paths and
 * fills in the Dock's default folder options, so an option stored at its default and an absent one
 * give the same signature.
 */
#include "core/model/DockOtherItem.h"

#include "core/model/PathText.h"
#include "core/signature/DockLayout.h"

#include <QUrl>

namespace moorvane {

namespace {

// Absent and empty paths both give an empty string. Trailing slashes go first, so "/A/Docs/" and
// "/A/Docs" yield the same text.
QString normalizedPath(const std::optional<QString> &path) {
    if (!path || path->isEmpty())
        return {};
    return DockLayout::lowered(PathText::withoutTrailingSlashes(*path));
}

} // namespace

DockOtherItem DockOtherItem::folder(const QUuid &id, const QString &path,
                                    const std::optional<QString> &label,
                                    const std::optional<FolderDisplay> &display,
                                    const std::optional<FolderSort> &sort,
                                    const std::optional<FolderView> &view) {
    DockOtherItem item;
    item.id = id;
    item.kind = Kind::folder;
    item.path = path;
    item.label = label;
    item.display = display;
    item.sort = sort;
    item.view = view;
    return item;
}

DockOtherItem DockOtherItem::file(const QUuid &id, const QString &path,
                                  const std::optional<QString> &label) {
    DockOtherItem item;
    item.id = id;
    item.kind = Kind::file;
    item.path = path;
    item.label = label;
    return item;
}

DockOtherItem DockOtherItem::link(const QUuid &id, const QString &url,
                                  const std::optional<QString> &label) {
    DockOtherItem item;
    item.id = id;
    item.kind = Kind::link;
    item.url = url;
    item.label = label;
    return item;
}

namespace {

// The host as the address spells it. QUrl lower-cases hosts, but a link's title and the
// "localhost" test take the host as typed; anything QUrl reads differently (percent escapes,
// say) is left to QUrl.
QString hostAsTyped(const QString &text, const QUrl &parsed) {
    const QString host = parsed.host();
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    if (host.isEmpty() || schemeEnd < 0) {
        return host;
    }
    const qsizetype begin = schemeEnd + 3;
    qsizetype end = text.size();
    for (const QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        if (const qsizetype found = text.indexOf(stop, begin); found >= 0 && found < end) {
            end = found;
        }
    }
    QString authority = text.mid(begin, end - begin);
    // With no '@', lastIndexOf gives -1, so the whole authority is kept.
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    // An authority starting with '[' (an IPv6 literal) is not cut at a colon; it then fails to
    // match QUrl's host, and the host is returned instead.
    if (const qsizetype port = authority.lastIndexOf(QLatin1Char(':'));
        port >= 0 && !authority.startsWith(QLatin1Char('['))) {
        authority.truncate(port);
    }
    return authority.compare(host, Qt::CaseInsensitive) == 0 ? authority : host;
}

} // namespace

QString DockOtherItem::title() const {
    if (label && !label->isEmpty())
        return *label;
    switch (kind) {
    case Kind::link: {
        if (!url)
            return QStringLiteral("Link");
        // An address without "://", such as "mailto:x", has no host here, so its full text is the
        // title.
        const QString host = hostAsTyped(*url, QUrl(*url));
        return host.isEmpty() ? *url : host;
    }
    case Kind::file:
        return path ? PathText::lastComponent(*path) : QStringLiteral("File");
    case Kind::folder:
        return path ? PathText::lastComponent(*path) : QStringLiteral("Folder");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString DockOtherItem::layoutSignature() const {
    switch (kind) {
    // Example: a folder at "/Users/a/Docs/" with no options stored ends in ":1,3,0", the raw
    // values of the Dock's default display, sort and view.
    case Kind::folder:
        // Joined by hand: chained arg() would also replace "%2" inside the path.
        return QStringLiteral("folder:") + normalizedPath(path) + QLatin1Char(':') +
               QString::number(rawValue(display.value_or(dockDefaultFolderDisplay))) +
               QLatin1Char(',') + QString::number(rawValue(sort.value_or(dockDefaultFolderSort))) +
               QLatin1Char(',') + QString::number(rawValue(view.value_or(dockDefaultFolderView)));
    case Kind::file:
        return QStringLiteral("file:") + normalizedPath(path);
    case Kind::link:
        // A link with no url gives just "link:".
        return QStringLiteral("link:") + (url ? DockLayout::lowered(*url) : QString());
    }
    return {};
}

std::optional<QString> DockOtherItem::normalizedLinkURL(const QString &typed) {
    const QString trimmed = typed.trimmed();
    // Whitespace at the ends is trimmed first, so only an inner space rejects the text.
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(' ')))
        return std::nullopt;

    const QString text =
        trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;

    // QUrl lower-cases the scheme; only the exact web spellings get the host check, so
    // "HTTPS://…" is taken as typed like any other scheme.
    const QString typedScheme = text.left(text.indexOf(QLatin1Char(':')));
    if (typedScheme == QLatin1String("http") || typedScheme == QLatin1String("https")) {
        const QString host = hostAsTyped(text, url);
        if (host.isEmpty())
            return std::nullopt;
        // A bare word is more likely a typo than an intranet name.
        if (!host.contains(QLatin1Char('.')) && host != QLatin1String("localhost"))
            return std::nullopt;
    }
    return text;
}

} // namespace moorvane
