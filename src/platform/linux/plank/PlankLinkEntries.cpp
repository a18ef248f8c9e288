/*
 * Keeps one `Type=Link` desktop entry per link and label in its folder. `pathFor` names the file
 * from a hash of both, `write` builds the entry with `entryOf` and skips the write when identical
 * bytes are already there, and `linkAt` reads an entry back into a link, only for files that lie
 * directly in the folder.
 */
#include "platform/linux/plank/PlankLinkEntries.h"

#include "core/store/AtomicFile.h"
#include "platform/linux/plank/KeyFileBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <glib.h>

namespace moorvane {

namespace {

constexpr const char *entryGroup = "Desktop Entry";

// Without a label the Name is the URL; `linkAt` turns a Name equal to the URL back into no label,
// so the label survives the round trip.
QByteArray entryOf(const PlankLinkEntries::Link &link) {
    GKeyFile *file = g_key_file_new();
    g_key_file_set_string(file, entryGroup, "Type", "Link");
    g_key_file_set_string(file, entryGroup, "Name",
                          link.label.value_or(link.url).toUtf8().constData());
    g_key_file_set_string(file, entryGroup, "URL", link.url.toUtf8().constData());
    g_key_file_set_string(file, entryGroup, "Icon", "text-html");
    return takeKeyFileBytes(file);
}

// A missing key gives an empty string; g_free accepts the null pointer that comes with it.
QString stringOf(GKeyFile *file, const char *key) {
    gchar *value = g_key_file_get_string(file, entryGroup, key, nullptr);
    const QString text = value ? QString::fromUtf8(value) : QString();
    g_free(value);
    return text;
}

} // namespace

PlankLinkEntries::PlankLinkEntries(const QString &folder)
    : m_folder(folder) {}

QString PlankLinkEntries::pathFor(const Link &link) const {
    // A missing label and an empty label hash alike; the name keeps 20 hex characters of the
    // SHA-256 digest, as in "link-<20 hex digits>.desktop".
    const QByteArray key = link.url.toUtf8() + '\n' + link.label.value_or(QString()).toUtf8();
    const QByteArray digest =
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(20);
    return QDir(m_folder).filePath(
        QStringLiteral("link-%1.desktop").arg(QString::fromLatin1(digest)));
}

std::optional<QString> PlankLinkEntries::write(const Link &link) const {
    const QString path = pathFor(link);
    const QByteArray bytes = entryOf(link);
    QFile existing(path);
    // An entry that cannot be opened, or whose bytes differ, is written anew.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
        return std::nullopt;
    }
    QString error;
    if (!QDir().mkpath(m_folder) || !AtomicFile::writePrivate(path, bytes, &error)) {
        return QStringLiteral("Moorvane could not write the entry for the link %1 in %2: %3")
            .arg(link.url, m_folder, error);
    }
    return std::nullopt;
}

std::optional<PlankLinkEntries::Link> PlankLinkEntries::linkAt(const QString &path) const {
    // Files in any other folder, subfolders included, are rejected before anything is read.
    if (QFileInfo(path).absolutePath() != QFileInfo(m_folder).absoluteFilePath()) {
        return std::nullopt;
    }
    GKeyFile *file = g_key_file_new();
    std::optional<Link> link;
    if (g_key_file_load_from_file(file, QFile::encodeName(path).constData(), G_KEY_FILE_NONE,
                                  nullptr) &&
        stringOf(file, "Type") == QLatin1String("Link")) {
        const QString url = stringOf(file, "URL");
        const QString name = stringOf(file, "Name");
        // An entry without a URL reads as no link.
        if (!url.isEmpty()) {
            link = Link{url, name.isEmpty() || name == url ? std::nullopt
                                                           : std::optional<QString>(name)};
        }
    }
    g_key_file_free(file);
    return link;
}

} // namespace moorvane
