// The library's changes: whole docks, library-wide lists, and files in and out.

#include "core/displays/DisplayRuleResolver.h"
#include "core/json/LibraryCodec.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockImporter.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/DockNaming.h"
#include "core/store/LibraryExport.h"
#include "core/store/StoreMessages.h"

namespace moorvane {

// Whole docks.

StoreResult<> DockLibraryStore::saveDock(const DockProfile &dock) {
    DockLibrary updated = m_library;
    // For the active dock, a layout different from the saved one clears the record of what was
    // applied, so the dock no longer counts as the one on the Dock.
    if (updated.activeProfileID == dock.id) {
        if (const std::optional<DockProfile> saved = m_library.profile(dock.id);
            saved && !DockLayout::equal(saved->layoutSignature(), dock.layoutSignature())) {
            // The record of what the Dock held no longer describes this dock's layout.
            updated.lastAppliedSignature.reset();
        }
    }
    // upsert replaces the record with the same id or adds it; this path neither checks for a
    // running switch nor emits dockAdded.
    updated.upsert(dock);
    setLibrary(updated);
    // Cleared before saving, so that a failed save is what the user reads.
    setLastError(std::nullopt);
    return persist();
}

DockProfile DockLibraryStore::addDock(const QString &name, const QList<DockItem> &items,
                                      const QList<DockOtherItem> &others,
                                      const std::optional<DockAppearance> &appearance) {
    // A blank name becomes a unique new-dock name; a non-blank name is only trimmed here, so
    // callers that need uniqueness make it unique first.
    const QString trimmed = name.trimmed();
    const QDateTime created = now();
    const DockProfile dock{QUuid::createUuid(),
                           trimmed.isEmpty()
                               ? DockNaming::uniqueName(StoreMessages::newDock,
                                                        DockNaming::namesOf(m_library.profiles))
                               : trimmed,
                           DockNaming::nextColor(m_library.profiles),
                           items,
                           others,
                           appearance,
                           std::nullopt,
                           created,
                           created};
    DockLibrary updated = m_library;
    updated.upsert(dock);
    setLibrary(updated);
    return dock;
}

StoreResult<DockProfile>
DockLibraryStore::createDock(const std::optional<QString> &name, const QList<DockItem> &items,
                             const QList<DockOtherItem> &others,
                             const std::optional<DockAppearance> &appearance) {
    if (refuseWhileApplying()) {
        return StoreResult<DockProfile>::failure(StoreMessages::busy);
    }
    const DockProfile dock = addDock(name.value_or(QString()), items, others, appearance);
    // Emitted before saving, so the draft follows the new dock even when the save then fails.
    Q_EMIT dockAdded(dock.id, true);
    if (const StoreResult<> saved = persist(); !saved.ok()) {
        return StoreResult<DockProfile>::failure(saved.error());
    }
    return StoreResult<DockProfile>::success(dock);
}

StoreResult<DockProfile> DockLibraryStore::createDockFromLiveDock(const QString &name) {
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
    // A blank name passes through unchanged, so addDock gives it a unique new-dock name; only a
    // typed name is made unique here.
    const DockProfile dock =
        addDock(trimmed.isEmpty()
                    ? trimmed
                    : DockNaming::uniqueName(trimmed, DockNaming::namesOf(m_library.profiles)),
                apps, others, std::nullopt);
    Q_EMIT dockAdded(dock.id, true);
    // When the documents side could not be read, the signature is taken over the applications and
    // an empty documents list.
    const QString signature = DockLayout::signature(apps, others);
    DockLibrary updated = m_library;
    if (!side) {
        // The saved record drops the documents side it could not read, so the dock has none rather
        // than an empty one; the draft was loaded with an empty list and so stays clean.
        DockProfile recorded = dock;
        recorded.otherItems.reset();
        updated.upsert(recorded);
    }
    // The new dock becomes active and is recorded as what the Dock holds, so the draft reads it as
    // "On Dock".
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

StoreResult<> DockLibraryStore::deleteDock(const QUuid &profileID) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    // A library of one dock refuses deletion, reported both in lastError and in the result.
    if (m_library.profiles.size() < 2) {
        setLastError(StoreMessages::keepOneDock);
        return StoreResult<>::failure(StoreMessages::keepOneDock);
    }
    DockLibrary updated = m_library;
    updated.remove(profileID);
    setLibrary(updated);
    return persist();
}

// Library-wide lists.

StoreResult<> DockLibraryStore::upsertDisplayRule(const DisplayRule &rule) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    DockLibrary updated = m_library;
    // An unset rule list starts from empty, so the first rule creates it.
    updated.displayRules =
        DisplayRuleResolver::upsert(rule, m_library.displayRules.value_or(QList<DisplayRule>{}));
    setLibrary(updated);
    return persist();
}

StoreResult<> DockLibraryStore::removeDisplayRule(const QUuid &id) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    // With no rule list there is nothing to remove, yet the library is still persisted.
    if (m_library.displayRules) {
        DockLibrary updated = m_library;
        updated.displayRules->removeIf([&id](const DisplayRule &rule) { return rule.id == id; });
        setLibrary(updated);
    }
    return persist();
}

StoreResult<> DockLibraryStore::setAlwaysKeepOpen(const QList<KeepOpenApp> &apps) {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    DockLibrary updated = m_library;
    // The whole list is replaced, never merged with the old one.
    updated.alwaysKeepOpen = apps;
    setLibrary(updated);
    return persist();
}

// Files in and out.

QStringList DockLibraryStore::ownFiles() const {
    // The support folder comes first, then the protected files; this list goes to every export
    // write.
    return QStringList{m_supportFolder} + m_protectedFiles;
}

StoreResult<> DockLibraryStore::exportLibrary(const QString &path) {
    return LibraryExport::writeLibrary(m_library, path, ownFiles());
}

StoreResult<QList<DockProfile>> DockLibraryStore::importFrom(const QString &path) {
    QString problem;
    const std::optional<QList<DockProfile>> docks = DockImporter::docksFromFile(
        path, m_library, [this] { return m_target.readDocumentsSide(); }, &problem);
    return addImported(docks, problem);
}

StoreResult<QList<DockProfile>> DockLibraryStore::importData(const QByteArray &contents,
                                                             const QString &fileName) {
    QString problem;
    const std::optional<QList<DockProfile>> docks = DockImporter::docksFromData(
        contents, fileName, m_library, [this] { return m_target.readDocumentsSide(); }, &problem);
    return addImported(docks, problem);
}

StoreResult<QList<DockProfile>>
DockLibraryStore::addImported(const std::optional<QList<DockProfile>> &docks,
                              const QString &problem) {
    using Result = StoreResult<QList<DockProfile>>;
    // Checked in order: a file or decode problem, then a running switch, then whether this process
    // holds the library.
    if (!docks) {
        return Result::failure(problem);
    }
    // Said, not published: import's caller shows its own failures.
    if (m_isApplying) {
        return Result::failure(StoreMessages::busy);
    }
    if (!ownsLibrary()) {
        return Result::failure(StoreMessages::saveFailurePrefix + lockMessage());
    }
    DockLibrary updated = m_library;
    // Added in file order; the importer already made ids and names unique against the library.
    for (const DockProfile &dock : std::as_const(*docks)) {
        updated.upsert(dock);
    }
    setLibrary(updated);
    // The imported dock replaces the draft on screen; its unsaved edits are dropped.
    Q_EMIT dockAdded(docks->constLast().id, false);
    if (const StoreResult<> saved = persist(); !saved.ok()) {
        return Result::failure(saved.error());
    }
    return Result::success(*docks);
}

} // namespace moorvane
