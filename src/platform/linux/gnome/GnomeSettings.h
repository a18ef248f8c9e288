#pragma once

#include "platform/linux/gnome/GnomeSettingsSource.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace moorvane {

// One installed GSettings schema and its values in the user's store.
class GnomeSettings {
public:
    // None when the schema is not installed.
    static std::optional<GnomeSettings> open(const GnomeSettingsSource &source, const char *id);
    // A relocatable schema's settings at `path`; none when the schema is not installed or
    // has a fixed path of its own.
    static std::optional<GnomeSettings> open(const GnomeSettingsSource &source, const char *id,
                                             const QByteArray &path);

    QString id() const;
    bool hasKey(const char *key) const;
    // The stored value, or the schema's default; never null for a key the schema has.
    gio::VariantPtr value(const char *key) const;
    // The value in GVariant's text form, with its type where the text alone would not say it.
    QString printed(const char *key) const;
    // The text as a value this key takes (its type, within its range); none otherwise.
    gio::VariantPtr parsed(const char *key, const QString &text) const;
    // Whether a write of this value would be stored as it is.
    bool accepts(const char *key, GVariant *value) const;

    // Why these values cannot be stored, as a sentence for the user; empty when they can.
    QString refusal(const std::vector<std::pair<const char *, gio::VariantPtr>> &values) const;
    // Stores all the values or none, and waits until the store has them. The error, a
    // sentence for the user, names a key the system does not let be changed.
    std::optional<QString>
    write(const std::vector<std::pair<const char *, gio::VariantPtr>> &values);

private:
    GnomeSettings(gio::SchemaPtr schema, gio::ObjectPtr<GSettings> settings);

    gio::SchemaPtr m_schema;
    gio::ObjectPtr<GSettings> m_settings;
};

} // namespace moorvane
