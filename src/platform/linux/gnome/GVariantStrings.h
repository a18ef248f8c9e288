/*
 * Converts between a QStringList and a GVariant string array in UTF-8, in both directions.
 */
#pragma once

#include "platform/linux/gnome/GioHandles.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace moorvane::gio {

// The strings of a string-array value; none of anything else.
inline QStringList stringsOf(GVariant *value) {
    QStringList strings;
    if (!value || !g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        return strings;
    }
    gsize length = 0;
    // The array is a shallow copy: its strings belong to the value, so only the array itself is
    // freed below.
    const gchar **elements = g_variant_get_strv(value, &length);
    strings.reserve(static_cast<qsizetype>(length));
    for (gsize i = 0; i < length; ++i) {
        strings.append(QString::fromUtf8(elements[i]));
    }
    g_free(static_cast<gpointer>(elements));
    return strings;
}

inline VariantPtr stringArray(const QStringList &strings) {
    // utf8 keeps the encoded bytes alive while pointers refers to them, until g_variant_new_strv
    // has copied them. The length is passed, so no terminating null is needed.
    std::vector<QByteArray> utf8;
    utf8.reserve(static_cast<size_t>(strings.size()));
    std::vector<const gchar *> pointers;
    pointers.reserve(static_cast<size_t>(strings.size()));
    for (const QString &string : strings) {
        utf8.push_back(string.toUtf8());
        pointers.push_back(utf8.back().constData());
    }
    // The new variant is floating, and adopt sinks it into an owning handle.
    return adopt(g_variant_new_strv(pointers.data(), static_cast<gssize>(pointers.size())));
}

} // namespace moorvane::gio
