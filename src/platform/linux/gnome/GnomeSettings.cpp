/*
 * Wraps one GSettings schema and its settings object, opened only once the source has found the
 * schema, so GSettings is never asked for a schema it lacks. Reads return values or their typed
 * text, and parsed() turns that text back into a value. A write goes through refusal(), which
 * checks each pair's type, range and writability, before delayed-apply mode stores the whole batch
 * or none of it.
 */
#include "platform/linux/gnome/GnomeSettings.h"

namespace moorvane {

GnomeSettings::GnomeSettings(gio::SchemaPtr schema, gio::ObjectPtr<GSettings> settings)
    : m_schema(std::move(schema))
    , m_settings(std::move(settings)) {}

std::optional<GnomeSettings> GnomeSettings::open(const GnomeSettingsSource &source,
                                                 const char *id) {
    // A null schema means the source does not have it; returning here keeps the id from ever
    // reaching GSettings.
    gio::SchemaPtr schema = source.schema(id);
    if (!schema) {
        return std::nullopt;
    }
    gio::ObjectPtr<GSettings> settings = source.settings(schema.get());
    if (!settings) {
        return std::nullopt;
    }
    return GnomeSettings(std::move(schema), std::move(settings));
}

std::optional<GnomeSettings> GnomeSettings::open(const GnomeSettingsSource &source, const char *id,
                                                 const QByteArray &path) {
    gio::SchemaPtr schema = source.schema(id);
    // GSettings ends the process when given a path for a schema that has its own.
    if (!schema || g_settings_schema_get_path(schema.get())) {
        return std::nullopt;
    }
    gio::ObjectPtr<GSettings> settings = source.settings(schema.get(), path.constData());
    if (!settings) {
        return std::nullopt;
    }
    return GnomeSettings(std::move(schema), std::move(settings));
}

QString GnomeSettings::id() const {
    return QString::fromUtf8(g_settings_schema_get_id(m_schema.get()));
}

bool GnomeSettings::hasKey(const char *key) const {
    return g_settings_schema_has_key(m_schema.get(), key);
}

// A key the schema lacks yields null here instead of reaching g_settings_get_value with it.
gio::VariantPtr GnomeSettings::value(const char *key) const {
    if (!hasKey(key)) {
        return {};
    }
    return gio::adopt(g_settings_get_value(m_settings.get(), key));
}

QString GnomeSettings::printed(const char *key) const {
    const gio::VariantPtr stored = value(key);
    if (!stored) {
        return {};
    }
    // With type annotation on, an int32 prints bare as "48" while other types carry their type, as
    // "uint32 48", so parsed() reads the text back as the same type.
    gchar *text = g_variant_print(stored.get(), TRUE);
    const QString printedText = QString::fromUtf8(text);
    g_free(text);
    return printedText;
}

gio::VariantPtr GnomeSettings::parsed(const char *key, const QString &text) const {
    if (!hasKey(key)) {
        return {};
    }
    const gio::SchemaKeyPtr schemaKey(g_settings_schema_get_key(m_schema.get(), key));
    const QByteArray utf8 = text.toUtf8();
    GError *error = nullptr;
    // Parsed against the key's own type, so "48" for an int32 key gives int32 48. The parse error
    // is discarded, and a value outside the key's range gives null as well.
    gio::VariantPtr parsedValue = gio::adopt(
        g_variant_parse(g_settings_schema_key_get_value_type(schemaKey.get()), utf8.constData(),
                        utf8.constData() + utf8.size(), nullptr, &error));
    g_clear_error(&error);
    if (!parsedValue || !g_settings_schema_key_range_check(schemaKey.get(), parsedValue.get())) {
        return {};
    }
    return parsedValue;
}

bool GnomeSettings::accepts(const char *key, GVariant *candidate) const {
    if (!hasKey(key) || !candidate) {
        return false;
    }
    const gio::SchemaKeyPtr schemaKey(g_settings_schema_get_key(m_schema.get(), key));
    // Both the type and the schema's range must match. A value of the right type but outside an
    // enum or range is refused.
    return g_variant_is_of_type(candidate, g_settings_schema_key_get_value_type(schemaKey.get())) &&
           g_settings_schema_key_range_check(schemaKey.get(), candidate);
}

QString
GnomeSettings::refusal(const std::vector<std::pair<const char *, gio::VariantPtr>> &values) const {
    // Stops at the first failing pair, in the order given, and checks type before writability, so
    // the sentence names only that key.
    for (const auto &[key, newValue] : values) {
        if (!accepts(key, newValue.get())) {
            return QStringLiteral("The value for “%1” of %2 is not one GNOME takes, so Moorvane "
                                  "changed nothing.")
                .arg(QString::fromUtf8(key), id());
        }
        if (!g_settings_is_writable(m_settings.get(), key)) {
            return QStringLiteral("This system does not let “%1” of %2 be changed (it is "
                                  "locked or read-only), so Moorvane changed nothing.")
                .arg(QString::fromUtf8(key), id());
        }
    }
    return {};
}

std::optional<QString>
GnomeSettings::write(const std::vector<std::pair<const char *, gio::VariantPtr>> &values) {
    // Checked before anything is stored, so that a refused key leaves every value as it was.
    if (const QString refused = refusal(values); !refused.isEmpty()) {
        return refused;
    }
    // Delay mode holds every set in the object until apply or revert, which is what makes the
    // batch all or none.
    g_settings_delay(m_settings.get());
    bool stored = true;
    for (const auto &[key, newValue] : values) {
        // The set comes first in the expression, so every key is still attempted after one has
        // failed.
        stored = g_settings_set_value(m_settings.get(), key, newValue.get()) && stored;
    }
    if (!stored) {
        // Drops every change held since the delay, including those that did succeed.
        g_settings_revert(m_settings.get());
        return QStringLiteral("GNOME did not store the settings of %1, so Moorvane changed "
                              "nothing.")
            .arg(id());
    }
    g_settings_apply(m_settings.get());
    // Blocks until the backend has written the changes, so a reader that follows sees the new
    // values.
    g_settings_sync();
    return std::nullopt;
}

} // namespace moorvane
