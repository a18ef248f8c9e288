/*
 * Maps enumeration cases to their names in the JSON records and back. One table per enumeration
 * serves both directions, so a case and its name are written down only once. Lookups go down the
 * table in a straight line, which is enough for two or three rows.
 */
#include "core/json/JsonEnumNames.h"

#include <array>
#include <utility>

namespace moorvane {

namespace {

// Each row pairs a case with its name. Each case and each name should appear only once, since both
// lookups stop at the first row that matches.
template <typename Enum, std::size_t count>
using NameTable = std::array<std::pair<Enum, QLatin1String>, count>;

constexpr NameTable<DockItem::Kind, 2> itemKinds{{
    {DockItem::Kind::application, QLatin1String("application")},
    {DockItem::Kind::spacer, QLatin1String("spacer")},
}};

constexpr NameTable<DockOtherItem::Kind, 3> otherItemKinds{{
    {DockOtherItem::Kind::folder, QLatin1String("folder")},
    {DockOtherItem::Kind::file, QLatin1String("file")},
    {DockOtherItem::Kind::link, QLatin1String("link")},
}};

constexpr NameTable<DockAppearance::Position, 3> positions{{
    {DockAppearance::Position::left, QLatin1String("left")},
    {DockAppearance::Position::bottom, QLatin1String("bottom")},
    {DockAppearance::Position::right, QLatin1String("right")},
}};

template <typename Enum, std::size_t count>
QLatin1String nameIn(const NameTable<Enum, count> &table, Enum value) {
    // A case with no row gives an empty QLatin1String, not a failure.
    for (const auto &[tableValue, tableName] : table) {
        if (tableValue == value)
            return tableName;
    }
    return {};
}

template <typename Enum, std::size_t count>
std::optional<Enum> valueIn(const NameTable<Enum, count> &table, const QString &name) {
    // The match is exact and case-sensitive, so "Folder" gives none where "folder" gives folder.
    for (const auto &[tableValue, tableName] : table) {
        if (tableName == name)
            return tableValue;
    }
    return std::nullopt;
}

} // namespace

QLatin1String JsonEnumNames::name(DockItem::Kind kind) {
    return nameIn(itemKinds, kind);
}

QLatin1String JsonEnumNames::name(DockOtherItem::Kind kind) {
    return nameIn(otherItemKinds, kind);
}

QLatin1String JsonEnumNames::name(DockAppearance::Position position) {
    return nameIn(positions, position);
}

std::optional<DockItem::Kind> JsonEnumNames::itemKind(const QString &name) {
    return valueIn(itemKinds, name);
}

std::optional<DockOtherItem::Kind> JsonEnumNames::otherItemKind(const QString &name) {
    return valueIn(otherItemKinds, name);
}

std::optional<DockAppearance::Position> JsonEnumNames::position(const QString &name) {
    return valueIn(positions, name);
}

} // namespace moorvane
