/*
 * Reads, names and writes the launcher key files of one Plank dock folder. `read` merges Plank's
 * kept order with the files found on disk, `named` turns URIs into distinct file names, and
 * `write` puts those files in place and then deletes every other launcher there. `encode` and
 * `decode` convert between a URI and key file bytes, and `readLauncher` ties `decode` to a file on
 * disk.
 */
#include "platform/linux/plank/PlankLaunchers.h"

#include "core/store/AtomicFile.h"
#include "platform/linux/plank/KeyFileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <glib.h>

namespace moorvane {

namespace {

// A file name Plank and a person can read: the name of what the launcher opens, in plain
// characters, never hidden and never a path.
QString baseNameOf(const QString &uri) {
    const QUrl url(uri);
    // A local file is named from its path on disk, anything else from the URL's path;
    // completeBaseName drops only the last suffix, so ".../org.gnome.Maps.desktop" gives
    // "org.gnome.Maps".
    QString base = QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).completeBaseName();
    for (QChar &c : base) {
        // Non-ASCII characters and any punctuation but '-', '_' and '.' become '_', so "Café
        // Notes" becomes "Caf__Notes".
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
            c != QLatin1Char('_') && c != QLatin1Char('.')) {
            c = QLatin1Char('_');
        }
    }
    // A leading dot would make a hidden file, which the listing in `read` (no QDir::Hidden) would
    // not find.
    while (base.startsWith(QLatin1Char('.'))) {
        base.remove(0, 1);
    }
    // A name left empty, as from a URI with no path, falls back to "item"; longer names are cut to
    // 64 characters.
    return base.isEmpty() ? QStringLiteral("item") : base.left(64);
}

// A file that cannot be opened reads as no launcher, just like one that does not parse.
std::optional<QString> readLauncher(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return PlankLaunchers::decode(file.readAll());
}

} // namespace

PlankLaunchers::PlankLaunchers(const QString &folder)
    : m_folder(folder) {}

QByteArray PlankLaunchers::encode(const QString &uri) {
    GKeyFile *file = g_key_file_new();
    g_key_file_set_string(file, group, launcherKey, uri.toUtf8().constData());
    return takeKeyFileBytes(file);
}

std::optional<QString> PlankLaunchers::decode(const QByteArray &bytes) {
    GKeyFile *file = g_key_file_new();
    std::optional<QString> uri;
    // Unparsable bytes, a missing key or an empty value all give none.
    if (g_key_file_load_from_data(file, bytes.constData(), static_cast<gsize>(bytes.size()),
                                  G_KEY_FILE_NONE, nullptr)) {
        if (gchar *value = g_key_file_get_string(file, group, launcherKey, nullptr)) {
            if (*value != '\0') {
                uri = QString::fromUtf8(value);
            }
            g_free(value);
        }
    }
    g_key_file_free(file);
    return uri;
}

QList<PlankLaunchers::Launcher> PlankLaunchers::read(const QStringList &order) const {
    const QDir dir(m_folder);
    QStringList names;
    for (const QString &name : order) {
        // Only names with the suffix, no '/', and not seen before are taken, so the order cannot
        // point outside the folder or list a file twice.
        if (name.endsWith(suffix) && !name.contains(QLatin1Char('/')) && !names.contains(name)) {
            names.append(name);
        }
    }
    // Files the order leaves out follow it, sorted by name.
    const QStringList present = dir.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString &name : present) {
        if (!names.contains(name)) {
            names.append(name);
        }
    }
    QList<Launcher> launchers;
    for (const QString &name : std::as_const(names)) {
        // An ordered name whose file is gone or unreadable is dropped here.
        if (const std::optional<QString> uri = readLauncher(dir.filePath(name))) {
            launchers.append({name, *uri});
        }
    }
    return launchers;
}

QList<PlankLaunchers::Launcher> PlankLaunchers::named(const QStringList &uris) {
    QList<Launcher> launchers;
    QSet<QString> seenUris;
    QSet<QString> takenNames;
    for (const QString &uri : uris) {
        // Empty and repeated URIs are skipped; a URI keeps the place of its first occurrence.
        if (uri.isEmpty() || seenUris.contains(uri)) {
            continue;
        }
        seenUris.insert(uri);
        const QString base = baseNameOf(uri);
        QString name = base + suffix;
        // Clashing names get a number from 2: three URIs ending in "notes.txt" become
        // notes.dockitem, notes-2.dockitem and notes-3.dockitem.
        for (int n = 2; takenNames.contains(name); ++n) {
            name = base + QLatin1Char('-') + QString::number(n) + suffix;
        }
        takenNames.insert(name);
        launchers.append({name, uri});
    }
    return launchers;
}

std::optional<QString> PlankLaunchers::write(const QList<Launcher> &launchers) const {
    const QDir dir(m_folder);
    if (!QDir().mkpath(m_folder)) {
        return QStringLiteral("Moorvane could not create Plank's launchers folder %1.")
            .arg(m_folder);
    }
    QSet<QString> kept;
    for (const Launcher &launcher : launchers) {
        const QString path = dir.filePath(launcher.fileName);
        kept.insert(launcher.fileName);
        // An unchanged launcher is left alone: Plank would see a replaced file as a new item.
        if (readLauncher(path) == std::optional<QString>(launcher.uri)) {
            continue;
        }
        QString error;
        if (!AtomicFile::writePrivate(path, encode(launcher.uri), &error)) {
            return QStringLiteral("Moorvane could not write Plank's launcher %1: %2")
                .arg(path, error);
        }
    }
    // Removal starts only after every launcher is in place; the first failure returns at once and
    // leaves the remaining files as they are.
    const QStringList present = dir.entryList({QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString &name : present) {
        if (!kept.contains(name) && !QFile::remove(dir.filePath(name))) {
            return QStringLiteral("Moorvane could not remove Plank's launcher %1.")
                .arg(dir.filePath(name));
        }
    }
    return std::nullopt;
}

} // namespace moorvane
