#pragma once

#include "platform/linux/gnome/GioHandles.h"

#include <QString>

namespace moorvane {

// Where GNOME's settings are looked up and kept: the compiled schemas installed on this
// machine and the user's settings store (dconf on a desktop), or, for tests and demos, a folder
// of compiled schemas and a store of one's own.
class GnomeSettingsSource {
public:
    // The schemas GLib finds (XDG_DATA_DIRS, GSETTINGS_SCHEMA_DIR) and the default store.
    static GnomeSettingsSource system();
    // Only the schemas compiled in `schemaFolder`, kept in `backend` (none: the default
    // store); the handle is shared.
    static GnomeSettingsSource in(const QString &schemaFolder, GSettingsBackend *backend);

    // The schema when it is installed; none otherwise (GSettings ends the process when asked
    // for a schema it does not have, so every schema is looked up here first).
    gio::SchemaPtr schema(const char *id) const;
    // Settings of a schema found through schema(), in this source's store.
    gio::ObjectPtr<GSettings> settings(GSettingsSchema *schema) const;
    // Settings of a relocatable schema at `path` ("/net/launchpad/plank/docks/dock1/").
    gio::ObjectPtr<GSettings> settings(GSettingsSchema *schema, const char *path) const;

private:
    gio::SchemaSourcePtr m_source;
    gio::ObjectPtr<GSettingsBackend> m_backend;
};

} // namespace moorvane
