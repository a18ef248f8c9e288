#include "core/dock/DockApplicator.h"

#include "core/dock/DockKeys.h"
#include "core/dock/DockTileParser.h"
#include "core/dock/DockTileWriter.h"
#include "core/signature/DockLayout.h"

#include <QStringDecoder>
#include <algorithm>

namespace moorvane {

namespace {

// The array stored under the key, or null. The Dock rewrites a tile array whole, so one
// element that is not a tile dictionary means the array is not one the Dock wrote: nothing
// of it is used.
// The tiles as views into the domain's own values, never copied: with tens of thousands of
// tiles, copying and freeing the whole array cost more than reading it.
QList<PlistNode> tileArray(const platform::DockPreferenceDomain &domain, const QString &key) {
    const PlistNode array = domain.view(key);
    if (!array.isArray()) {
        return {};
    }
    const QList<PlistNode> tiles = array.elements();
    const bool allTiles = std::all_of(tiles.cbegin(), tiles.cend(),
                                      [](const PlistNode &tile) { return tile.isDictionary(); });
    return allTiles ? tiles : QList<PlistNode>();
}

QList<PlistNode> nodesOf(const QList<PlistValue> &tiles) {
    QList<PlistNode> nodes;
    nodes.reserve(tiles.size());
    for (const PlistValue &tile : tiles) {
        nodes.append(tile.node());
    }
    return nodes;
}

template <typename Item, typename Parse>
QList<Item> parsedTiles(const QList<PlistNode> &array, Parse parse) {
    QList<Item> items;
    items.reserve(array.size());
    for (const PlistNode &tile : array) {
        if (std::optional<Item> item = parse(tile)) {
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

QString orientationOf(DockAppearance::Position position) {
    switch (position) {
    case DockAppearance::Position::left:
        return QStringLiteral("left");
    case DockAppearance::Position::bottom:
        return QStringLiteral("bottom");
    case DockAppearance::Position::right:
        return QStringLiteral("right");
    }
    return QStringLiteral("bottom");
}

// Output that is not valid UTF-8 says nothing the user could read: it counts as none.
QString decodedErrorOutput(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text.trimmed();
}

} // namespace

DockApplicator::DockApplicator(platform::DockPreferenceDomain &domain,
                               const platform::BundleInspector &bundles,
                               const platform::Workspace &workspace,
                               platform::ProcessRunner &processes)
    : m_domain(domain)
    , m_bundles(bundles)
    , m_workspace(workspace)
    , m_processes(processes) {}

QList<DockItem> DockApplicator::readPinnedItems() const {
    m_domain.synchronize();
    return pinnedItemsIn(m_domain, DockTileParser(m_bundles));
}

QList<DockOtherItem> DockApplicator::readOtherItems() const {
    m_domain.synchronize();
    return otherItemsIn(m_domain, DockTileParser(m_bundles));
}

PlistValue DockApplicator::readRawPersistentApps() const {
    return readRawValue(DockKeys::persistentApps);
}

PlistValue DockApplicator::readRawPersistentOthers() const {
    return readRawValue(DockKeys::persistentOthers);
}

PlistValue DockApplicator::readRawValue(const QString &key) const {
    m_domain.synchronize();
    // Not tileArray(), nor only an array: a backup keeps what the reader would skip, so
    // nothing is lost when the Dock is overwritten.
    PlistValue stored = m_domain.value(key);
    return stored.isNull() ? PlistValue::array({}) : stored;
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

QString DockApplicator::preferencesProblem() const {
    m_domain.synchronize();
    const QString problem = m_domain.readProblem();
    return problem.isEmpty()
               ? QString()
               : QStringLiteral("The Dock's preferences cannot be read (%1).").arg(problem);
}

std::optional<QString> DockApplicator::bundleIdentifier(const QString &path) const {
    return DockTileParser(m_bundles).bundleIdentifier(path);
}

QString DockApplicator::displayName(const QString &path) const {
    return DockTileParser(m_bundles).displayName(path);
}

std::optional<DockApplicatorError>
DockApplicator::apply(const QList<DockItem> &items,
                      const std::optional<QList<DockOtherItem>> &others,
                      const std::optional<DockAppearance> &appearance) {
    if (std::optional<DockApplicatorError> error = write(items, others, appearance)) {
        return error;
    }
    return restartDock();
}

std::optional<DockApplicatorError>
DockApplicator::write(const QList<DockItem> &items,
                      const std::optional<QList<DockOtherItem>> &others,
                      const std::optional<DockAppearance> &appearance) {
    // Starting from the file as it is now keeps every value Moorvane does not write (and the
    // documents side when `others` is absent) exactly as the Dock last left it.
    m_domain.synchronize();

    writePersistentApps(pinnedTiles(items));
    if (others) {
        m_domain.setValue(DockKeys::persistentOthers, PlistValue::array(otherTiles(*others)));
    }

    if (appearance && appearance->isEnabled) {
        for (const auto &[key, value] : appearanceValues(*appearance)) {
            m_domain.setValue(key, value);
        }
    }

    // The domain's own sentence is not shown: the user is told the list could not be written.
    if (!m_domain.flush(nullptr)) {
        return DockApplicatorError::preferenceWriteFailed();
    }
    return std::nullopt;
}

std::optional<DockApplicatorError>
DockApplicator::writeRawTiles(const PlistValue &persistentApps,
                              const PlistValue &persistentOthers) {
    // From the file as it is now, so that only the two arrays change.
    m_domain.synchronize();
    m_domain.setValue(DockKeys::persistentApps, persistentApps);
    m_domain.setValue(DockKeys::persistentOthers, persistentOthers);
    if (!m_domain.flush(nullptr)) {
        return DockApplicatorError::preferenceWriteFailed();
    }
    return std::nullopt;
}

QList<PlistValue> DockApplicator::pinnedTiles(const QList<DockItem> &items) const {
    QList<PlistValue> tiles;
    tiles.reserve(items.size());
    for (const DockItem &item : items) {
        if (std::optional<PlistValue> tile = makeTile(item)) {
            tiles.append(std::move(*tile));
        }
    }
    return tiles;
}

QList<PlistValue> DockApplicator::otherTiles(const QList<DockOtherItem> &items) const {
    QList<PlistValue> tiles;
    tiles.reserve(items.size());
    for (const DockOtherItem &item : items) {
        if (std::optional<PlistValue> tile = makeOtherTile(item)) {
            tiles.append(std::move(*tile));
        }
    }
    return tiles;
}

QList<DockItem> DockApplicator::pinnedItemsOf(const QList<PlistValue> &tiles) const {
    const DockTileParser parser(m_bundles);
    return parsedTiles<DockItem>(nodesOf(tiles),
                                 [&](const PlistNode &tile) { return parser.parseTile(tile); });
}

QList<DockOtherItem> DockApplicator::otherItemsOf(const QList<PlistValue> &tiles) const {
    const DockTileParser parser(m_bundles);
    return parsedTiles<DockOtherItem>(
        nodesOf(tiles), [&](const PlistNode &tile) { return parser.parseOtherTile(tile); });
}

std::optional<PlistValue> DockApplicator::makeTile(const DockItem &item) const {
    return DockTileWriter(m_workspace).applicationTile(item);
}

std::optional<PlistValue> DockApplicator::makeOtherTile(const DockOtherItem &item) const {
    return DockTileWriter(m_workspace).otherTile(item);
}

std::optional<QString>
DockApplicator::resolveApplicationPath(const std::optional<QString> &bundleIdentifier,
                                       const std::optional<QString> &fallbackPath) const {
    return resolveApplicationPath(m_workspace, bundleIdentifier, fallbackPath);
}

std::optional<QString>
DockApplicator::resolveApplicationPath(const platform::Workspace &workspace,
                                       const std::optional<QString> &bundleIdentifier,
                                       const std::optional<QString> &fallbackPath) {
    return DockTileWriter::resolveApplicationPath(workspace, bundleIdentifier, fallbackPath);
}

QList<QPair<QString, PlistValue>>
DockApplicator::appearanceValues(const DockAppearance &appearance) {
    const DockAppearance clamped = appearance.clamped();
    return {
        {DockKeys::tileSize, PlistValue::real(clamped.tileSize)},
        {DockKeys::magnification, PlistValue::boolean(clamped.magnification)},
        {DockKeys::largeSize, PlistValue::real(clamped.largeSize)},
        {DockKeys::orientation, PlistValue::string(orientationOf(clamped.position))},
        {DockKeys::autohide, PlistValue::boolean(clamped.autohide)},
        {DockKeys::showRecents, PlistValue::boolean(clamped.showRecents)},
    };
}

void DockApplicator::writePersistentApps(const QList<PlistValue> &tiles) {
    m_domain.setValue(DockKeys::persistentApps, PlistValue::array(tiles));
}

QList<qint64> DockApplicator::dockProcessIds() const {
    return m_workspace.dockProcessIds();
}

std::optional<DockApplicatorError> DockApplicator::restartDock() {
    const platform::ProcessRunner::Result result =
        m_processes.run(killallProgram, {QStringLiteral("Dock")});
    if (!result.started) {
        return DockApplicatorError::dockRestartFailed(result.launchError);
    }
    // killall exits with 1 when no Dock was running: there is then nothing left to restart.
    if (result.exitStatus == 0 || result.exitStatus == 1) {
        return std::nullopt;
    }
    const QString detail = decodedErrorOutput(result.standardError);
    if (!detail.isEmpty()) {
        return DockApplicatorError::dockRestartFailed(detail);
    }
    return DockApplicatorError::dockRestartFailed(
        QStringLiteral("killall exited with status %1.").arg(result.exitStatus));
}

} // namespace moorvane
