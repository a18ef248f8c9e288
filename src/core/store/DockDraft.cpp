/*
 * Keeps an editable copy of one library dock (name, color, tiles, appearance and quit setting)
 * apart from its saved record until commit() hands profile() to the library's saveDock. loadFields
 * fills the fields from a saved profile, and every setter goes through assign, so changed() fires
 * only when a value really differs. Changing the selection saves dirty edits first, then loads the
 * new dock and announces once. The library's signals keep the draft in step: an added dock is
 * followed, a deleted one gives way to the first dock, and apply-state or live-signature changes
 * re-announce because statusText reads them.
 */
#include "core/store/DockDraft.h"

#include "core/signature/DockLayout.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/LibraryExport.h"
#include "core/store/StoreMessages.h"

namespace moorvane {

DockDraft::DockDraft(DockLibraryStore &library, QObject *parent)
    : QObject(parent)
    , m_library(library) {
    // Picks the active dock, else the first dock's id, else a null id when the library is empty;
    // for example, no active dock and two saved docks selects the first of them.
    const DockLibrary &saved = m_library.library();
    m_selectedProfileID = saved.activeProfileID.value_or(
        saved.profiles.isEmpty() ? QUuid() : saved.profiles.constFirst().id);
    // A selection naming no dock stays as it is: the draft is the first dock's, and saving it
    // reaches that dock.
    loadFields(selectedProfile());
    // The library reports each new dock here, and followAddedDock decides whether the draft's
    // edits are saved before the new dock is shown.
    connect(&m_library, &DockLibraryStore::dockAdded, this, &DockDraft::followAddedDock);
    connect(&m_library, &DockLibraryStore::libraryChanged, this, &DockDraft::followLibrary);
    // The status reads them.
    connect(&m_library, &DockLibraryStore::isApplyingChanged, this, &DockDraft::changed);
    connect(&m_library, &DockLibraryStore::liveSignatureChanged, this, &DockDraft::changed);
}

// Every setter routes through here, so an assignment that leaves the value unchanged emits
// nothing.
void DockDraft::announce(bool anything) {
    if (anything) {
        Q_EMIT changed();
    }
}

DockProfile DockDraft::selectedProfile() const {
    const DockLibrary &saved = m_library.library();
    // Falls back in order: the selected record, then the first saved dock, then a placeholder
    // built from empty tile lists and the current time.
    if (std::optional<DockProfile> selected = saved.profile(m_selectedProfileID)) {
        return *selected;
    }
    if (!saved.profiles.isEmpty()) {
        return saved.profiles.first();
    }
    return DockLibraryStore::firstDock({}, {}, m_library.now());
}

// Derived values.

QString DockDraft::signature() const {
    return DockLayout::signature(m_items, m_others);
}

bool DockDraft::isSelectedActive() const {
    return m_library.library().activeProfileID == m_selectedProfileID;
}

bool DockDraft::isDirty() const {
    const DockProfile saved = selectedProfile();
    // An unset documents side compares as an empty list and an unset quit flag as false, so a
    // draft loaded from such a record is not dirty.
    return m_items != saved.items ||
           m_others != saved.otherItems.value_or(QList<DockOtherItem>{}) ||
           m_appearance != saved.appearance ||
           m_quitOthers != saved.quitOthersOnSwitch.value_or(false) || m_name != saved.name ||
           m_color != saved.color;
}

bool DockDraft::isSelectedCurrent() const {
    // Not dirty: the draft is the saved dock, whose record says what the Dock held after it.
    const QString &live = m_library.liveSignature();
    // An empty live signature means the Dock has not been read, so the dock never counts as
    // current then.
    return isSelectedActive() && !isDirty() && !live.isEmpty() &&
           m_library.library().isOnDock(m_selectedProfileID, live);
}

QString DockDraft::statusText() const {
    QString prefix;
    // The checks run in order: a running switch outranks unsaved edits, which outrank whether the
    // dock is on the Dock.
    if (m_library.isApplying()) {
        prefix = QStringLiteral("Applying\u2026 \u00B7 ");
    } else if (isDirty()) {
        prefix = QStringLiteral("Unsaved \u00B7 ");
    } else if (isSelectedCurrent()) {
        prefix = QStringLiteral("On Dock \u00B7 ");
    } else {
        prefix = QStringLiteral("Not on Dock \u00B7 ");
    }
    // Both sides count: 3 applications and 1 folder read "On Dock · 4 items"; exactly one tile
    // reads "1 item", and none reads "0 items".
    const qsizetype count = m_items.size() + m_others.size();
    return prefix + QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

DockProfile DockDraft::profile() const {
    DockProfile profile = selectedProfile();
    // Only an empty name is replaced here; commitName also treats a whitespace-only name as empty.
    profile.name = m_name.isEmpty() ? StoreMessages::untitledDock : m_name;
    profile.color = m_color;
    profile.items = m_items;
    // A dock that never recorded a documents side keeps none until one is added.
    if (profile.otherItems || !m_others.isEmpty()) {
        profile.otherItems = m_others;
    }
    profile.appearance = m_appearance;
    profile.quitOthersOnSwitch = m_quitOthers;
    // Stamped again on every call, so two calls can return different update times.
    profile.updatedAt = m_library.now();
    return profile;
}

// Selection.

bool DockDraft::load(const DockProfile &profile) {
    bool anything = assign(m_selectedProfileID, profile.id);
    // loadFields sits on the left of the || so it always runs; written the other way round, a
    // changed selection would skip loading the fields.
    return loadFields(profile) || anything;
}

bool DockDraft::loadFields(const DockProfile &profile) {
    // Records which record the draft came from without counting as a change; followLibrary uses it
    // to notice a deleted dock.
    m_loadedProfileID = profile.id;
    bool anything = assign(m_name, profile.name);
    anything |= assign(m_color, profile.color);
    anything |= assign(m_items, profile.items);
    anything |= assign(m_others, profile.otherItems.value_or(QList<DockOtherItem>{}));
    anything |= assign(m_appearance, profile.appearance);
    anything |= assign(m_quitOthers, profile.quitOthersOnSwitch.value_or(false));
    return anything;
}

void DockDraft::loadAndAnnounce(const QUuid &profileID) {
    // An id the library does not hold leaves the draft and selection as they are and announces
    // nothing.
    if (const std::optional<DockProfile> profile = m_library.library().profile(profileID)) {
        announce(load(*profile));
    }
}

void DockDraft::select(const QUuid &profileID) {
    if (!m_library.library().profile(profileID) || m_library.refuseWhileApplying()) {
        return;
    }
    // Cleared first, so that a failed save of the edits is what the user reads.
    m_library.clearError();
    if (isDirty()) {
        // Runs after the error is cleared, so a failed save of the old dock is the message left
        // for the user.
        commit(); // switching docks never loses edits
    }
    loadAndAnnounce(profileID);
}

void DockDraft::showDock(const QUuid &profileID) {
    // Unlike select, this runs while a switch is applying, and re-showing the selected dock
    // neither saves nor reloads.
    if (m_selectedProfileID == profileID) {
        return;
    }
    if (isDirty()) {
        commit();
    }
    loadAndAnnounce(profileID);
}

void DockDraft::followAddedDock(const QUuid &profileID, bool keepEdits) {
    // keepEdits is false after an import, so the draft's unsaved edits are dropped rather than
    // saved.
    if (keepEdits && isDirty()) {
        commit();
    }
    loadAndAnnounce(profileID);
}

void DockDraft::followLibrary() {
    const DockLibrary &saved = m_library.library();
    // The loaded id is checked rather than the selected one, which may name no dock; when the
    // library has no docks left, the draft stays as it is.
    if (!saved.profile(m_loadedProfileID) && !saved.profiles.isEmpty()) {
        // The dock of the draft was deleted: its draft goes with it.
        load(saved.profiles.constFirst());
    }
    // Whether saved or on the dock, the status reads the library.
    Q_EMIT changed();
}

// Fields.

void DockDraft::commitName() {
    // For example, "  Work " becomes "Work", and "   " becomes the untitled name.
    const QString trimmed = m_name.trimmed();
    rename(trimmed.isEmpty() ? StoreMessages::untitledDock : trimmed);
}

void DockDraft::rename(const QString &name) {
    announce(assign(m_name, name));
}

void DockDraft::setColor(const ProfileColor &color) {
    announce(assign(m_color, color));
}

void DockDraft::setQuitOthers(bool quitOthers) {
    announce(assign(m_quitOthers, quitOthers));
}

void DockDraft::setAppearance(const std::optional<DockAppearance> &appearance) {
    // Any appearance is clamped before it is compared, so two values that clamp alike count as no
    // change.
    const std::optional<DockAppearance> clamped =
        appearance ? std::optional<DockAppearance>(appearance->clamped()) : std::nullopt;
    announce(assign(m_appearance, clamped));
}

void DockDraft::replaceItems(const QList<DockItem> &items) {
    setItems(items);
}

void DockDraft::setItems(const QList<DockItem> &items) {
    announce(assign(m_items, items));
}

void DockDraft::setOthers(const QList<DockOtherItem> &others) {
    announce(assign(m_others, others));
}

// Saving.

StoreResult<> DockDraft::save() {
    // Only the public save refuses during a switch; commit itself does not check, so the selection
    // paths that call it save even then.
    if (m_library.refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    return commit();
}

StoreResult<> DockDraft::saveIfDirty() {
    if (isDirty()) {
        return save();
    }
    return StoreResult<>::success();
}

StoreResult<> DockDraft::commit() {
    // Trims the name first, so the saved record and the draft agree on it, and the rename is
    // announced.
    commitName();
    return m_library.saveDock(profile());
}

StoreResult<DockProfile> DockDraft::createDock(const std::optional<QString> &name,
                                               const std::optional<QList<DockItem>> &items,
                                               const std::optional<QList<DockOtherItem>> &others) {
    if (m_library.refuseWhileApplying()) {
        return StoreResult<DockProfile>::failure(StoreMessages::busy);
    }
    // The draft is saved before the new dock exists; the library then emits dockAdded with
    // keepEdits true, and the draft, no longer dirty, just loads the new dock.
    if (isDirty()) {
        commit();
    }
    // A copy of the draft keeps its Dock settings; a dock of given tiles has none.
    return m_library.createDock(name, items.value_or(m_items), others.value_or(m_others),
                                items ? std::nullopt : m_appearance);
}

StoreResult<> DockDraft::deleteSelectedDock() {
    // When the selection names no dock, this deletes the first dock, the one the draft shows.
    return m_library.deleteDock(selectedProfile().id);
}

StoreResult<> DockDraft::exportSelectedDock(const QString &path) {
    // Trimming the name here changes and announces the draft, while the export itself leaves the
    // library unsaved.
    commitName();
    return LibraryExport::writeDock(profile(), path, m_library.ownFiles());
}

} // namespace moorvane
