/*
 * Builds the library records from a JsonObjectReader, one function per record, descending into
 * child records through readers made for sub-objects and array elements. Each function reads the
 * record's members and calls noteUnreadMembers() after all of its reads, so any member the record
 * does not know takes the document out of written form. Failures go into the shared outcome. The
 * functions keep reading and return partly filled records, which the caller must discard.
 */
#include "core/json/LibraryJsonReader.h"

#include "core/json/JsonEnumNames.h"
#include "core/json/LibraryJsonKeys.h"

#include <limits>

namespace moorvane {

namespace keys = library_json_keys;

namespace {

// Files from before the version number was written are version 1.
constexpr int unversionedSchema = 1;

// Reads one record per element reader, in array order, so the list keeps the array's order. The
// readers are a local copy because each read function takes a non-const reader.
template <typename Record>
QList<Record> recordsOf(QList<JsonObjectReader> readers, Record (*read)(JsonObjectReader &)) {
    QList<Record> records;
    records.reserve(readers.size());
    for (JsonObjectReader &reader : readers)
        records.append(read(reader));
    return records;
}

// A missing array stays absent instead of becoming an empty list, so the writer leaves it out
// again rather than writing [].
template <typename Record>
std::optional<QList<Record>> recordsOf(std::optional<QList<JsonObjectReader>> readers,
                                       Record (*read)(JsonObjectReader &)) {
    if (!readers)
        return std::nullopt;
    return recordsOf(*readers, read);
}

// A folder option stored as its raw number; numbers that name no case fail the member.
template <typename Option>
std::optional<Option> folderOption(JsonObjectReader &reader, QLatin1String key,
                                   std::optional<Option> (*fromRaw)(qint64), const QString &what) {
    // A missing or null member yields no option and no failure; a non-integral or non-number value
    // fails inside optionalInteger().
    const std::optional<qint64> raw = reader.optionalInteger(key);
    if (!raw)
        return std::nullopt;
    // fromRaw decides which numbers name a case. If 7 named no sort, the member would fail with "7
    // is not a folder sort", and the empty option leaves the field absent.
    const std::optional<Option> option = fromRaw(*raw);
    if (!option)
        reader.fail(key, QString::number(*raw) + QStringLiteral(" is not a ") + what);
    return option;
}

// A string member naming an enumeration case; a name that is not listed fails the member.
template <typename Enum>
Enum enumeration(JsonObjectReader &reader, QLatin1String key,
                 std::optional<Enum> (*fromName)(const QString &), const QString &what) {
    // Once failed() reports a failure, no name is looked up and a value-initialized enumeration is
    // returned, which is acceptable because the record will be discarded.
    const QString name = reader.string(key);
    if (reader.failed())
        return {};
    const std::optional<Enum> value = fromName(name);
    if (!value) {
        // For example, a kind of "widget" fails with "\"widget\" is not an application tile kind".
        reader.fail(key, JsonObjectReader::quoted(name) + QStringLiteral(" is not ") + what);
        return {};
    }
    return *value;
}

} // namespace

DockLibrary LibraryJsonReader::library(JsonObjectReader &reader) {
    DockLibrary library;
    // A missing version reads as 1. Because the writer always writes schemaVersion,
    // noteDefaulted() marks such a document as not in written form.
    const std::optional<qint64> version = reader.optionalInteger(keys::schemaVersion);
    if (!version)
        reader.noteDefaulted();
    // Without this range check, the cast below would wrap a value such as 4294967297 to 1 instead
    // of failing the member.
    if (version &&
        (*version < std::numeric_limits<int>::min() || *version > std::numeric_limits<int>::max()))
        reader.fail(keys::schemaVersion,
                    QString::number(*version) + QStringLiteral(" is not a schema version"));
    library.schemaVersion = version ? static_cast<int>(*version) : unversionedSchema;
    // profiles is read with objects(), so a library without the array fails; the optional arrays
    // below stay absent when missing.
    library.profiles = recordsOf(reader.objects(keys::profiles), &LibraryJsonReader::profile);
    library.activeProfileID = reader.optionalUuid(keys::activeProfileID);
    library.lastAppliedSignature = reader.optionalString(keys::lastAppliedSignature);
    library.focusRestoreProfileID = reader.optionalUuid(keys::focusRestoreProfileID);
    library.displayRules =
        recordsOf(reader.optionalObjects(keys::displayRules), &LibraryJsonReader::displayRule);
    library.alwaysKeepOpen =
        recordsOf(reader.optionalObjects(keys::alwaysKeepOpen), &LibraryJsonReader::keepOpenApp);
    // Comes after every read of the library's members, so each known member has already been
    // counted as found.
    reader.noteUnreadMembers();
    return library;
}

DockProfile LibraryJsonReader::profile(JsonObjectReader &reader) {
    DockProfile profile;
    profile.id = reader.uuid(keys::id);
    profile.name = reader.string(keys::name);
    // Kept in a named local because color() takes a non-const reference; it refers to reader,
    // which outlives it.
    JsonObjectReader colorReader = reader.object(keys::color);
    profile.color = color(colorReader);
    profile.items = recordsOf(reader.objects(keys::items), &LibraryJsonReader::item);
    profile.otherItems =
        recordsOf(reader.optionalObjects(keys::otherItems), &LibraryJsonReader::otherItem);
    // The appearance is read only when the member is present, so a missing appearance stays absent
    // rather than failing its required members.
    if (std::optional<JsonObjectReader> appearanceReader = reader.optionalObject(keys::appearance))
        profile.appearance = appearance(*appearanceReader);
    profile.quitOthersOnSwitch = reader.optionalBoolean(keys::quitOthersOnSwitch);
    // Both dates are required and must be in the exact form LibraryCodec::parseDate accepts.
    profile.createdAt = reader.date(keys::createdAt);
    profile.updatedAt = reader.date(keys::updatedAt);
    reader.noteUnreadMembers();
    return profile;
}

DockItem LibraryJsonReader::item(JsonObjectReader &reader) {
    DockItem item;
    item.id = reader.uuid(keys::id);
    // kind is required: a missing, null or unlisted name fails the tile.
    item.kind = enumeration(reader, keys::kind, &JsonEnumNames::itemKind,
                            QStringLiteral("an application tile kind"));
    item.bundleIdentifier = reader.optionalString(keys::bundleIdentifier);
    item.bookmarkPath = reader.optionalString(keys::bookmarkPath);
    item.displayName = reader.optionalString(keys::displayName);
    item.opensWhenUsed = reader.optionalBoolean(keys::opensWhenUsed);
    item.openTarget = reader.optionalString(keys::openTarget);
    reader.noteUnreadMembers();
    return item;
}

DockOtherItem LibraryJsonReader::otherItem(JsonObjectReader &reader) {
    DockOtherItem item;
    item.id = reader.uuid(keys::id);
    item.kind = enumeration(reader, keys::kind, &JsonEnumNames::otherItemKind,
                            QStringLiteral("a documents tile kind"));
    item.path = reader.optionalString(keys::path);
    item.url = reader.optionalString(keys::url);
    item.label = reader.optionalString(keys::label);
    // The three folder options are stored as raw integers, each checked against its own
    // enumeration's cases.
    item.display = folderOption(reader, keys::display, &folderDisplayFromRaw,
                                QStringLiteral("folder display"));
    item.sort = folderOption(reader, keys::sort, &folderSortFromRaw, QStringLiteral("folder sort"));
    item.view = folderOption(reader, keys::view, &folderViewFromRaw, QStringLiteral("folder view"));
    reader.noteUnreadMembers();
    return item;
}

DockAppearance LibraryJsonReader::appearance(JsonObjectReader &reader) {
    DockAppearance appearance;
    appearance.isEnabled = reader.boolean(keys::isEnabled);
    appearance.tileSize = reader.number(keys::tileSize);
    appearance.magnification = reader.boolean(keys::magnification);
    appearance.largeSize = reader.number(keys::largeSize);
    appearance.position = enumeration(reader, keys::position, &JsonEnumNames::position,
                                      QStringLiteral("a Dock position"));
    appearance.autohide = reader.boolean(keys::autohide);
    appearance.showRecents = reader.boolean(keys::showRecents);
    reader.noteUnreadMembers();
    return appearance;
}

ProfileColor LibraryJsonReader::color(JsonObjectReader &reader) {
    // The color object's only member is the required hex string, taken as it stands.
    ProfileColor color{reader.string(keys::hex)};
    reader.noteUnreadMembers();
    return color;
}

DisplayRule LibraryJsonReader::displayRule(JsonObjectReader &reader) {
    DisplayRule rule;
    rule.id = reader.uuid(keys::id);
    rule.setKey = reader.string(keys::setKey);
    rule.setName = reader.string(keys::setName);
    rule.profileID = reader.uuid(keys::profileID);
    reader.noteUnreadMembers();
    return rule;
}

// Both members are required, unlike the optional bundleIdentifier of an application tile.
KeepOpenApp LibraryJsonReader::keepOpenApp(JsonObjectReader &reader) {
    KeepOpenApp app;
    app.bundleIdentifier = reader.string(keys::bundleIdentifier);
    app.name = reader.string(keys::name);
    reader.noteUnreadMembers();
    return app;
}

} // namespace moorvane
