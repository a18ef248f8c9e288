// The draft's tile edits.

#include "core/signature/DockLayout.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/StoreMessages.h"

#include <algorithm>

namespace moorvane {

namespace {

// Moves the first tile with the id so that it ends at the target position, clamped into the
// list. False when nothing moves.
template <typename Tile> bool moveTile(QList<Tile> &tiles, const QUuid &id, qsizetype toIndex) {
    // Only the first tile carrying the id is found; later tiles with the same id are never moved.
    const auto found = std::find_if(tiles.cbegin(), tiles.cend(),
                                    [&id](const Tile &tile) { return tile.id == id; });
    if (found == tiles.cend()) {
        return false;
    }
    const qsizetype from = found - tiles.cbegin();
    // Clamped into the list: with 4 tiles, index 9 becomes 3 and -2 becomes 0. An empty list has
    // already returned, so size − 1 is never −1 here.
    const qsizetype to = std::clamp<qsizetype>(toIndex, 0, tiles.size() - 1);
    if (from == to) {
        return false;
    }
    tiles.move(from, to);
    return true;
}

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
    // A path wins over an address, so a tile holding both is compared by its path alone. Two tiles
    // of one kind with neither both give no key, and those keys compare equal.
    if (item.path) {
        return DockLayout::lowered(*item.path);
    }
    if (item.url) {
        return DockLayout::lowered(*item.url);
    }
    return std::nullopt;
}

} // namespace

bool DockDraft::addApplication(const QString &path) {
    const std::optional<QString> identifier = m_library.target().bundleIdentifier(path);
    const QString name = m_library.target().displayName(path);
    const bool present = std::any_of(m_items.cbegin(), m_items.cend(), [&](const DockItem &item) {
        // Spacers are never duplicates, so any number of them may be added.
        if (item.kind == DockItem::Kind::spacer) {
            return false;
        }
        // Matches by bundle identifier when one could be read, or by the same bookmark path, so
        // one application added through two paths with the same identifier counts once.
        return (identifier && item.bundleIdentifier == identifier) || item.bookmarkPath == path;
    });
    if (present) {
        // The duplicate is refused and reported, and false tells the caller that nothing was
        // added.
        m_library.reportError(StoreMessages::alreadyInDock(name));
        return false;
    }
    QList<DockItem> items = m_items;
    items.append(DockItem::application(QUuid::createUuid(), identifier, path, name));
    setItems(items);
    // A successful add clears any earlier refusal message.
    m_library.reportError(std::nullopt);
    return true;
}

void DockDraft::addSpacer() {
    QList<DockItem> items = m_items;
    items.append(DockItem::spacer(QUuid::createUuid()));
    setItems(items);
}

void DockDraft::addFolder(const QString &path) {
    // A new folder starts with no label, shown as a folder, sorted by date modified, with an
    // automatic view.
    addOther(DockOtherItem::folder(QUuid::createUuid(), path, std::nullopt, FolderDisplay::folder,
                                   FolderSort::dateModified, FolderView::automatic));
}

void DockDraft::addFile(const QString &path) {
    addOther(DockOtherItem::file(QUuid::createUuid(), path, std::nullopt));
}

bool DockDraft::addLink(const QString &typed, const std::optional<QString> &label) {
    const std::optional<QString> url = DockOtherItem::normalizedLinkURL(typed);
    if (!url) {
        m_library.reportError(StoreMessages::enterWebAddress());
        return false;
    }
    // A missing or whitespace-only label gives the link no label.
    const QString trimmedLabel = label.value_or(QString()).trimmed();
    addOther(DockOtherItem::link(QUuid::createUuid(), *url,
                                 trimmedLabel.isEmpty() ? std::nullopt
                                                        : std::optional<QString>(trimmedLabel)));
    return true;
}

void DockDraft::addOther(const DockOtherItem &item) {
    const std::optional<QString> key = duplicateKey(item);
    const bool present =
        std::any_of(m_others.cbegin(), m_others.cend(), [&](const DockOtherItem &other) {
            // The kind must also match, so a file and a folder at the same path are two distinct
            // tiles.
            return other.kind == item.kind && duplicateKey(other) == key;
        });
    if (present) {
        m_library.reportError(StoreMessages::alreadyInDock(item.title()));
        return;
    }
    // The list is copied and then passed through setOthers, so the change goes through assign and
    // is announced.
    QList<DockOtherItem> others = m_others;
    others.append(item);
    setOthers(others);
    m_library.reportError(std::nullopt);
}

void DockDraft::removeItem(const QUuid &id) {
    QList<DockItem> items = m_items;
    // Every tile carrying the id is removed; an unknown id leaves the copy equal, so nothing is
    // announced.
    items.removeIf([&id](const DockItem &item) { return item.id == id; });
    setItems(items);
}

void DockDraft::removeOther(const QUuid &id) {
    QList<DockOtherItem> others = m_others;
    others.removeIf([&id](const DockOtherItem &item) { return item.id == id; });
    setOthers(others);
}

void DockDraft::moveItem(const QUuid &id, qsizetype toIndex) {
    QList<DockItem> items = m_items;
    // The draft is set only when a tile actually moved, so an unknown id or a move to the same
    // place announces nothing.
    if (moveTile(items, id, toIndex)) {
        setItems(items);
    }
}

void DockDraft::moveOther(const QUuid &id, qsizetype toIndex) {
    QList<DockOtherItem> others = m_others;
    if (moveTile(others, id, toIndex)) {
        setOthers(others);
    }
}

void DockDraft::updateItem(const QUuid &id, const std::function<void(DockItem &)> &change) {
    QList<DockItem> items = m_items;
    // Only a found tile replaces the list, and assign still compares, so a change that alters
    // nothing is never announced.
    if (updateTile(items, id, change)) {
        setItems(items);
    }
}

void DockDraft::updateOther(const QUuid &id, const std::function<void(DockOtherItem &)> &change) {
    QList<DockOtherItem> others = m_others;
    if (updateTile(others, id, change)) {
        setOthers(others);
    }
}

void DockDraft::captureLiveDock() {
    // An unreadable Dock is not an empty one.
    if (const QString problem = m_library.target().readProblem(); !problem.isEmpty()) {
        m_library.reportError(problem);
        return;
    }
    // The applications side is always replaced; the documents side only when it could be read,
    // otherwise the draft keeps its own.
    bool anything = assign(m_items, m_library.target().readItems());
    if (const std::optional<QList<DockOtherItem>> others = m_library.target().readDocumentsSide()) {
        anything |= assign(m_others, *others);
    }
    announce(anything);
    // The error is cleared even when the Dock's tiles already matched the draft.
    m_library.reportError(std::nullopt);
}

} // namespace moorvane
