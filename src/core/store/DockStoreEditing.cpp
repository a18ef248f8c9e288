// The store's editing operations: tiles of the draft, whole docks, library-wide lists, and
// files in and out.

#include "core/displays/DisplayRuleResolver.h"
#include "core/json/LibraryCodec.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockImporter.h"
#include "core/store/DockNaming.h"
#include "core/store/DockStore.h"
#include "core/store/LibraryExport.h"
#include "core/store/StoreMessages.h"

#include <algorithm>

namespace moorvane {

namespace {

// Moves the first tile with the id so that it ends at the target position, clamped into the
// list. False when nothing moves.
template <typename Tile> bool moveTile(QList<Tile> &tiles, const QUuid &id, qsizetype toIndex) {
    // Searches from the front, so when two tiles share an id only the first is moved.
    const auto found = std::find_if(tiles.cbegin(), tiles.cend(),
                                    [&id](const Tile &tile) { return tile.id == id; });
    if (found == tiles.cend()) {
        return false;
    }
    const qsizetype from = found - tiles.cbegin();
    // The list cannot be empty here because the tile was found, so the upper bound is at least
    // zero. For three tiles and a target of 7, the target becomes 2 and the tile ends last.
    const qsizetype to = std::clamp<qsizetype>(toIndex, 0, tiles.size() - 1);
    // Reporting no move lets callers skip replacing the draft when nothing changed.
    if (from == to) {
        return false;
    }
    // QList::move removes the tile and reinserts it, so the target is its index after the move.
    // Moving from 0 to 2 in [A,B,C] gives [B,C,A].
    tiles.move(from, to);
    return true;
}

// Applies the change to the first tile with the id, in place on the caller's copy, and says
// whether one was found. Later tiles with the same id are left as they were.
template <typename Tile>
bool updateTile(QList<Tile> &tiles, const QUuid &id, const std::function<void(Tile &)> &change) {
    for (Tile &tile : tiles) {
        if (tile.id == id) {
            change(tile);
            return true;
        }
    }
    return false;
}

// What makes two documents-side tiles the same place: the path, else the address, in any
// letter case. Trailing slashes count, so "/a" and "/a/" are two tiles.
std::optional<QString> duplicateKey(const DockOtherItem &item) {
    // A path wins over an address when a tile has both.
    if (item.path) {
        return DockLayout::lowered(*item.path);
    }
    if (item.url) {
        return DockLayout::lowered(*item.url);
    }
    // Neither path nor address: two such tiles of one kind have equal empty keys, so addOther
    // treats the second as already present.
    return std::nullopt;
}

} // namespace

// Draft tile edits.

bool DockStore::addApplication(const QString &path) {
    // When the path has no bundle identifier, only the path match below can find a duplicate.
    const std::optional<QString> identifier = m_target.bundleIdentifier(path);
    const QString name = m_target.displayName(path);
    const bool present =
        std::any_of(m_draftItems.cbegin(), m_draftItems.cend(), [&](const DockItem &item) {
            // Spacers carry neither identifier nor path, so they never count as the same
            // application.
            if (item.kind == DockItem::Kind::spacer) {
                return false;
            }
            // The identifier check is skipped when it is absent, so two identifier-less items
            // never match through empty values.
            return (identifier && item.bundleIdentifier == identifier) || item.bookmarkPath == path;
        });
    if (present) {
        setLastError(StoreMessages::alreadyInDock(name));
        return false;
    }
    // Edits work on a copy and hand the whole new list to setDraftItems. The same pattern runs
    // through every draft edit below.
    QList<DockItem> items = m_draftItems;
    items.append(DockItem::application(QUuid::createUuid(), identifier, path, name));
    setDraftItems(items);
    // A successful add clears an earlier "already in Dock" message.
    setLastError(std::nullopt);
    return true;
}

// No duplicate check: a dock may hold any number of spacers.
void DockStore::addSpacer() {
    QList<DockItem> items = m_draftItems;
    items.append(DockItem::spacer(QUuid::createUuid()));
    setDraftItems(items);
}

void DockStore::addFolder(const QString &path) {
    // New folders start with these display, sort and view settings and no label.
    addOther(DockOtherItem::folder(QUuid::createUuid(), path, std::nullopt, FolderDisplay::folder,
                                   FolderSort::dateModified, FolderView::automatic));
}

void DockStore::addFile(const QString &path) {
    addOther(DockOtherItem::file(QUuid::createUuid(), path, std::nullopt));
}

bool DockStore::addLink(const QString &typed, const std::optional<QString> &label) {
    const std::optional<QString> url = DockOtherItem::normalizedLinkURL(typed);
    if (!url) {
        setLastError(StoreMessages::enterWebAddress());
        return false;
    }
    // A label of only spaces counts as no label, so the tile falls back to its own title.
    const QString trimmedLabel = label.value_or(QString()).trimmed();
    addOther(DockOtherItem::link(QUuid::createUuid(), *url,
                                 trimmedLabel.isEmpty() ? std::nullopt
                                                        : std::optional<QString>(trimmedLabel)));
    return true;
}

void DockStore::addOther(const DockOtherItem &item) {
    // Same place only within the same kind: a folder and a file at one path may both be added.
    // Paths differing only in letter case, such as "/A/Docs" and "/a/docs", count as one.
    const std::optional<QString> key = duplicateKey(item);
    const bool present =
        std::any_of(m_draftOthers.cbegin(), m_draftOthers.cend(), [&](const DockOtherItem &other) {
            return other.kind == item.kind && duplicateKey(other) == key;
        });
    if (present) {
        setLastError(StoreMessages::alreadyInDock(item.title()));
        return;
    }
    QList<DockOtherItem> others = m_draftOthers;
    others.append(item);
    setDraftOthers(others);
    setLastError(std::nullopt);
}

void DockStore::removeItem(const QUuid &id) {
    QList<DockItem> items = m_draftItems;
    // Removes every tile with the id. An unknown id still replaces the draft with an unchanged
    // list.
    items.removeIf([&id](const DockItem &item) { return item.id == id; });
    setDraftItems(items);
}

void DockStore::removeOther(const QUuid &id) {
    QList<DockOtherItem> others = m_draftOthers;
    others.removeIf([&id](const DockOtherItem &item) { return item.id == id; });
    setDraftOthers(others);
}

void DockStore::moveItem(const QUuid &id, qsizetype toIndex) {
    QList<DockItem> items = m_draftItems;
    // The draft is replaced only when a tile actually moved.
    if (moveTile(items, id, toIndex)) {
        setDraftItems(items);
    }
}

void DockStore::moveOther(const QUuid &id, qsizetype toIndex) {
    QList<DockOtherItem> others = m_draftOthers;
    if (moveTile(others, id, toIndex)) {
        setDraftOthers(others);
    }
}

void DockStore::updateItem(const QUuid &id, const std::function<void(DockItem &)> &change) {
    QList<DockItem> items = m_draftItems;
    // An unknown id leaves the draft untouched and the change is never called.
    if (updateTile(items, id, change)) {
        setDraftItems(items);
    }
}

void DockStore::updateOther(const QUuid &id, const std::function<void(DockOtherItem &)> &change) {
    QList<DockOtherItem> others = m_draftOthers;
    if (updateTile(others, id, change)) {
        setDraftOthers(others);
    }
}

void DockStore::captureLiveDockIntoDraft() {
    // An unreadable Dock is not an empty one.
    if (const QString problem = m_target.readProblem(); !problem.isEmpty()) {
        setLastError(problem);
        return;
    }
    // The application side is always replaced. The documents side is replaced only when it could
    // be read; otherwise the draft keeps its own. Only the draft changes here; nothing is saved.
    setDraftItems(m_target.readItems());
    if (const std::optional<QList<DockOtherItem>> others = m_target.readDocumentsSide()) {
        setDraftOthers(*others);
    }
    setLastError(std::nullopt);
}

// Whole docks.

DockProfile DockStore::addDock(const std::optional<QString> &name,
                               const std::optional<QList<DockItem>> &items,
                               const std::optional<QList<DockOtherItem>> &others) {
    // Unsaved edits to the selected dock are committed first, because loadDraft below replaces the
    // draft with the new dock.
    if (isDirty()) {
        commitDraft();
    }
    const QString trimmed = name.value_or(QString()).trimmed();
    const QDateTime created = now();
    // An empty or missing name becomes a unique default name. Missing tiles copy the current
    // draft's tiles. The dock is added and selected but not saved: callers persist.
    const DockProfile dock{
        QUuid::createUuid(),
        trimmed.isEmpty() ? DockNaming::uniqueName(StoreMessages::newDock,
                                                   DockNaming::namesOf(m_library.profiles))
                          : trimmed,
        DockNaming::nextColor(m_library.profiles), items.value_or(m_draftItems),
        others.value_or(m_draftOthers),
        // A copy of the draft keeps its Dock settings; a dock of given tiles has none.
        items ? std::nullopt : m_draftAppearance, std::nullopt, created, created};
    DockLibrary updated = m_library;
    updated.upsert(dock);
    setLibrary(updated);
    setSelectedProfileID(dock.id);
    loadDraft(dock);
    return dock;
}

StoreResult<DockProfile> DockStore::createDock(const std::optional<QString> &name,
                                               const std::optional<QList<DockItem>> &items,
                                               const std::optional<QList<DockOtherItem>> &others) {
    // Every library change refuses while a Dock write is in progress.
    if (refuseWhileApplying()) {
        return StoreResult<DockProfile>::failure(StoreMessages::busy);
    }
    const DockProfile dock = addDock(name, items, others);
    // The new dock is already in the library and selected when the save fails. Only the failure is
    // reported.
    if (const StoreResult<> saved = persist(); !saved.ok()) {
        return StoreResult<DockProfile>::failure(saved.error());
    }
    return StoreResult<DockProfile>::success(dock);
}

StoreResult<DockProfile> DockStore::createDockFromLiveDock(const QString &name) {
    if (refuseWhileApplying()) {
        return StoreResult<DockProfile>::failure(StoreMessages::busy);
    }
    // An unreadable Dock is not an empty one.
    if (const QString problem = m_target.readProblem(); !problem.isEmpty()) {
        setLastError(problem);
        return StoreResult<DockProfile>::failure(problem);
    }
    const QList<DockItem> apps = m_target.readItems();
    const std::optional<QList<DockOtherItem>> side = m_target.readDocumentsSide();
    const QList<DockOtherItem> others = side.value_or(QList<DockOtherItem>{});
    // Named as an import names its docks: two docks of one name could only be told apart by
    // their ids.
    const QString trimmed = name.trimmed();
    // An empty name stays empty, so addDock gives it the default unique name. A given name is made
    // unique here, for example a second "Work" beside an existing one.
    const DockProfile dock =
        addDock(trimmed.isEmpty()
                    ? trimmed
                    : DockNaming::uniqueName(trimmed, DockNaming::namesOf(m_library.profiles)),
                apps, others);
    // The signature uses an empty documents side when that side was unreadable, matching the
    // dock's recorded tiles.
    const QString signature = DockLayout::signature(apps, others);
    DockLibrary updated = m_library;
    // With the documents side unreadable, the stored dock records no documents side at all instead
    // of an empty one.
    if (!side) {
        DockProfile recorded = dock;
        recorded.otherItems.reset();
        updated.upsert(recorded);
    }
    // The live Dock already shows this layout, so the new dock is recorded as active with its
    // signature as the last applied one.
    updated.activeProfileID = dock.id;
    updated.lastAppliedSignature = signature;
    setLibrary(updated);
    setLiveSignature(signature);
    // Cleared before saving, so that a failed save is what the user reads.
    setLastError(std::nullopt);
    if (const StoreResult<> saved = persist(); !saved.ok()) {
        return StoreResult<DockProfile>::failure(saved.error());
    }
    return StoreResult<DockProfile>::success(dock);
}

StoreResult<> DockStore::deleteSelectedDock() {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    // At least one dock must remain, because the first remaining dock becomes the selection.
    if (m_library.profiles.size() < 2) {
        setLastError(StoreMessages::keepOneDock);
        return StoreResult<>::failure(StoreMessages::keepOneDock);
    }
    DockLibrary updated = m_library;
    // The selected dock goes from the library, and with it any unsaved draft edits.
    updated.remove(selectedProfile().id);
    setLibrary(updated);
    // The library is read again after setLibrary, so the first dock is one that survived the
    // removal.
    setSelectedProfileID(m_library.profiles.constFirst().id);
    loadDraft(m_library.profiles.constFirst());
    return persist();
}

// Library-wide lists.

StoreResult<> DockStore::upsertDisplayRule(const DisplayRule &rule) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    DockLibrary updated = m_library;
    // A missing rule list is treated as empty, so the first rule creates it.
    updated.displayRules =
        DisplayRuleResolver::upsert(rule, m_library.displayRules.value_or(QList<DisplayRule>{}));
    setLibrary(updated);
    return persist();
}

StoreResult<> DockStore::removeDisplayRule(const QUuid &id) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    // Without a rule list there is nothing to remove, but the library is still saved.
    if (m_library.displayRules) {
        DockLibrary updated = m_library;
        updated.displayRules->removeIf([&id](const DisplayRule &rule) { return rule.id == id; });
        setLibrary(updated);
    }
    return persist();
}

StoreResult<> DockStore::setAlwaysKeepOpen(const QList<KeepOpenApp> &apps) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    DockLibrary updated = m_library;
    // The list replaces the old one whole. An empty list is stored as empty.
    updated.alwaysKeepOpen = apps;
    setLibrary(updated);
    return persist();
}

// Files in and out.

QStringList DockStore::ownFiles() const {
    // The library file, the backups folder and the protected files are passed to the exporters as
    // the store's own paths.
    return QStringList{m_file.path(), m_backupsDirectory} + m_protectedFiles;
}

StoreResult<> DockStore::exportSelectedDock(const QString &path) {
    // The pending name edit is committed first, so the exported dock carries the name on screen
    // together with the draft's tiles.
    commitDraftName();
    return LibraryExport::writeDock(draftProfile(), path, ownFiles());
}

StoreResult<> DockStore::exportLibrary(const QString &path) {
    return LibraryExport::writeLibrary(m_library, path, ownFiles());
}

StoreResult<QList<DockProfile>> DockStore::importFrom(const QString &path) {
    QString problem;
    const std::optional<QList<DockProfile>> docks = DockImporter::docksFromFile(
        path, m_library, [this] { return m_target.readDocumentsSide(); }, &problem);
    return addImported(docks, problem);
}

StoreResult<QList<DockProfile>> DockStore::importData(const QByteArray &contents,
                                                      const QString &fileName) {
    QString problem;
    // Same path as importFrom, for contents already in memory; the file name goes to the importer
    // beside them.
    const std::optional<QList<DockProfile>> docks = DockImporter::docksFromData(
        contents, fileName, m_library, [this] { return m_target.readDocumentsSide(); }, &problem);
    return addImported(docks, problem);
}

StoreResult<QList<DockProfile>>
DockStore::addImported(const std::optional<QList<DockProfile>> &docks, const QString &problem) {
    using Result = StoreResult<QList<DockProfile>>;
    // The importer's problem is returned as given.
    if (!docks) {
        return Result::failure(problem);
    }
    // Said, not published: import's caller shows its own failures.
    if (m_isApplying) {
        return Result::failure(StoreMessages::busy);
    }
    // Refused before any change, because another process holds the library and nothing could be
    // saved.
    if (!ownsLibrary()) {
        return Result::failure(StoreMessages::saveFailurePrefix + lockMessage());
    }
    DockLibrary updated = m_library;
    for (const DockProfile &dock : std::as_const(*docks)) {
        // Upsert replaces a dock that has the same id and appends the others, in file order.
        updated.upsert(dock);
    }
    setLibrary(updated);
    // The imported dock replaces the draft on screen; its unsaved edits are dropped.
    setSelectedProfileID(docks->constLast().id);
    loadDraft(docks->constLast());
    // The imported docks stay in memory when the save fails. The caller gets the save error.
    if (const StoreResult<> saved = persist(); !saved.ok()) {
        return Result::failure(saved.error());
    }
    return Result::success(*docks);
}

} // namespace moorvane
