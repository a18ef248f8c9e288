/*
 * Presents GNOME Shell's favourite apps as a DockTarget, together with Dash to Dock's position,
 * icon size and hiding settings when that schema is installed. Two GnomeSettings handles opened at
 * construction carry every read and write, and either one may be null. readItems turns each
 * favourite desktop ID into an application DockItem, and write turns items back into IDs through
 * favouriteOf. snapshot records each setting as schema, key and GVariant text. writeSnapshot
 * checks every record against the installed schemas before it changes anything. Both writers check
 * every refusal first, then write the dock settings before the favourites.
 */
#include "platform/linux/gnome/GnomeDockTarget.h"

#include "core/signature/DockLayout.h"
#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/apps/DesktopEntryInspector.h"
#include "platform/linux/gnome/GVariantStrings.h"

#include <QUuid>
#include <algorithm>
#include <cmath>
#include <vector>

namespace moorvane {

namespace {

// A favourite GIO could look up: no empty ID, no folder separator, no control character.
bool couldNameAnEntry(const QString &desktopId) {
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/'))) {
        return false;
    }
    return std::none_of(desktopId.cbegin(), desktopId.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The same member names are used by record and by valuesOf, so a snapshot and its restore agree.
const QString desktopSuffix = QStringLiteral(".desktop");
const QString schemaMember = QStringLiteral("schema");
const QString keyMember = QStringLiteral("key");
const QString valueMember = QStringLiteral("value");

// None when the key is absent or not boolean. The callers treat that as false.
std::optional<bool> boolOf(const GnomeSettings &settings, const char *key) {
    const gio::VariantPtr value = settings.value(key);
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN)) {
        return std::nullopt;
    }
    return g_variant_get_boolean(value.get()) != FALSE;
}

// The switch covers every enumerator. The final return handles a value outside them.
const char *positionName(DockAppearance::Position position) {
    switch (position) {
    case DockAppearance::Position::left:
        return "LEFT";
    case DockAppearance::Position::right:
        return "RIGHT";
    case DockAppearance::Position::bottom:
        return "BOTTOM";
    }
    return "BOTTOM";
}

// Rounds to the nearest integer, then clamps into the icon bounds, so 47.6 becomes 48.
int iconSizeOf(double tileSize) {
    return std::clamp(static_cast<int>(std::lround(tileSize)), GnomeDockTarget::smallestIcon,
                      GnomeDockTarget::largestIcon);
}

// The dock's settings as a backup keeps them: the value in GVariant's text form, so that
// every value comes back exactly and any character survives the backup's XML.
PlistValue record(const GnomeSettings &settings, const char *key) {
    // One record is a dictionary of three strings: the schema ID, the key name and the printed
    // value.
    PlistValue entry = PlistValue::dictionary();
    entry.setMember(schemaMember, PlistValue::string(settings.id()));
    entry.setMember(keyMember, PlistValue::string(QString::fromUtf8(key)));
    entry.setMember(valueMember, PlistValue::string(settings.printed(key)));
    return entry;
}

// The values of `records` for `settings`, only of `keys`; none when a record is of another
// schema or key, or its value is not one the key takes.
std::optional<std::vector<std::pair<const char *, gio::VariantPtr>>>
valuesOf(const PlistNode &records, const GnomeSettings &settings,
         const std::vector<const char *> &keys) {
    std::vector<std::pair<const char *, gio::VariantPtr>> values;
    // A single mismatched record rejects the whole list. An empty list gives an empty vector, and
    // the callers decide what that means.
    for (const PlistNode &entry : records.elements()) {
        if (entry.member(schemaMember).toString() != settings.id()) {
            return std::nullopt;
        }
        // A missing key becomes an empty string, which matches no name in keys.
        const QString key = entry.member(keyMember).toString().value_or(QString());
        const auto known = std::find_if(keys.cbegin(), keys.cend(), [&key](const char *name) {
            return key == QLatin1String(name);
        });
        if (known == keys.cend()) {
            return std::nullopt;
        }
        // parsed reads the text as a value for this key and gives null when it does not fit.
        gio::VariantPtr value =
            settings.parsed(*known, entry.member(valueMember).toString().value_or(QString()));
        if (!value) {
            return std::nullopt;
        }
        // Stores *known rather than key, so the pointer is the key name from keys and outlives
        // this loop.
        values.emplace_back(*known, std::move(value));
    }
    return values;
}

// A function-local static, so it is built on first use. Its order is the order in which snapshot
// records the dock settings.
const std::vector<const char *> &dockKeys() {
    static const std::vector<const char *> keys = {
        GnomeDockTarget::positionKey, GnomeDockTarget::iconSizeKey, GnomeDockTarget::fixedKey,
        GnomeDockTarget::autohideKey, GnomeDockTarget::intellihideKey};
    return keys;
}

} // namespace

// Either handle is null when its schema cannot be opened, and the methods below check for that
// before use.
GnomeDockTarget::GnomeDockTarget(const GnomeSettingsSource &source)
    : m_shell(GnomeSettings::open(source, shellSchema))
    , m_dock(GnomeSettings::open(source, dashToDockSchema)) {}

QString GnomeDockTarget::name() const {
    return hasDashToDock() ? QStringLiteral("Dash to Dock (GNOME Shell)")
                           : QStringLiteral("the GNOME dash");
}

// Without Dash to Dock, size, position and autohide are also listed as lacking, ahead of the three
// that are always lacking.
DockTarget::Capabilities GnomeDockTarget::capabilities() const {
    QStringList lacked{QStringLiteral("Magnification"), QStringLiteral("Magnified size"),
                       QStringLiteral("Show suggested and recent apps in Dock")};
    if (!hasDashToDock()) {
        lacked = QStringList{QStringLiteral("Size"), QStringLiteral("Position on screen"),
                             QStringLiteral("Automatically hide and show the Dock")} +
                 lacked;
    }
    return {Effect::live, {DockItem::Kind::application}, {}, hasDashToDock(), lacked};
}

// An empty string means the favourites can be read. write and writeSnapshot stop on any other
// result, which also makes sure m_shell is non-null before they dereference it.
QString GnomeDockTarget::readProblem() const {
    if (!m_shell || !m_shell->hasKey(favouritesKey)) {
        return QStringLiteral("The GNOME Shell's settings (%1) are not installed on this "
                              "machine, so Moorvane cannot read the GNOME dock.")
            .arg(QString::fromUtf8(shellSchema));
    }
    return {};
}

// A value that is not a string array gives an empty list through stringsOf.
QStringList GnomeDockTarget::favourites() const {
    if (!m_shell) {
        return {};
    }
    const gio::VariantPtr value = m_shell->value(favouritesKey);
    return gio::stringsOf(value.get());
}

// Each call makes a new UUID, so two reads of the same favourite give different ids. asHeld puts
// the caller's id back.
DockItem GnomeDockTarget::itemOf(const QString &favourite) {
    // "org.gnome.Nautilus.desktop" becomes the identifier "org.gnome.Nautilus".
    const QString identifier =
        favourite.endsWith(desktopSuffix) ? favourite.chopped(desktopSuffix.size()) : favourite;
    // A favourite that is not installed stays a record of its ID: the Shell keeps it too.
    const std::optional<DesktopAppInfo> entry =
        couldNameAnEntry(favourite) ? DesktopAppInfo::fromDesktopFileId(favourite) : std::nullopt;
    return DockItem::application(QUuid::createUuid(), identifier,
                                 entry ? std::optional<QString>(entry->filePath()) : std::nullopt,
                                 entry ? std::optional<QString>(entry->displayName())
                                       : std::nullopt);
}

// A bundle identifier is preferred. Without one, the ID is worked out from the item's
// bookmarkPath.
std::optional<QString> GnomeDockTarget::favouriteOf(const DockItem &item) {
    if (item.kind != DockItem::Kind::application) {
        return std::nullopt;
    }
    std::optional<QString> favourite;
    if (item.bundleIdentifier && !item.bundleIdentifier->isEmpty()) {
        // "org.gnome.Nautilus" becomes "org.gnome.Nautilus.desktop", and an ID that already has
        // the suffix is kept as it is.
        favourite = item.bundleIdentifier->endsWith(desktopSuffix)
                        ? *item.bundleIdentifier
                        : *item.bundleIdentifier + desktopSuffix;
    } else if (item.bookmarkPath) {
        // The inspector derives an identifier from the file, and the suffix is added to it.
        if (const std::optional<QString> id =
                DesktopEntryInspector().bundleIdentifier(*item.bookmarkPath)) {
            favourite = *id + desktopSuffix;
        }
    }
    // GSettings strings end at a NUL: such an ID would be stored cut short, naming another.
    if (!favourite || favourite->contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return favourite;
}

QList<DockItem> GnomeDockTarget::readItems() const {
    QList<DockItem> items;
    const QStringList pinned = favourites();
    items.reserve(pinned.size());
    for (const QString &favourite : pinned) {
        items.append(itemOf(favourite));
    }
    return items;
}

// GNOME's favourites hold only applications, so there are never other items.
QList<DockOtherItem> GnomeDockTarget::readOthers() const {
    return {};
}

DockAppearance GnomeDockTarget::readAppearance() const {
    DockAppearance appearance;
    if (!m_dock) {
        return appearance;
    }
    // A missing value, or one that is not a string, leaves the default position in place.
    if (const gio::VariantPtr position = m_dock->value(positionKey);
        position && g_variant_is_of_type(position.get(), G_VARIANT_TYPE_STRING)) {
        const QLatin1String edge(g_variant_get_string(position.get(), nullptr));
        // The top edge has no counterpart in a dock's settings; the bottom is the nearest.
        appearance.position = edge == QLatin1String("LEFT")    ? DockAppearance::Position::left
                              : edge == QLatin1String("RIGHT") ? DockAppearance::Position::right
                                                               : DockAppearance::Position::bottom;
    }
    if (const gio::VariantPtr size = m_dock->value(iconSizeKey);
        size && g_variant_is_of_type(size.get(), G_VARIANT_TYPE_INT32)) {
        appearance.tileSize = iconSizeOf(g_variant_get_int32(size.get()));
    }
    // Not fixed, the dock hides only when one of its ways of hiding is on.
    const bool fixed = boolOf(*m_dock, fixedKey).value_or(false);
    // For example, fixed false, autohide false and intellihide true give autohide true. fixed true
    // always gives false.
    appearance.autohide = !fixed && (boolOf(*m_dock, autohideKey).value_or(false) ||
                                     boolOf(*m_dock, intellihideKey).value_or(false));
    return appearance;
}

// The dock settings that write would apply, in PlistValue form, and nothing without Dash to Dock.
// The extra autohide key that dockValues may add is not listed here.
QList<QPair<QString, PlistValue>>
GnomeDockTarget::settingValues(const DockAppearance &appearance) const {
    if (!m_dock) {
        return {};
    }
    return {{QString::fromUtf8(positionKey),
             PlistValue::string(QString::fromUtf8(positionName(appearance.position)))},
            {QString::fromUtf8(iconSizeKey), PlistValue::integer(iconSizeOf(appearance.tileSize))},
            {QString::fromUtf8(fixedKey), PlistValue::boolean(!appearance.autohide)}};
}

// Requires m_dock to be non-null, since boolOf reads *m_dock. write calls it only in that case.
std::vector<std::pair<const char *, gio::VariantPtr>>
GnomeDockTarget::dockValues(const DockAppearance &appearance) const {
    std::vector<std::pair<const char *, gio::VariantPtr>> values;
    values.emplace_back(positionKey,
                        gio::adopt(g_variant_new_string(positionName(appearance.position))));
    values.emplace_back(iconSizeKey,
                        gio::adopt(g_variant_new_int32(iconSizeOf(appearance.tileSize))));
    values.emplace_back(fixedKey, gio::adopt(g_variant_new_boolean(!appearance.autohide)));
    // A dock that is not fixed but has every way of hiding off never hides.
    if (appearance.autohide && !boolOf(*m_dock, autohideKey).value_or(false) &&
        !boolOf(*m_dock, intellihideKey).value_or(false)) {
        // For example, with autohide and intellihide both off, asking for autohide writes fixed
        // false and autohide true. If intellihide is already on, only fixed changes.
        values.emplace_back(autohideKey, gio::adopt(g_variant_new_boolean(TRUE)));
    }
    return values;
}

QString GnomeDockTarget::readSignature() const {
    // The signature covers the favourites only. The other items are always empty.
    return DockLayout::signature(readItems(), QList<DockOtherItem>{});
}

DockTarget::Snapshot GnomeDockTarget::snapshot() const {
    // items holds at most one record, for the favourites. others holds one record per dock key
    // that exists.
    Snapshot taken{PlistValue::array(), PlistValue::array()};
    if (m_shell && m_shell->hasKey(favouritesKey)) {
        taken.items.append(record(*m_shell, favouritesKey));
    }
    if (m_dock) {
        for (const char *key : dockKeys()) {
            if (m_dock->hasKey(key)) {
                taken.others.append(record(*m_dock, key));
            }
        }
    }
    return taken;
}

// Keeps the caller's id, so the held item can be matched to the item it came from.
std::optional<DockItem> GnomeDockTarget::asHeld(const DockItem &item) const {
    const std::optional<QString> favourite = favouriteOf(item);
    if (!favourite) {
        return std::nullopt;
    }
    DockItem held = itemOf(*favourite);
    held.id = item.id;
    return held;
}

// GNOME keeps no other items, so nothing of this kind is ever held.
std::optional<DockOtherItem> GnomeDockTarget::asHeld(const DockOtherItem &) const {
    return std::nullopt;
}

std::optional<QString> GnomeDockTarget::bundleIdentifier(const QString &path) const {
    return DesktopEntryInspector().bundleIdentifier(path);
}

QString GnomeDockTarget::displayName(const QString &path) const {
    return DesktopEntryInspector().displayName(path);
}

std::optional<QString> GnomeDockTarget::write(const QList<DockItem> &items,
                                              const std::optional<QList<DockOtherItem>> &,
                                              const std::optional<DockAppearance> &appearance) {
    if (const QString problem = readProblem(); !problem.isEmpty()) {
        return problem;
    }
    QStringList pinned;
    // Items that yield no favourite are skipped rather than failing the write.
    for (const DockItem &item : items) {
        if (const std::optional<QString> favourite = favouriteOf(item)) {
            pinned.append(*favourite);
        }
    }
    std::vector<std::pair<const char *, gio::VariantPtr>> shellValues;
    // An empty list is still written, which leaves the Shell with no favourites.
    shellValues.emplace_back(favouritesKey, gio::stringArray(pinned));
    std::vector<std::pair<const char *, gio::VariantPtr>> settings;
    // The dock settings are touched only when an appearance is given and enabled and Dash to Dock
    // is present.
    if (m_dock && appearance && appearance->isEnabled) {
        settings = dockValues(*appearance);
    }
    // Both refusals come first, so that the favourites are not changed without the settings.
    if (const QString refused = m_shell->refusal(shellValues); !refused.isEmpty()) {
        return refused;
    }
    if (m_dock && !settings.empty()) {
        if (const QString refused = m_dock->refusal(settings); !refused.isEmpty()) {
            return refused;
        }
        // The dock settings are written before the favourites, and an error here stops the write
        // before the favourites change.
        if (const std::optional<QString> error = m_dock->write(settings)) {
            return error;
        }
    }
    if (const std::optional<QString> error = m_shell->write(shellValues)) {
        return error;
    }
    // Reads the list back after writing, so a store that accepts the call but then holds a
    // different list is still reported.
    if (favourites() != pinned) {
        return QStringLiteral("GNOME's settings did not keep the new favourites.");
    }
    return std::nullopt;
}

std::optional<QString> GnomeDockTarget::writeSnapshot(const Snapshot &snapshot) {
    if (const QString problem = readProblem(); !problem.isEmpty()) {
        return problem;
    }
    const QString foreign = QStringLiteral("This backup does not hold the GNOME dock's settings "
                                           "as Moorvane keeps them, so nothing was changed.");
    // The favourites record must be present. An empty items list counts as a backup of something
    // else.
    const std::optional<std::vector<std::pair<const char *, gio::VariantPtr>>> shellValues =
        valuesOf(snapshot.items.node(), *m_shell, {favouritesKey});
    if (!shellValues || shellValues->empty()) {
        return foreign;
    }
    std::vector<std::pair<const char *, gio::VariantPtr>> dockValuesKept;
    // With no dock records the dock settings stay as they are, even when Dash to Dock is
    // installed.
    if (snapshot.others.node().size() > 0) {
        if (!m_dock) {
            return QStringLiteral("This backup holds Dash to Dock's settings, and Dash to Dock "
                                  "is not installed now, so nothing was changed.");
        }
        std::optional<std::vector<std::pair<const char *, gio::VariantPtr>>> values =
            valuesOf(snapshot.others.node(), *m_dock, dockKeys());
        if (!values) {
            return foreign;
        }
        dockValuesKept = std::move(*values);
    }
    // The refusals of both schemas are checked before anything is written, as in write.
    if (const QString refused = m_shell->refusal(*shellValues); !refused.isEmpty()) {
        return refused;
    }
    if (!dockValuesKept.empty()) {
        if (const QString refused = m_dock->refusal(dockValuesKept); !refused.isEmpty()) {
            return refused;
        }
        if (const std::optional<QString> error = m_dock->write(dockValuesKept)) {
            return error;
        }
    }
    // The favourites are written last, and their error, if any, is the result.
    return m_shell->write(*shellValues);
}

// The target reports its effect as live, so done is called at once with an empty result.
void GnomeDockTarget::takeEffect(QObject *, const EffectDone &done) {
    done({});
}

} // namespace moorvane
