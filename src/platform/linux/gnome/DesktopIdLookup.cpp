/*
 * Maps between desktop file IDs, the entry files they name and their display names. find rejects
 * strings that cannot be IDs and then has GIO's GDesktopAppInfo resolve the rest. idOf works out
 * an ID from a path by text alone, touching no file. nameOf loads a file directly to read its
 * name.
 */
#include "platform/linux/gnome/DesktopIdLookup.h"

#include "platform/linux/gnome/GioHandles.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gio/gdesktopappinfo.h>

namespace moorvane {

namespace {

// Filters out strings that can never be IDs before GIO is asked about them.
bool couldNameAnEntry(const QString &desktopId) {
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/'))) {
        return false;
    }
    return std::none_of(desktopId.cbegin(), desktopId.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

std::optional<DesktopIdLookup::Entry> DesktopIdLookup::find(const QString &desktopId) {
    if (!couldNameAnEntry(desktopId)) {
        return std::nullopt;
    }
    const gio::ObjectPtr<GDesktopAppInfo> info(
        g_desktop_app_info_new(desktopId.toUtf8().constData()));
    if (!info) {
        return std::nullopt;
    }
    // An app info that has no file behind it counts as not found.
    const char *file = g_desktop_app_info_get_filename(info.get());
    if (!file) {
        return std::nullopt;
    }
    return Entry{QString::fromUtf8(file),
                 QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info.get())))};
}

std::optional<QString> DesktopIdLookup::idOf(const QString &path) {
    if (!path.endsWith(QLatin1String(".desktop"))) {
        return std::nullopt;
    }
    // The Desktop Entry rule: below an applications folder, subfolders join the ID with "-".
    const QString folder = QStringLiteral("/applications/");
    // The last occurrence is used, so the innermost applications folder decides.
    // "/usr/share/applications/kde/a.desktop" becomes "kde-a.desktop".
    const qsizetype at = path.lastIndexOf(folder);
    if (at < 0) {
        // Outside any applications folder, the ID is just the file name.
        return QFileInfo(path).fileName();
    }
    return path.mid(at + folder.size()).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString DesktopIdLookup::nameOf(const QString &path) {
    const gio::ObjectPtr<GDesktopAppInfo> info(
        g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
    return info ? QString::fromUtf8(g_app_info_get_name(G_APP_INFO(info.get()))) : QString();
}

} // namespace moorvane
