#pragma once

#include <QByteArray>
#include <glib.h>

namespace moorvane {

// The whole text of a key file GLib built, as the bytes that go to disk; the key file is
// freed with it, since every caller builds one only to write it.
inline QByteArray takeKeyFileBytes(GKeyFile *file) {
    gsize length = 0;
    gchar *data = g_key_file_to_data(file, &length, nullptr);
    QByteArray bytes(data, static_cast<qsizetype>(length));
    g_free(data);
    g_key_file_free(file);
    return bytes;
}

} // namespace moorvane
