#pragma once

#include <gio/gio.h>
#include <memory>

namespace moorvane::gio {

// Owning handles for the GIO objects the GNOME dock is read and written through: each is
// released by its own unref function, whatever path leaves the scope.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantUnref {
    void operator()(GVariant *value) const { g_variant_unref(value); }
};
struct SchemaUnref {
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};
struct SchemaKeyUnref {
    void operator()(GSettingsSchemaKey *key) const { g_settings_schema_key_unref(key); }
};
struct SchemaSourceUnref {
    void operator()(GSettingsSchemaSource *source) const { g_settings_schema_source_unref(source); }
};

template <typename T> using ObjectPtr = std::unique_ptr<T, ObjectUnref>;
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;
using SchemaPtr = std::unique_ptr<GSettingsSchema, SchemaUnref>;
using SchemaKeyPtr = std::unique_ptr<GSettingsSchemaKey, SchemaKeyUnref>;
using SchemaSourcePtr = std::unique_ptr<GSettingsSchemaSource, SchemaSourceUnref>;

// Takes a value just made (floating) or returned to the caller (full) into a handle.
inline VariantPtr adopt(GVariant *value) {
    return VariantPtr(value ? g_variant_take_ref(value) : nullptr);
}

} // namespace moorvane::gio
