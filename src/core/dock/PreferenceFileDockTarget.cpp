/*
 * Carries out the dock target operations on the Mac's Dock through a DockApplicator. Reads, tile
 * round trips and writes are passed straight to it, and write errors are turned into their
 * description text. takeEffect() restarts the Dock and then watches its process ids until new ones
 * appear or the watch's time bound passes, and it reports the outcome through the callback.
 */
#include "core/dock/PreferenceFileDockTarget.h"

#include "core/dock/DockReturnWatch.h"

namespace moorvane {

namespace {

// Turns a write error into its description, and no error into no message, which is how the target
// reports success.
std::optional<QString> described(const std::optional<DockApplicatorError> &error) {
    return error ? std::optional<QString>(error->description()) : std::nullopt;
}

} // namespace

PreferenceFileDockTarget::PreferenceFileDockTarget(DockApplicator &applicator)
    : m_applicator(applicator) {}

// A restart is needed for changes to take effect. Both application kinds and all three other kinds
// are accepted.
DockTarget::Capabilities PreferenceFileDockTarget::capabilities() const {
    return {Effect::restart,
            {DockItem::Kind::application, DockItem::Kind::spacer},
            {DockOtherItem::Kind::folder, DockOtherItem::Kind::file, DockOtherItem::Kind::link},
            true};
}

QString PreferenceFileDockTarget::readProblem() const {
    return m_applicator.preferencesProblem();
}

QList<DockItem> PreferenceFileDockTarget::readItems() const {
    return m_applicator.readPinnedItems();
}

QList<DockOtherItem> PreferenceFileDockTarget::readOthers() const {
    return m_applicator.readOtherItems();
}

DockAppearance PreferenceFileDockTarget::readAppearance() const {
    return m_applicator.readAppearance();
}

QList<QPair<QString, PlistValue>>
PreferenceFileDockTarget::settingValues(const DockAppearance &appearance) const {
    return DockApplicator::appearanceValues(appearance);
}

QString PreferenceFileDockTarget::readSignature() const {
    return m_applicator.readLiveSignature();
}

// The raw "persistent-apps" and "persistent-others" arrays, kept as read so that writeSnapshot()
// can put them back exactly.
DockTarget::Snapshot PreferenceFileDockTarget::snapshot() const {
    return {m_applicator.readRawPersistentApps(), m_applicator.readRawPersistentOthers()};
}

// Writes the item into a tile and parses it back, which shows how the Dock would hold it, for
// example with a resolved path. An item that gives no tile, or whose tile does not parse, gives
// none.
std::optional<DockItem> PreferenceFileDockTarget::asHeld(const DockItem &item) const {
    const std::optional<PlistValue> tile = m_applicator.makeTile(item);
    if (!tile) {
        return std::nullopt;
    }
    const QList<DockItem> read = m_applicator.pinnedItemsOf({*tile});
    return read.isEmpty() ? std::nullopt : std::optional<DockItem>(read.first());
}

std::optional<DockOtherItem> PreferenceFileDockTarget::asHeld(const DockOtherItem &item) const {
    const std::optional<PlistValue> tile = m_applicator.makeOtherTile(item);
    if (!tile) {
        return std::nullopt;
    }
    const QList<DockOtherItem> read = m_applicator.otherItemsOf({*tile});
    return read.isEmpty() ? std::nullopt : std::optional<DockOtherItem>(read.first());
}

std::optional<QString> PreferenceFileDockTarget::bundleIdentifier(const QString &path) const {
    return m_applicator.bundleIdentifier(path);
}

QString PreferenceFileDockTarget::displayName(const QString &path) const {
    return m_applicator.displayName(path);
}

std::optional<QString>
PreferenceFileDockTarget::write(const QList<DockItem> &items,
                                const std::optional<QList<DockOtherItem>> &others,
                                const std::optional<DockAppearance> &appearance) {
    // The optional others and appearance are passed on unchanged, so the applicator decides what
    // an absent part means.
    return described(m_applicator.write(items, others, appearance));
}

// Writes the raw tiles back without going through items, so a snapshot comes back untouched.
std::optional<QString> PreferenceFileDockTarget::writeSnapshot(const Snapshot &snapshot) {
    return described(m_applicator.writeRawTiles(snapshot.items, snapshot.others));
}

void PreferenceFileDockTarget::takeEffect(QObject *context, const EffectDone &done) {
    // The ids are read before the restart so the watch can compare them with the processes that
    // come up afterwards.
    const QList<qint64> ended = m_applicator.dockProcessIds();
    if (std::optional<DockApplicatorError> error = m_applicator.restartDock()) {
        done({error->description(), {}, false});
        return;
    }
    // No Dock ran, so none restarts and none can have changed what was written.
    if (ended.isEmpty()) {
        done({});
        return;
    }
    // The probe reads through this target, so the target must outlive the watch. A Dock that does
    // not come back is reported as a notice rather than an error.
    DockReturnWatch::start(
        context, [this] { return m_applicator.dockProcessIds(); }, ended,
        [done](bool cameBack) {
            done(cameBack ? EffectResult{} : EffectResult{std::nullopt, noReturnNotice(), false});
        });
}

// duration_cast rounds down to whole seconds, so a bound of 5500 ms would be shown as 5 seconds.
QString PreferenceFileDockTarget::noReturnNotice() {
    return QStringLiteral("The Dock did not come back within %1 seconds of its restart, so "
                          "Moorvane could not check that it kept the new layout.")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(DockReturnWatch::bound).count());
}

} // namespace moorvane
