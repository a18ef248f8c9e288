/*
 * Holds the dock library together with a draft of the selected dock being edited. The constructor
 * takes the lock, loads or builds the library, selects the active dock or the first one, copies it
 * into the draft, saves once and reads the live Dock's signature. Edits change only the draft
 * fields; commitDraft folds the draft into the library and persists it, and select and showDock
 * can commit dirty edits before loading another dock. isDirty, isSelectedCurrent and statusText
 * compare the draft with the saved selected dock, and every setter publishes only real changes.
 */
#include "core/store/DockStore.h"

#include "core/signature/DockLayout.h"
#include "core/store/DockBackupWriter.h"
#include "core/store/StoreMessages.h"
#include "core/store/SupportFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace moorvane {

namespace {

// Name given to the single dock of a library built from the live Dock, and to the blank dock
// selectedProfile falls back on.
const QString firstDockName = QStringLiteral("Main");
const QString firstDockColor = QStringLiteral("0A84FF");

// Saving leaves out what this version does not read, so the file as it is is copied first.
// Returns the note for the user; sets refusal when no copy could be kept.
QString keepUnknownMembers(const LibraryFile &file, const QDateTime &now, const QString &where,
                           QString *refusal) {
    // An empty where means the unknown members sat at the file's top level.
    const QString place =
        where.isEmpty() ? QStringLiteral("at its top level") : QStringLiteral("in %1").arg(where);
    const QString copy = file.keepCopy(now);
    // No copy means the unknown entries would be lost on overwrite, so the refusal is set and
    // every later persist fails with it.
    if (copy.isEmpty()) {
        *refusal = StoreMessages::saveFailurePrefix +
                   QStringLiteral("The library file %1 holds entries this version of Moorvane "
                                  "does not know (%2), and no copy of it could be kept, so "
                                  "Moorvane will not write over it.")
                       .arg(QDir::toNativeSeparators(file.path()), place);
        return {};
    }
    // With a copy kept, saving goes ahead; the caller appends this note to lastError.
    return QStringLiteral("Your library file held entries this version of Moorvane does not know "
                          "(%1). Your docks are kept without them; the file as it was is kept as "
                          "%2.")
        .arg(place, QDir::toNativeSeparators(copy));
}

} // namespace

// Members are initialised in declaration order, and the backups folder, library file and lock all
// derive from m_supportFolder. A missing clock falls back to the current UTC time.
DockStore::DockStore(DockTarget &target, const Options &options, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_clock(options.clock ? options.clock : [] { return QDateTime::currentDateTimeUtc(); })
    , m_supportFolder(SupportFolder::resolve(resolveBaseFolder(options.baseFolder)))
    , m_backupsDirectory(m_supportFolder + QLatin1Char('/') + SupportFolder::backupsFolderName)
    , m_protectedFiles(options.protectedFiles)
    , m_file(m_supportFolder + QLatin1Char('/') + SupportFolder::libraryFileName)
    , m_lock(m_supportFolder) {
    SupportFolder::makePrivateFolder(m_supportFolder);
    // Without the lock, its message becomes lastError; loading still runs, but nothing is written.
    if (m_lock.acquire(options.role, options.lockPatience) != LibraryLock::State::held) {
        m_lastError = m_lock.message();
    } else {
        SupportFolder::makePrivateFolder(m_backupsDirectory);
        // Leftover partial saves are removed only by the lock holder.
        SupportFolder::removeUnfinishedSaves(m_supportFolder);
        SupportFolder::removeUnfinishedSaves(m_backupsDirectory);
    }

    m_library = loadLibrary();
    // The library's active dock is selected when there is one, otherwise its first dock.
    m_selectedProfileID = m_library.activeProfileID.value_or(m_library.profiles.first().id);
    // Loading the draft from the saved dock means a freshly started store is never dirty.
    loadDraft(selectedProfile());
    // The start-up save writes the loaded or built library; a failure replaces lastError.
    persist();
    refreshLiveSignature();
}

QString DockStore::defaultBaseFolder() {
    return resolveBaseFolder({});
}

// A requested folder wins; otherwise the generic data location is used, or the temp folder when
// that is empty.
QString DockStore::resolveBaseFolder(const QString &requested) {
    if (!requested.isEmpty()) {
        return requested;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QDir::tempPath() : data;
}

// Example: 10:15:42.731 becomes 10:15:42.000 in UTC.
QDateTime DockStore::now() const {
    // Library dates carry whole seconds.
    QDateTime time = m_clock().toUTC();
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return time;
}

DockLibrary DockStore::loadLibrary() {
    LibraryFile::LoadResult loaded = m_file.load();
    if (loaded.library) {
        DockLibrary library = *loaded.library;
        // The documents side is passed as a function, so the Dock is read only if migration calls
        // it.
        library.migrate([this] { return m_target.readDocumentsSide(); });
        if (const QStringList renumbered = library.giveDuplicatesFreshIds();
            !renumbered.isEmpty()) {
            m_lastError = StoreMessages::duplicateIds(renumbered);
        }
        // An unchanged library keeps the file's canonical bytes, so the first save writes them
        // back as read.
        if (library == *loaded.library) {
            m_unchangedBytes = loaded.canonicalBytes;
        }
        // A load refusal wins; the copy for unknown members is tried only by the lock holder.
        if (!loaded.writeRefusal.isEmpty()) {
            m_overwriteRefusal = StoreMessages::saveFailurePrefix + loaded.writeRefusal;
        } else if (loaded.unknownMembersAt && ownsLibrary()) {
            const QString note = keepUnknownMembers(m_file, m_clock(), *loaded.unknownMembersAt,
                                                    &m_overwriteRefusal);
            if (!note.isEmpty()) {
                m_lastError = m_lastError ? *m_lastError + QLatin1Char(' ') + note : note;
            }
        }
        return library;
    }
    // A file that yields no library and no problem just builds a fresh library. Without the lock,
    // an unreadable file is left untouched.
    if (!loaded.problem.isEmpty() && ownsLibrary()) {
        const QString kept = m_file.keepAside(m_clock());
        // An empty kept path means the file could not be moved aside, so overwriting it is
        // refused.
        if (kept.isEmpty()) {
            m_overwriteRefusal =
                StoreMessages::saveFailurePrefix +
                QStringLiteral("The library file %1 could not be read (%2) nor kept "
                               "aside, so Moorvane will not write over it.")
                    .arg(QDir::toNativeSeparators(m_file.path()), loaded.problem);
        } else {
            m_lastError = QStringLiteral("Moorvane could not read your saved docks (%1) and "
                                         "started again from the current Dock. The unreadable "
                                         "file was kept as %2.")
                              .arg(loaded.problem, QDir::toNativeSeparators(kept));
        }
    }
    return makeFirstLaunchLibrary();
}

DockLibrary DockStore::makeFirstLaunchLibrary() const {
    const QList<DockItem> items = m_target.readItems();
    // The optional is kept on the dock, so a Dock without a documents side records none; the
    // signature reads it as empty.
    const std::optional<QList<DockOtherItem>> others = m_target.readDocumentsSide();
    const QDateTime created = now();
    DockProfile first{QUuid::createUuid(),
                      firstDockName,
                      ProfileColor{firstDockColor},
                      items,
                      others,
                      std::nullopt,
                      std::nullopt,
                      created,
                      created};
    // The first dock is made active, and the signature of the live tiles becomes the last applied
    // one.
    return DockLibrary({first}, first.id,
                       DockLayout::signature(items, others.value_or(QList<DockOtherItem>{})),
                       std::nullopt);
}

// Falls back in order: the selected id's dock, the first dock, then a blank dock. The blank dock
// gets a fresh id on each call.
DockProfile DockStore::selectedProfile() const {
    if (std::optional<DockProfile> selected = m_library.profile(m_selectedProfileID)) {
        return *selected;
    }
    if (!m_library.profiles.isEmpty()) {
        return m_library.profiles.first();
    }
    const QDateTime created = now();
    return DockProfile{QUuid::createUuid(),
                       firstDockName,
                       ProfileColor{firstDockColor},
                       {},
                       QList<DockOtherItem>{},
                       std::nullopt,
                       std::nullopt,
                       created,
                       created};
}

// Published values.

void DockStore::setLibrary(const DockLibrary &library) {
    publish(m_library, library, &DockStore::libraryChanged);
}

void DockStore::setSelectedProfileID(const QUuid &id) {
    publish(m_selectedProfileID, id, &DockStore::selectedProfileIDChanged);
}

void DockStore::setDraftItems(const QList<DockItem> &items) {
    publish(m_draftItems, items, &DockStore::draftItemsChanged);
}

void DockStore::setDraftOthers(const QList<DockOtherItem> &others) {
    publish(m_draftOthers, others, &DockStore::draftOthersChanged);
}

void DockStore::setLastError(const std::optional<QString> &message) {
    publish(m_lastError, message, &DockStore::lastErrorChanged);
}

void DockStore::setApplying(bool applying) {
    publish(m_isApplying, applying, &DockStore::isApplyingChanged);
}

// While a switch runs, this publishes the busy message and returns true so the caller stops.
bool DockStore::refuseWhileApplying() {
    if (!m_isApplying) {
        return false;
    }
    setLastError(StoreMessages::busy);
    return true;
}

void DockStore::reportError(const std::optional<QString> &message) {
    setLastError(message);
}

void DockStore::setLiveSignature(const QString &signature) {
    publish(m_liveSignature, signature, &DockStore::liveSignatureChanged);
}

// Derived values.

QString DockStore::draftSignature() const {
    return DockLayout::signature(m_draftItems, m_draftOthers);
}

// With no active dock recorded, this is never true.
bool DockStore::isSelectedActive() const {
    return m_library.activeProfileID == m_selectedProfileID;
}

// A missing documents side is read as empty and a missing quit setting as false, the same defaults
// loadDraft uses, so a draft just loaded from the selected dock is clean.
bool DockStore::isDirty() const {
    const DockProfile saved = selectedProfile();
    return m_draftItems != saved.items ||
           m_draftOthers != saved.otherItems.value_or(QList<DockOtherItem>{}) ||
           m_draftAppearance != saved.appearance ||
           m_draftQuitOthers != saved.quitOthersOnSwitch.value_or(false) ||
           m_draftName != saved.name || m_draftColor != saved.color;
}

// An empty live signature counts as not on the Dock.
bool DockStore::isSelectedCurrent() const {
    // Not dirty: the draft is the saved dock, whose record says what the Dock held after it.
    return isSelectedActive() && !isDirty() && !m_liveSignature.isEmpty() &&
           m_library.isOnDock(m_selectedProfileID, m_liveSignature);
}

// The status is chosen in order: applying, unsaved, on Dock, not on Dock. Example: a clean draft
// of 3 tiles and 1 documents-side item that is not shown reads "Not on Dock · 4 items"; a single
// item reads "1 item".
QString DockStore::statusText() const {
    QString prefix;
    if (m_isApplying) {
        prefix = QStringLiteral("Applying\u2026 \u00B7 ");
    } else if (isDirty()) {
        prefix = QStringLiteral("Unsaved \u00B7 ");
    } else if (isSelectedCurrent()) {
        prefix = QStringLiteral("On Dock \u00B7 ");
    } else {
        prefix = QStringLiteral("Not on Dock \u00B7 ");
    }
    const qsizetype count = m_draftItems.size() + m_draftOthers.size();
    return prefix + QString::number(count) +
           (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

// Selection and drafts.

void DockStore::select(const QUuid &profileID) {
    // Unknown ids are ignored, and while a switch runs the busy message is shown and nothing
    // changes.
    if (!m_library.profile(profileID) || refuseWhileApplying()) {
        return;
    }
    // Cleared first, so that a failed save of the edits is what the user reads.
    setLastError(std::nullopt);
    // The commit runs even if its save then fails; the draft is still replaced below, and the
    // failure stays in lastError.
    if (isDirty()) {
        commitDraft(); // switching docks never loses edits
    }
    setSelectedProfileID(profileID);
    loadDraft(profileID);
}

void DockStore::showDock(const QUuid &profileID, bool keepEdits) {
    // Showing the dock already selected keeps the draft, edits included.
    if (m_selectedProfileID == profileID) {
        return;
    }
    // Without keepEdits there is no busy check and no commit, and loadDraft below overwrites any
    // unsaved edits.
    if (keepEdits && isDirty()) {
        commitDraft();
    }
    setSelectedProfileID(profileID);
    loadDraft(profileID);
}

void DockStore::loadDraft(const QUuid &profileID) {
    // An id that is not in the library leaves the draft as it was.
    if (const std::optional<DockProfile> profile = m_library.profile(profileID)) {
        loadDraft(*profile);
    }
}

// Each field is published on its own, so observers hear only of the fields that differ.
void DockStore::loadDraft(const DockProfile &profile) {
    publish(m_draftName, profile.name, &DockStore::draftNameChanged);
    publish(m_draftColor, profile.color, &DockStore::draftColorChanged);
    setDraftItems(profile.items);
    setDraftOthers(profile.otherItems.value_or(QList<DockOtherItem>{}));
    publish(m_draftAppearance, profile.appearance, &DockStore::draftAppearanceChanged);
    publish(m_draftQuitOthers, profile.quitOthersOnSwitch.value_or(false),
            &DockStore::draftQuitOthersChanged);
}

void DockStore::commitDraftName() {
    // A name that is blank after trimming becomes the untitled name; "  Work " becomes "Work".
    const QString trimmed = m_draftName.trimmed();
    renameDraft(trimmed.isEmpty() ? StoreMessages::untitledDock : trimmed);
}

void DockStore::renameDraft(const QString &name) {
    publish(m_draftName, name, &DockStore::draftNameChanged);
}

void DockStore::setDraftColor(const ProfileColor &color) {
    publish(m_draftColor, color, &DockStore::draftColorChanged);
}

void DockStore::setDraftQuitOthers(bool quitOthers) {
    publish(m_draftQuitOthers, quitOthers, &DockStore::draftQuitOthersChanged);
}

void DockStore::setDraftAppearance(const std::optional<DockAppearance> &appearance) {
    // Only clamped values reach the draft; none clears the appearance.
    const std::optional<DockAppearance> clamped =
        appearance ? std::optional<DockAppearance>(appearance->clamped()) : std::nullopt;
    publish(m_draftAppearance, clamped, &DockStore::draftAppearanceChanged);
}

void DockStore::replaceDraftItems(const QList<DockItem> &items) {
    setDraftItems(items);
}

void DockStore::clearError() {
    setLastError(std::nullopt);
}

DockProfile DockStore::draftProfile() const {
    // The draft is built on top of the saved selected dock, so fields the draft does not hold,
    // such as the id, carry over; updatedAt takes the current time.
    DockProfile profile = selectedProfile();
    profile.name = m_draftName.isEmpty() ? StoreMessages::untitledDock : m_draftName;
    profile.color = m_draftColor;
    profile.items = m_draftItems;
    // A dock that never recorded a documents side keeps none until one is added.
    if (profile.otherItems || !m_draftOthers.isEmpty()) {
        profile.otherItems = m_draftOthers;
    }
    profile.appearance = m_draftAppearance;
    profile.quitOthersOnSwitch = m_draftQuitOthers;
    profile.updatedAt = now();
    return profile;
}

// Refused while applying; otherwise the same as commitDraft.
StoreResult<> DockStore::saveDraft() {
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    return commitDraft();
}

StoreResult<> DockStore::commitDraft() {
    // The name is trimmed first, so the saved dock has no surrounding spaces.
    commitDraftName();
    DockLibrary updated = m_library;
    const DockProfile draft = draftProfile();
    // If this dock is active and its layout changed, the applied-signature record is dropped; a
    // rename or recolour alone keeps it.
    if (updated.activeProfileID == draft.id &&
        !DockLayout::equal(selectedProfile().layoutSignature(), draft.layoutSignature())) {
        // The record of what the Dock held no longer describes this dock's layout.
        updated.lastAppliedSignature.reset();
    }
    // upsert replaces the dock with the same id, or adds it.
    updated.upsert(draft);
    setLibrary(updated);
    // Cleared before saving, so that a failed save is what the user reads.
    setLastError(std::nullopt);
    return persist();
}

StoreResult<> DockStore::saveDraftIfDirty() {
    // A clean draft succeeds with no save and no busy check.
    if (isDirty()) {
        return saveDraft();
    }
    return StoreResult<>::success();
}

// A missing lock is reported first; otherwise this returns the overwrite refusal, empty when
// saving may go on.
QString DockStore::saveRefusal() const {
    if (!ownsLibrary()) {
        return StoreMessages::saveFailurePrefix + lockMessage();
    }
    return m_overwriteRefusal;
}

// There is no busy check, since the switcher calls this while applying. With no dock, the applied
// signature is cleared.
StoreResult<> DockStore::recordDockShown(const std::optional<QUuid> &profileID,
                                         const QString &liveSignature) {
    DockLibrary updated = m_library;
    updated.activeProfileID = profileID;
    updated.lastAppliedSignature = profileID ? std::optional<QString>(liveSignature) : std::nullopt;
    setLibrary(updated);
    setLiveSignature(liveSignature);
    return persist();
}

void DockStore::refreshLiveSignature() {
    setLiveSignature(m_target.readSignature());
}

bool DockStore::isProfileOnDock(const QUuid &profileID) {
    // A dock that is not active or not in the library returns false without reading the Dock.
    if (m_library.activeProfileID != profileID || !m_library.profile(profileID)) {
        return false;
    }
    refreshLiveSignature();
    return m_library.isOnDock(profileID, m_liveSignature);
}

StoreResult<> DockStore::setFocusRestoreProfileID(const std::optional<QUuid> &profileID) {
    // An unchanged value succeeds without a save.
    if (m_library.focusRestoreProfileID == profileID) {
        return StoreResult<>::success();
    }
    if (refuseWhileApplying()) {
        return StoreResult<>::failure(StoreMessages::busy);
    }
    DockLibrary updated = m_library;
    updated.focusRestoreProfileID = profileID;
    setLibrary(updated);
    return persist();
}

StoreResult<> DockStore::writeDockBackup() {
    // An empty path from write means no backup was made.
    if (!ownsLibrary()) {
        return StoreResult<>::failure(StoreMessages::saveFailurePrefix + lockMessage());
    }
    if (DockBackupWriter(m_target, m_backupsDirectory).write(m_clock()).isEmpty()) {
        return StoreResult<>::failure(StoreMessages::backupFailed(m_backupsDirectory));
    }
    return StoreResult<>::success();
}

void DockStore::pruneDockBackups() {
    if (ownsLibrary()) {
        DockBackupWriter(m_target, m_backupsDirectory).prune(DockBackupWriter::keptBackups);
    }
}

// The lock is checked first, then the overwrite refusal, then the write; every failure is also
// published as lastError.
StoreResult<> DockStore::persist() {
    const auto fail = [this](const QString &message) {
        setLastError(message);
        return StoreResult<>::failure(message);
    };
    if (!ownsLibrary()) {
        return fail(StoreMessages::saveFailurePrefix + m_lock.message());
    }
    if (!m_overwriteRefusal.isEmpty()) {
        // Every save is refused, and each says so: no change may look saved.
        return fail(m_overwriteRefusal);
    }
    QString error;
    // The kept bytes are used only by the first save, and are dropped even when it fails, so later
    // saves encode m_library.
    const bool saved = m_unchangedBytes.isEmpty() ? m_file.save(m_library, &error)
                                                  : m_file.save(m_unchangedBytes, &error);
    m_unchangedBytes.clear(); // only the first save can follow no change
    if (!saved) {
        return fail(StoreMessages::saveFailurePrefix + error);
    }
    return StoreResult<>::success();
}

} // namespace moorvane
