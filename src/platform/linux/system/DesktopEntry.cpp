/*
 * Keeps a GKeyFile behind a unique_ptr whose deleter drops its reference, and reads or writes keys
 * only in the desktop-entry main group.
 */
#include "platform/linux/system/DesktopEntry.h"

#include <glib.h>

namespace moorvane {

namespace {

const char *const mainGroup = G_KEY_FILE_DESKTOP_GROUP;

} // namespace

void DesktopEntry::KeyFileRelease::operator()(GKeyFile *file) const {
    g_key_file_unref(file);
}

DesktopEntry::DesktopEntry()
    : m_file(g_key_file_new()) {}

std::optional<DesktopEntry> DesktopEntry::fromData(const QByteArray &data) {
    DesktopEntry entry;
    // Loaded with no flags, so comments and translations in the data are not kept for toData.
    // Errors are discarded, and data lacking the main group is refused.
    if (!g_key_file_load_from_data(entry.m_file.get(), data.constData(),
                                   static_cast<gsize>(data.size()), G_KEY_FILE_NONE, nullptr) ||
        !g_key_file_has_group(entry.m_file.get(), mainGroup)) {
        return std::nullopt;
    }
    return entry;
}

QByteArray DesktopEntry::toData() const {
    gsize length = 0;
    gchar *data = g_key_file_to_data(m_file.get(), &length, nullptr);
    QByteArray result(data, static_cast<qsizetype>(length));
    // GLib allocates the text, which is copied into the QByteArray before being freed here.
    g_free(data);
    return result;
}

std::optional<QString> DesktopEntry::string(const QString &key) const {
    // Null when the key is absent or its value is not UTF-8; otherwise an unescaped copy that must
    // be freed.
    gchar *value =
        g_key_file_get_string(m_file.get(), mainGroup, key.toUtf8().constData(), nullptr);
    if (value == nullptr) {
        return std::nullopt;
    }
    QString result = QString::fromUtf8(value);
    g_free(value);
    return result;
}

void DesktopEntry::setString(const QString &key, const QString &value) {
    g_key_file_set_string(m_file.get(), mainGroup, key.toUtf8().constData(),
                          value.toUtf8().constData());
}

bool DesktopEntry::boolean(const QString &key, bool whenAbsent) const {
    GError *error = nullptr;
    // GLib also returns FALSE on failure, so only the error tells a missing or non-boolean value
    // from a real false.
    const gboolean value =
        g_key_file_get_boolean(m_file.get(), mainGroup, key.toUtf8().constData(), &error);
    if (error != nullptr) {
        g_error_free(error);
        return whenAbsent;
    }
    return value != FALSE;
}

void DesktopEntry::setBoolean(const QString &key, bool value) {
    g_key_file_set_boolean(m_file.get(), mainGroup, key.toUtf8().constData(), value ? TRUE : FALSE);
}

} // namespace moorvane
