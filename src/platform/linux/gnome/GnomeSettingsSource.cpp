/*
 * Builds the schema lookup and the store that every GnomeSettings is opened from: either GLib's
 * default schema source and backend, or one compiled schema folder with an optional backend of its
 * own. A schema must come from schema() before it is passed to settings().
 */
#include "platform/linux/gnome/GnomeSettingsSource.h"

namespace moorvane {

GnomeSettingsSource GnomeSettingsSource::system() {
    GnomeSettingsSource source;
    // None when no schema at all is installed.
    if (GSettingsSchemaSource *found = g_settings_schema_source_get_default()) {
        // get_default returns a source this code does not own, so a reference is taken for the
        // handle to hold.
        source.m_source.reset(g_settings_schema_source_ref(found));
    }
    return source;
}

GnomeSettingsSource GnomeSettingsSource::in(const QString &schemaFolder,
                                            GSettingsBackend *backend) {
    GnomeSettingsSource source;
    GError *error = nullptr;
    // No parent source and untrusted parsing. A missing or unreadable folder leaves m_source null,
    // and every schema() lookup then gives none. The error is discarded.
    source.m_source.reset(g_settings_schema_source_new_from_directory(
        schemaFolder.toUtf8().constData(), nullptr, FALSE, &error));
    g_clear_error(&error);
    if (backend) {
        source.m_backend.reset(static_cast<GSettingsBackend *>(g_object_ref(backend)));
    }
    return source;
}

gio::SchemaPtr GnomeSettingsSource::schema(const char *id) const {
    if (!m_source) {
        return {};
    }
    // Recursive lookup, so parents of the source are searched too.
    return gio::SchemaPtr(g_settings_schema_source_lookup(m_source.get(), id, TRUE));
}

gio::ObjectPtr<GSettings> GnomeSettingsSource::settings(GSettingsSchema *schema) const {
    return settings(schema, nullptr);
}

gio::ObjectPtr<GSettings> GnomeSettingsSource::settings(GSettingsSchema *schema,
                                                        const char *path) const {
    // A null backend means GSettings' default store. A null path means the schema's own fixed
    // path.
    return gio::ObjectPtr<GSettings>(g_settings_new_full(schema, m_backend.get(), path));
}

} // namespace moorvane
