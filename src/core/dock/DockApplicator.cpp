#include "core/dock/DockApplicator.h"

#include "core/dock/DockKeys.h"
#include "core/dock/DockTileParser.h"
#include "core/signature/DockLayout.h"

namespace moorvane {

namespace {

// The array stored under the key, or null. The Dock rewrites a tile array whole, so one
// element that is not a tile dictionary means the array is not one the Dock wrote: nothing
// of it is used.
PlistValue tileArray(const platform::DockPreferenceDomain &domain, const QString &key) {
    PlistValue value = domain.value(key);
    const PlistNode array = value.node();
    if (!array.isArray()) {
        return {};
    }
    const qsizetype count = array.size();
    for (qsizetype index = 0; index < count; ++index) {
        if (!array.at(index).isDictionary()) {
            return {};
        }
    }
    return value;
}

// The tiles are read in place, as views into the one copy the domain handed out.
template <typename Item, typename Parse>
QList<Item> parsedTiles(const PlistValue &tiles, Parse parse) {
    const PlistNode array = tiles.node();
    const qsizetype count = array.size();
    QList<Item> items;
    items.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        if (std::optional<Item> item = parse(array.at(index))) {
            items.append(std::move(*item));
        }
    }
    return items;
}

QList<DockItem> pinnedItemsIn(const platform::DockPreferenceDomain &domain,
                              const DockTileParser &parser) {
    return parsedTiles<DockItem>(tileArray(domain, DockKeys::persistentApps),
                                 [&](const PlistNode &tile) { return parser.parseTile(tile); });
}

QList<DockOtherItem> otherItemsIn(const platform::DockPreferenceDomain &domain,
                                  const DockTileParser &parser) {
    return parsedTiles<DockOtherItem>(
        tileArray(domain, DockKeys::persistentOthers),
        [&](const PlistNode &tile) { return parser.parseOtherTile(tile); });
}

DockAppearance::Position positionFrom(const std::optional<QString> &orientation) {
    if (orientation == QLatin1String("left")) {
        return DockAppearance::Position::left;
    }
    if (orientation == QLatin1String("right")) {
        return DockAppearance::Position::right;
    }
    return DockAppearance::Position::bottom;
}

} // namespace

DockApplicator::DockApplicator(platform::DockPreferenceDomain &domain,
                               const platform::BundleInspector &bundles)
    : m_domain(domain)
    , m_bundles(bundles) {}

QList<DockItem> DockApplicator::readPinnedItems() const {
    m_domain.synchronize();
    return pinnedItemsIn(m_domain, DockTileParser(m_bundles));
}

QList<DockOtherItem> DockApplicator::readOtherItems() const {
    m_domain.synchronize();
    return otherItemsIn(m_domain, DockTileParser(m_bundles));
}

QList<PlistValue> DockApplicator::readRawPersistentApps() const {
    return readRawArray(DockKeys::persistentApps);
}

QList<PlistValue> DockApplicator::readRawPersistentOthers() const {
    return readRawArray(DockKeys::persistentOthers);
}

QList<PlistValue> DockApplicator::readRawArray(const QString &key) const {
    m_domain.synchronize();
    const PlistValue tiles = tileArray(m_domain, key);
    const PlistNode array = tiles.node();
    const qsizetype count = array.size();
    QList<PlistValue> result;
    result.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        result.append(array.at(index).copy());
    }
    return result;
}

DockAppearance DockApplicator::readAppearance() const {
    m_domain.synchronize();
    const auto stored = [this](const QString &key) { return m_domain.value(key); };
    // The Dock takes any number for a size and any number or boolean for a switch; a value
    // of another type is ignored as if it were missing.
    const DockAppearance defaults;
    DockAppearance appearance;
    appearance.isEnabled = true;
    appearance.position = positionFrom(stored(DockKeys::orientation).node().toString());
    appearance.tileSize = stored(DockKeys::tileSize).node().toReal().value_or(defaults.tileSize);
    appearance.largeSize = stored(DockKeys::largeSize).node().toReal().value_or(defaults.largeSize);
    appearance.magnification =
        stored(DockKeys::magnification).node().toBool().value_or(defaults.magnification);
    appearance.autohide = stored(DockKeys::autohide).node().toBool().value_or(defaults.autohide);
    appearance.showRecents =
        stored(DockKeys::showRecents).node().toBool().value_or(defaults.showRecents);
    return appearance.clamped();
}

QString DockApplicator::readLiveSignature() const {
    // One synchronisation for both sides, so the signature never mixes two states of the file.
    m_domain.synchronize();
    const DockTileParser parser(m_bundles);
    return DockLayout::signature(pinnedItemsIn(m_domain, parser), otherItemsIn(m_domain, parser));
}

std::optional<QString> DockApplicator::bundleIdentifier(const QString &path) const {
    return DockTileParser(m_bundles).bundleIdentifier(path);
}

QString DockApplicator::displayName(const QString &path) const {
    return DockTileParser(m_bundles).displayName(path);
}

} // namespace moorvane
