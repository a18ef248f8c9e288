/*
 * Runs the dock library for the application: the constructor resolves the support folder and takes
 * the single-writer lock, and only when the lock is held does it make the backups folder and clear
 * half-written saves. It then loads the library, saves it once and reads the live Dock's
 * signature. loadLibrary either migrates a parsed library or builds a one-dock library from the
 * live Dock. When an unreadable or partly unknown file cannot be copied aside, m_overwriteRefusal
 * is set and every later persist fails with it. Changes are published through publish, and the
 * changing operations end in persist.
 */
#include "core/store/DockLibraryStore.h"

#include "core/json/LibraryCodec.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockBackupWriter.h"
#include "core/store/StoreMessages.h"
#include "core/store/SupportFolder.h"
#include "core/store/WriteRoom.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace moorvane {

namespace {

// Name given to the single dock that firstDock builds when no saved library could be used.
const QString firstDockName = QStringLiteral("Main");
const QString firstDockColor = QStringLiteral("0A84FF");

// Saving leaves out what this version does not read, so the file as it is is copied first.
// Returns the note for the user; sets refusal when no copy could be kept.
QString keepUnknownMembers(const LibraryFile &file, const QDateTime &now, const QString &where,
                           QString *refusal) {
    // An empty where means the unknown members sat at the file's top level, so the message reads
    // either "at its top level" or "in <where>".
    const QString place =
        where.isEmpty() ? QStringLiteral("at its top level") : QStringLiteral("in %1").arg(where);
    // keepCopy returns the copy's path; an empty path is the only sign here that nothing could be
    // kept.
    const QString copy = file.keepCopy(now);
    // Without a copy, a save would drop the unknown entries for good, so the refusal is set and
    // persist fails every save from now on.
    if (copy.isEmpty()) {
        *refusal = StoreMessages::saveFailurePrefix +
                   QStringLiteral("The library file %1 holds entries this version of Moorvane "
                                  "does not know (%2), and no copy of it could be kept, so "
                                  "Moorvane will not write over it.")
                       .arg(QDir::toNativeSeparators(file.path()), place);
        return {};
    }
    // With a copy kept, saving may go ahead; the caller appends this note to lastError.
    return QStringLiteral("Your library file held entries this version of Moorvane does not know "
                          "(%1). Your docks are kept without them; the file as it was is kept as "
                          "%2.")
        .arg(place, QDir::toNativeSeparators(copy));
}

} // namespace

// The initialisers run in member order, and m_supportFolder comes before m_backupsDirectory,
// m_file and m_lock, which are all built from it. A missing clock falls back to the current UTC
// time.
DockLibraryStore::DockLibraryStore(DockTarget &target, const Options &options, QObject *parent)
    : QObject(parent)
    , m_target(target)
    , m_clock(options.clock ? options.clock : [] { return QDateTime::currentDateTimeUtc(); })
    , m_supportFolder(SupportFolder::resolve(resolveBaseFolder(options.baseFolder)))
    , m_backupsDirectory(m_supportFolder + QLatin1Char('/') + SupportFolder::backupsFolderName)
    , m_protectedFiles(options.protectedFiles)
    , m_file(m_supportFolder + QLatin1Char('/') + SupportFolder::libraryFileName)
    , m_lock(m_supportFolder) {
    // Made before the lock is acquired, since the lock is given this folder to work in.
    SupportFolder::makePrivateFolder(m_supportFolder);
    // When the lock is not held, its message becomes lastError. Loading still runs below so that a
    // usable library is published, but every persist then fails.
    if (m_lock.acquire(options.role, options.lockPatience) != LibraryLock::State::held) {
        m_lastError = m_lock.message();
    } else {
        SupportFolder::makePrivateFolder(m_backupsDirectory);
        // Only the lock holder deletes leftover partial saves, so a process without the lock never
        // removes files another process may be writing.
        SupportFolder::removeUnfinishedSaves(m_supportFolder);
        SupportFolder::removeUnfinishedSaves(m_backupsDirectory);
    }

    // The start-up save writes the migrated or freshly built library. If it fails, its message
    // replaces lastError, including the lock message set above.
    m_library = loadLibrary();
    persist();
    refreshLiveSignature();
}

QString DockLibraryStore::defaultBaseFolder() {
    return resolveBaseFolder({});
}

// A requested folder wins; otherwise the platform's generic data location is used, or the temp
// folder when that is empty.
QString DockLibraryStore::resolveBaseFolder(const QString &requested) {
    if (!requested.isEmpty()) {
        return requested;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QDir::tempPath() : data;
}

// Example: 10:15:42.731 becomes 10:15:42.000 on the same date, after conversion to UTC.
QDateTime DockLibraryStore::now() const {
    // Library dates carry whole seconds.
    QDateTime time = m_clock().toUTC();
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return time;
}

// There are three outcomes. A parsed library is migrated and returned. An unreadable file is kept
// aside, when this process owns the library, and a fresh library is built. A file that yields no
// library and no problem builds a fresh library without any message.
DockLibrary DockLibraryStore::loadLibrary() {
    LibraryFile::LoadResult loaded = m_file.load();
    if (loaded.library) {
        DockLibrary library = *loaded.library;
        // The documents side is handed over as a function, so the live Dock is read only if
        // migration calls it.
        library.migrate([this] { return m_target.readDocumentsSide(); });
        // Entries that shared an id get new ones, and the list of them becomes the first part of
        // lastError.
        if (const QStringList renumbered = library.giveDuplicatesFreshIds();
            !renumbered.isEmpty()) {
            m_lastError = StoreMessages::duplicateIds(renumbered);
        }
        // When migration changed nothing, the canonical bytes as read are kept, so that the
        // start-up save writes them back instead of encoding the library again.
        if (library == *loaded.library) {
            m_unchangedBytes = loaded.canonicalBytes;
        }
        // A refusal reported by the load itself takes precedence. The copy for unknown members is
        // only tried when this process holds the lock.
        if (!loaded.writeRefusal.isEmpty()) {
            m_overwriteRefusal = StoreMessages::saveFailurePrefix + loaded.writeRefusal;
        } else if (loaded.unknownMembersAt && ownsLibrary()) {
            const QString note = keepUnknownMembers(m_file, m_clock(), *loaded.unknownMembersAt,
                                                    &m_overwriteRefusal);
            if (!note.isEmpty()) {
                // A duplicate-id message that is already there is kept, and the note follows it
                // after a space.
                m_lastError = m_lastError ? *m_lastError + QLatin1Char(' ') + note : note;
            }
        }
        return library;
    }
    // Without the lock, the unreadable file is left untouched, and so is lastError.
    if (!loaded.problem.isEmpty() && ownsLibrary()) {
        const QString kept = m_file.keepAside(m_clock());
        // An empty path means the file could not be moved aside; the refusal stops the fresh
        // library from replacing it.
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

// Each call draws a fresh id, and the created and updated dates take the same time.
DockProfile DockLibraryStore::firstDock(const QList<DockItem> &items,
                                        const QList<DockOtherItem> &others,
                                        const QDateTime &created) {
    return DockProfile{QUuid::createUuid(),
                       firstDockName,
                       ProfileColor{firstDockColor},
                       items,
                       others,
                       std::nullopt,
                       std::nullopt,
                       created,
                       created};
}

// The dock is made active, and the signature of the live items is recorded as the last applied
// one, so the new dock begins as the one on the Dock.
DockLibrary DockLibraryStore::makeFirstLaunchLibrary() const {
    const QList<DockItem> items = m_target.readItems();
    const std::optional<QList<DockOtherItem>> side = m_target.readDocumentsSide();
    // A missing documents side counts as empty both for the dock's tiles and for the signature.
    const QList<DockOtherItem> others = side.value_or(QList<DockOtherItem>{});
    DockProfile first = firstDock(items, others, now());
    // A dock without a documents side records none, so that using the dock where there is
    // one leaves it as it is.
    if (!side) {
        first.otherItems.reset();
    }
    return DockLibrary({first}, first.id, DockLayout::signature(items, others), std::nullopt);
}

// Published values.

void DockLibraryStore::setLibrary(const DockLibrary &library) {
    publish(m_library, library, &DockLibraryStore::libraryChanged);
}

void DockLibraryStore::setLastError(const std::optional<QString> &message) {
    publish(m_lastError, message, &DockLibraryStore::lastErrorChanged);
}

void DockLibraryStore::setApplying(bool applying) {
    publish(m_isApplying, applying, &DockLibraryStore::isApplyingChanged);
}

// While a switch runs, this publishes the busy message and returns true, so the caller stops
// without changing the library.
bool DockLibraryStore::refuseWhileApplying() {
    if (!m_isApplying) {
        return false;
    }
    setLastError(StoreMessages::busy);
    return true;
}

void DockLibraryStore::clearError() {
    setLastError(std::nullopt);
}

void DockLibraryStore::reportError(const std::optional<QString> &message) {
    setLastError(message);
}

void DockLibraryStore::setLiveSignature(const QString &signature) {
    publish(m_liveSignature, signature, &DockLibraryStore::liveSignatureChanged);
}

// A missing lock is reported first, with the lock's own message. Otherwise this returns the
// overwrite refusal, which is empty when writing may go on.
QString DockLibraryStore::saveRefusal() const {
    if (!ownsLibrary()) {
        return StoreMessages::saveFailurePrefix + lockMessage();
    }
    return m_overwriteRefusal;
}

// There is no busy check, since the switcher calls this while applying. With no dock, the applied
// signature is cleared rather than left describing another dock.
StoreResult<> DockLibraryStore::recordDockShown(const std::optional<QUuid> &profileID,
                                                const QString &liveSignature) {
    DockLibrary updated = m_library;
    updated.activeProfileID = profileID;
    updated.lastAppliedSignature = profileID ? std::optional<QString>(liveSignature) : std::nullopt;
    setLibrary(updated);
    setLiveSignature(liveSignature);
    return persist();
}

void DockLibraryStore::refreshLiveSignature() {
    setLiveSignature(m_target.readSignature());
}

// A dock that is not active, or not in the library, returns false without reading the Dock.
// Otherwise the live signature is refreshed and published before the comparison.
bool DockLibraryStore::isProfileOnDock(const QUuid &profileID) {
    if (m_library.activeProfileID != profileID || !m_library.profile(profileID)) {
        return false;
    }
    refreshLiveSignature();
    return m_library.isOnDock(profileID, m_liveSignature);
}

// Setting the value it already holds succeeds without a busy check and without a save.
StoreResult<> DockLibraryStore::setFocusRestoreProfileID(const std::optional<QUuid> &profileID) {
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

// The lock is confirmed before anything is written into the backups folder. An empty path from
// write means no backup was made.
StoreResult<> DockLibraryStore::writeDockBackup() {
    if (!m_lock.confirmHeld()) {
        return StoreResult<>::failure(StoreMessages::saveFailurePrefix + lockMessage());
    }
    if (DockBackupWriter(m_target, m_backupsDirectory).write(m_clock()).isEmpty()) {
        return StoreResult<>::failure(StoreMessages::backupFailed(m_backupsDirectory));
    }
    return StoreResult<>::success();
}

// The estimate is the exact backup contents, plus the library as encoded now, plus room for two
// signatures and 64 KiB of slack. Example: a 3,000-byte backup, a 10,000-byte library and a
// 200-byte signature need 3,000 + 10,400 + 65,536 = 78,936 bytes.
StoreResult<> DockLibraryStore::checkRoomToRecord(qint64 signatureBytes) const {
    // Beyond the two files themselves: the blocks and directory entries a file system spends
    // on them, and text the record escapes.
    constexpr qint64 slack = 64 * 1024;
    const qint64 backup = DockBackupWriter::contents(m_target.snapshot()).size();
    const qint64 library = LibraryCodec::encode(m_library).size() + 2 * signatureBytes;
    // One check for both: the backups folder lies inside the support folder, on the same
    // file system, and the backup is written first.
    if (const QString problem = WriteRoom::problem(m_supportFolder, backup + library + slack);
        !problem.isEmpty()) {
        return StoreResult<>::failure(StoreMessages::noRoomToRecord(m_supportFolder, problem));
    }
    return StoreResult<>::success();
}

// Without the lock nothing is deleted.
void DockLibraryStore::pruneDockBackups() {
    if (ownsLibrary()) {
        DockBackupWriter(m_target, m_backupsDirectory).prune(DockBackupWriter::keptBackups);
    }
}

// The lock is checked first, then the overwrite refusal, then the write. Every failure is also
// published as lastError, so callers that ignore the result still show it.
StoreResult<> DockLibraryStore::persist() {
    const auto fail = [this](const QString &message) {
        setLastError(message);
        return StoreResult<>::failure(message);
    };
    if (!m_lock.confirmHeld()) {
        return fail(StoreMessages::saveFailurePrefix + m_lock.message());
    }
    if (!m_overwriteRefusal.isEmpty()) {
        // Every save is refused, and each says so: no change may look saved.
        return fail(m_overwriteRefusal);
    }
    QString error;
    // Writes the bytes kept by loadLibrary when there are any, otherwise encodes m_library. The
    // kept bytes are dropped even when this save fails, so a retry encodes the library.
    const bool saved = m_unchangedBytes.isEmpty() ? m_file.save(m_library, &error)
                                                  : m_file.save(m_unchangedBytes, &error);
    m_unchangedBytes.clear(); // only the first save can follow no change
    if (!saved) {
        return fail(StoreMessages::saveFailed(m_file.path(), error));
    }
    return StoreResult<>::success();
}

} // namespace moorvane
