/*
 * Wraps a GIO desktop-entry object in a shared handle that holds one reference and drops it when
 * the last copy goes. Every factory passes a newly referenced object through adopt, which turns
 * null or a Hidden entry into none. The accessors read straight from the held object, copying or
 * freeing GLib strings only where GIO hands them over. launch turns the targets into URI strings
 * and asks GIO to start the entry with them.
 */
#include "platform/linux/apps/DesktopAppInfo.h"

#include <QFile>
#include <QFileInfo>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace moorvane {

namespace {

const QLatin1String desktopSuffix(".desktop");

// GLib hands strings over in memory it owns: copied, then freed.
std::optional<QString> takeString(gchar *value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    QString result = QString::fromUtf8(value);
    g_free(value);
    return result;
}

} // namespace

// Runs once per wrapped object, when the last DesktopAppInfo sharing the handle is destroyed.
void DesktopAppInfo::Release::operator()(GDesktopAppInfo *info) const {
    g_object_unref(info);
}

DesktopAppInfo::DesktopAppInfo(GDesktopAppInfo *owned)
    : m_info(owned, Release()) {}

std::optional<DesktopAppInfo> DesktopAppInfo::adopt(GDesktopAppInfo *owned) {
    if (owned == nullptr) {
        return std::nullopt;
    }
    // Wrapping comes before the Hidden check, so returning none below still releases the reference
    // through info's destructor.
    DesktopAppInfo info(owned);
    // Looked up by ID, GIO leaves out a Hidden entry itself; read from a file it does not.
    if (g_desktop_app_info_get_is_hidden(owned)) {
        return std::nullopt;
    }
    return info;
}

std::optional<DesktopAppInfo> DesktopAppInfo::fromDesktopFileId(const QString &desktopFileId) {
    // An empty ID is refused here without asking GIO.
    if (desktopFileId.isEmpty()) {
        return std::nullopt;
    }
    // The temporary QByteArray lives to the end of the full expression, so constData stays valid
    // for the call.
    return adopt(g_desktop_app_info_new(desktopFileId.toUtf8().constData()));
}

std::optional<DesktopAppInfo> DesktopAppInfo::fromFile(const QString &path) {
    if (!path.endsWith(desktopSuffix)) {
        return std::nullopt;
    }
    return adopt(g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
}

QList<DesktopAppInfo> DesktopAppInfo::all() {
    QList<DesktopAppInfo> found;
    // Each element carries a reference owned by the caller. Every element is either adopted or
    // unreferenced below, then g_list_free frees only the links.
    GList *const infos = g_app_info_get_all();
    for (GList *item = infos; item != nullptr; item = item->next) {
        auto *const info = static_cast<GAppInfo *>(item->data);
        if (G_IS_DESKTOP_APP_INFO(info)) {
            // The list's reference moves into the object.
            found.append(DesktopAppInfo(G_DESKTOP_APP_INFO(info)));
        } else {
            g_object_unref(info);
        }
    }
    g_list_free(infos);
    return found;
}

QString DesktopAppInfo::applicationId() const {
    // The ID string belongs to the object and is not freed. "org.gnome.Maps.desktop" gives
    // "org.gnome.Maps".
    QString id = QString::fromUtf8(g_app_info_get_id(G_APP_INFO(m_info.get())));
    if (id.endsWith(desktopSuffix)) {
        id.chop(desktopSuffix.size());
    }
    return id;
}

QString DesktopAppInfo::filePath() const {
    // This file name also belongs to the object, unlike the newly allocated locale string below,
    // which takeString frees.
    return QFile::decodeName(g_desktop_app_info_get_filename(m_info.get()));
}

QString DesktopAppInfo::displayName() const {
    const std::optional<QString> name =
        takeString(g_desktop_app_info_get_locale_string(m_info.get(), G_KEY_FILE_DESKTOP_KEY_NAME));
    if (name && !name->isEmpty()) {
        return *name;
    }
    // completeBaseName drops only the last suffix: "foo.bar.desktop" gives "foo.bar".
    return QFileInfo(filePath()).completeBaseName();
}

bool DesktopAppInfo::shouldShow() const {
    return g_app_info_should_show(G_APP_INFO(m_info.get())) != FALSE;
}

bool DesktopAppInfo::isNoDisplay() const {
    return g_desktop_app_info_get_nodisplay(m_info.get()) != FALSE;
}

std::optional<QString> DesktopAppInfo::startupWmClass() const {
    const char *const wmClass = g_desktop_app_info_get_startup_wm_class(m_info.get());
    // An empty StartupWMClass counts as none, so callers never match on an empty class.
    if (wmClass == nullptr || *wmClass == '\0') {
        return std::nullopt;
    }
    return QString::fromUtf8(wmClass);
}

std::optional<QString> DesktopAppInfo::iconPath() const {
    // The icon is borrowed from the object and is not unreferenced; only a file icon can give a
    // path.
    GIcon *const icon = g_app_info_get_icon(G_APP_INFO(m_info.get()));
    if (icon == nullptr || !G_IS_FILE_ICON(icon)) {
        return std::nullopt;
    }
    gchar *const path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
    // g_file_get_path gives null for a file that has no local path.
    if (path == nullptr) {
        return std::nullopt;
    }
    QString result = QFile::decodeName(path);
    g_free(path);
    return result;
}

std::optional<QString> DesktopAppInfo::iconThemeName() const {
    GIcon *const icon = g_app_info_get_icon(G_APP_INFO(m_info.get()));
    if (icon == nullptr || !G_IS_THEMED_ICON(icon)) {
        return std::nullopt;
    }
    // The entry names one icon; GIO has already taken off an image extension written by
    // mistake.
    const gchar *const *names = g_themed_icon_get_names(G_THEMED_ICON(icon));
    // Only the first name is used; an empty list or an empty first name gives none.
    if (names == nullptr || names[0] == nullptr || *names[0] == '\0') {
        return std::nullopt;
    }
    return QString::fromUtf8(names[0]);
}

bool DesktopAppInfo::launch(const QList<QUrl> &targets) const {
    // The GList only points into these byte arrays, which must outlive the launch call; with no
    // targets the list stays null and the application starts without files.
    QList<QByteArray> uris;
    GList *list = nullptr;
    for (const QUrl &target : targets) {
        uris.append(target.toEncoded());
    }
    for (const QByteArray &uri : std::as_const(uris)) {
        list = g_list_append(list, const_cast<char *>(uri.constData()));
    }
    GError *error = nullptr;
    // No launch context is passed.
    const gboolean launched =
        g_app_info_launch_uris(G_APP_INFO(m_info.get()), list, nullptr, &error);
    g_list_free(list);
    // The error's text is dropped; only success or failure is reported.
    if (error != nullptr) {
        g_error_free(error);
    }
    return launched != FALSE;
}

} // namespace moorvane
