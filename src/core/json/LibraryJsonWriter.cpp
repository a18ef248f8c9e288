/*
 * Turns library records into QJsonObject trees for LibraryCodec to print, one function per record,
 * nesting child records as objects and arrays. Absent optional fields are left out and never
 * written as null. Identifiers and dates go through LibraryCodec's formatters, so reading the
 * output back finds it in written form. QJsonObject keeps its keys sorted, so the order of the
 * insert calls does not affect the text.
 */
#include "core/json/LibraryJsonWriter.h"

#include "core/json/JsonEnumNames.h"
#include "core/json/LibraryCodec.h"
#include "core/json/LibraryJsonKeys.h"

namespace moorvane {

namespace keys = library_json_keys;

namespace {

// Each overload writes nothing for an absent field, matching the reader, which reads a missing
// member as absent.
void insertIfPresent(QJsonObject &object, QLatin1String key, const std::optional<QString> &value) {
    if (value)
        object.insert(key, *value);
}

void insertIfPresent(QJsonObject &object, QLatin1String key, const std::optional<bool> &value) {
    if (value)
        object.insert(key, *value);
}

// Identifiers go out in the upper-case hyphenated form that parseUuid reads back.
void insertIfPresent(QJsonObject &object, QLatin1String key, const std::optional<QUuid> &value) {
    if (value)
        object.insert(key, LibraryCodec::formatUuid(*value));
}

// Enumerations passed to this template are stored through rawValue() as numbers, the form
// folderOption reads back; enumerations stored as names go through JsonEnumNames::name instead.
template <typename Enum>
void insertIfPresent(QJsonObject &object, QLatin1String key, const std::optional<Enum> &value) {
    if (value)
        object.insert(key, rawValue(*value));
}

// Replaces the member's value, or removes the member when the field is absent.
template <typename Value>
void replaceOrRemove(QJsonObject &object, QLatin1String key, const std::optional<Value> &value) {
    // The removal matters because tiles start from itemMembers(): a placeholder left in place
    // would be written as null, which the reader counts as not in written form.
    if (value)
        object.insert(key, *value);
    else
        object.remove(key);
}

// Every member an application tile can have, each with a null placeholder. Inserting a new
// member costs a temporary value for its key, replacing the value of one already there does
// not, so tiles (most of a library) start from a copy of this object and every member is then
// given its value or removed.
const QJsonObject &itemMembers() {
    // Built once on first use and then shared; each tile copies it and fills it in.
    static const QJsonObject members = [] {
        QJsonObject object;
        for (const QLatin1String key :
             {keys::id, keys::kind, keys::bundleIdentifier, keys::bookmarkPath, keys::displayName,
              keys::opensWhenUsed, keys::openTarget})
            object.insert(key, QJsonValue::Null);
        return object;
    }();
    return members;
}

// Appends in list order, so reading the array back gives the records in the same order.
template <typename Record, typename Write>
QJsonArray arrayOf(const QList<Record> &records, Write write) {
    QJsonArray array;
    for (const Record &record : records)
        array.append(write(record));
    return array;
}

} // namespace

QJsonObject LibraryJsonWriter::library(const DockLibrary &library) {
    QJsonObject object;
    // Always written, even for a library read without one, which is why the reader notes a
    // defaulted member.
    object.insert(keys::schemaVersion, library.schemaVersion);
    object.insert(keys::profiles, arrayOf(library.profiles, &LibraryJsonWriter::profile));
    insertIfPresent(object, keys::activeProfileID, library.activeProfileID);
    insertIfPresent(object, keys::lastAppliedSignature, library.lastAppliedSignature);
    insertIfPresent(object, keys::focusRestoreProfileID, library.focusRestoreProfileID);
    // A present but empty list is written as [], distinct from leaving the field out.
    if (library.displayRules)
        object.insert(keys::displayRules,
                      arrayOf(*library.displayRules, &LibraryJsonWriter::displayRule));
    if (library.alwaysKeepOpen)
        object.insert(keys::alwaysKeepOpen,
                      arrayOf(*library.alwaysKeepOpen, &LibraryJsonWriter::keepOpenApp));
    return object;
}

QJsonObject LibraryJsonWriter::profile(const DockProfile &profile) {
    QJsonObject object;
    // id, name, color, items and both dates are always written, matching the members the reader
    // requires.
    object.insert(keys::id, LibraryCodec::formatUuid(profile.id));
    object.insert(keys::name, profile.name);
    object.insert(keys::color, color(profile.color));
    object.insert(keys::items, items(profile.items));
    if (profile.otherItems)
        object.insert(keys::otherItems,
                      arrayOf(*profile.otherItems, &LibraryJsonWriter::otherItem));
    if (profile.appearance)
        object.insert(keys::appearance, appearance(*profile.appearance));
    insertIfPresent(object, keys::quitOthersOnSwitch, profile.quitOthersOnSwitch);
    // Dates are written in UTC without milliseconds, ending in "Z".
    object.insert(keys::createdAt, LibraryCodec::formatDate(profile.createdAt));
    object.insert(keys::updatedAt, LibraryCodec::formatDate(profile.updatedAt));
    return object;
}

QJsonObject LibraryJsonWriter::item(const DockItem &item) {
    // The copy holds all seven tile members as null: id and kind are replaced below, and
    // replaceOrRemove settles the five optional ones.
    QJsonObject object = itemMembers();
    object.insert(keys::id, LibraryCodec::formatUuid(item.id));
    object.insert(keys::kind, JsonEnumNames::name(item.kind));
    replaceOrRemove(object, keys::bundleIdentifier, item.bundleIdentifier);
    replaceOrRemove(object, keys::bookmarkPath, item.bookmarkPath);
    replaceOrRemove(object, keys::displayName, item.displayName);
    replaceOrRemove(object, keys::opensWhenUsed, item.opensWhenUsed);
    replaceOrRemove(object, keys::openTarget, item.openTarget);
    return object;
}

// Documents tiles start from an empty object and gain only their present members, so nothing needs
// removing.
QJsonObject LibraryJsonWriter::otherItem(const DockOtherItem &item) {
    QJsonObject object;
    object.insert(keys::id, LibraryCodec::formatUuid(item.id));
    object.insert(keys::kind, JsonEnumNames::name(item.kind));
    insertIfPresent(object, keys::path, item.path);
    insertIfPresent(object, keys::url, item.url);
    insertIfPresent(object, keys::label, item.label);
    insertIfPresent(object, keys::display, item.display);
    insertIfPresent(object, keys::sort, item.sort);
    insertIfPresent(object, keys::view, item.view);
    return object;
}

QJsonObject LibraryJsonWriter::appearance(const DockAppearance &appearance) {
    QJsonObject object;
    object.insert(keys::isEnabled, appearance.isEnabled);
    object.insert(keys::tileSize, appearance.tileSize);
    object.insert(keys::magnification, appearance.magnification);
    object.insert(keys::largeSize, appearance.largeSize);
    // The position is written as the name JsonEnumNames maps back when reading.
    object.insert(keys::position, JsonEnumNames::name(appearance.position));
    object.insert(keys::autohide, appearance.autohide);
    object.insert(keys::showRecents, appearance.showRecents);
    return object;
}

QJsonObject LibraryJsonWriter::color(const ProfileColor &color) {
    QJsonObject object;
    object.insert(keys::hex, color.hex);
    return object;
}

QJsonObject LibraryJsonWriter::displayRule(const DisplayRule &rule) {
    QJsonObject object;
    object.insert(keys::id, LibraryCodec::formatUuid(rule.id));
    object.insert(keys::setKey, rule.setKey);
    object.insert(keys::setName, rule.setName);
    object.insert(keys::profileID, LibraryCodec::formatUuid(rule.profileID));
    return object;
}

QJsonObject LibraryJsonWriter::keepOpenApp(const KeepOpenApp &app) {
    QJsonObject object;
    object.insert(keys::bundleIdentifier, app.bundleIdentifier);
    object.insert(keys::name, app.name);
    return object;
}

// Public so LibraryCodec can encode a bare list of tiles as a top-level array.
QJsonArray LibraryJsonWriter::items(const QList<DockItem> &items) {
    return arrayOf(items, &LibraryJsonWriter::item);
}

} // namespace moorvane
