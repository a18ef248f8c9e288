#pragma once

#include "core/dock/DockTarget.h"
#include "core/model/DockLibrary.h"
#include "core/store/LibraryFile.h"
#include "core/store/LibraryLock.h"
#include "core/store/StoreResult.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <chrono>
#include <functional>
#include <optional>

namespace moorvane {

// The one owner of the library while the application runs. Windows, menus, the switcher and
// automation read its published state and change the library only through its operations;
// every committed change is saved at once. The dock being edited is a DockDraft over this
// library. Writing a dock to the dock being driven is the switcher's (DockSwitcher): while it
// runs, every operation that would change the library is refused as busy. Used from the main
// thread only; every operation is synchronous, and each published value announces a change
// only when it really changed.
class DockLibraryStore : public QObject {
    Q_OBJECT

public:
    struct Options {
        // The user's data folder; the library lives in its "Moorvane" folder.
        QString baseFolder;
        // The time source for record dates and backup names.
        std::function<QDateTime()> clock;
        // Who opens the library, and how long to wait while a command holds it.
        LibraryLock::Role role = LibraryLock::Role::application;
        std::chrono::milliseconds lockPatience{0};
        // Files of others that no export may write over, such as the Dock's preferences.
        QStringList protectedFiles{};
    };

    // Resolves the support folder, takes the single-writer lock, loads and migrates the
    // library (or builds the first-launch library from the live Dock), saves it and reads the
    // live Dock's signature. Never fails: every problem ends in a usable library and, where
    // the user should know, a message in lastError().
    DockLibraryStore(DockTarget &target, const Options &options, QObject *parent = nullptr);

    static QString defaultBaseFolder();
    // The dock a library starts with: "Main", of the tiles the Dock shows.
    static DockProfile firstDock(const QList<DockItem> &items, const QList<DockOtherItem> &others,
                                 const QDateTime &created);

    // Published state.
    const DockLibrary &library() const { return m_library; }
    const std::optional<QString> &lastError() const { return m_lastError; }
    // A switch is writing a dock: the library must not change under it.
    bool isApplying() const { return m_isApplying; }
    const QString &liveSignature() const { return m_liveSignature; }
    // The dock being driven.
    const DockTarget &target() const { return m_target; }
    DockTarget &target() { return m_target; }
    // The time for record dates: the clock's, in whole seconds.
    QDateTime now() const;

    // Files.
    const QString &supportFolder() const { return m_supportFolder; }
    QString fileURL() const { return m_file.path(); }
    const QString &backupsDirectory() const { return m_backupsDirectory; }
    // What no export may write over or into: the support folder and all it holds,
    // protectedFiles.
    QStringList ownFiles() const;
    // False when this process could not take the library's lock (another process holds it,
    // or the lock file cannot be used): then nothing is ever written.
    bool ownsLibrary() const { return m_lock.state() == LibraryLock::State::held; }
    LibraryLock::State lockState() const { return m_lock.state(); }
    QString lockMessage() const { return m_lock.message(); }
    // Why this process must never write the library (one saved by a newer version, or an
    // unreadable file that could not be kept aside); empty when it may.
    const QString &writeRefusal() const { return m_overwriteRefusal; }
    // For a library held elsewhere: the process holding it.
    const LibraryLock::Holder &lockHolder() const { return m_lock.heldBy(); }
    // Why nothing may be written now, neither the library nor the dock, which must change
    // together; empty when both may.
    QString saveRefusal() const;

    void clearError();
    // Publishes a sentence for the error bar; none clears it.
    void reportError(const std::optional<QString> &message);
    // True, after saying so, when a switch is running and the library must stay as it is.
    bool refuseWhileApplying();

    // Reads the real Dock and publishes its layout signature.
    void refreshLiveSignature();
    // Whether the dock is the active one and the real Dock shows its saved layout now.
    bool isProfileOnDock(const QUuid &profileID);
    StoreResult<> setFocusRestoreProfileID(const std::optional<QUuid> &profileID);
    // A copy of the live Dock in the backups folder.
    StoreResult<> writeDockBackup();
    // Whether the backup of the live Dock and the library recording a switch (whose layout's
    // signature takes up to signatureBytes) can both be written now; else why not. Asked
    // before a switch touches the dock: once the dock has changed, a save that fails leaves
    // a library naming the dock from before.
    StoreResult<> checkRoomToRecord(qint64 signatureBytes) const;
    // Deletes all but the newest 10 backups.
    void pruneDockBackups();

    // For the switcher. While applying, the library is the switch's alone.
    void setApplying(bool applying);
    // Records the dock the real Dock shows now (none: no dock of the library), with the
    // signature it shows, and saves.
    StoreResult<> recordDockShown(const std::optional<QUuid> &profileID,
                                  const QString &liveSignature);

    // Whole docks: the library is saved at once.
    // Stores the dock as given (a new one or a new version of one) and saves. Does not refuse
    // while applying: the caller decides whether this save may wait.
    StoreResult<> saveDock(const DockProfile &dock);
    // A new dock of these tiles, named (a fresh "New Dock" name when none is given) and
    // coloured next; announced by dockAdded().
    StoreResult<DockProfile> createDock(const std::optional<QString> &name,
                                        const QList<DockItem> &items,
                                        const QList<DockOtherItem> &others,
                                        const std::optional<DockAppearance> &appearance);
    // A dock of what the real Dock shows now, recorded as the active dock without writing to
    // the Dock.
    StoreResult<DockProfile> createDockFromLiveDock(const QString &name);
    // Refused for the last dock: a library always holds one.
    StoreResult<> deleteDock(const QUuid &profileID);

    // Library-wide lists: saved at once.
    StoreResult<> upsertDisplayRule(const DisplayRule &rule);
    StoreResult<> removeDisplayRule(const QUuid &id);
    StoreResult<> setAlwaysKeepOpen(const QList<KeepOpenApp> &apps);

    // Files in and out. A failure leaves the library as it was; its sentence is not
    // published as lastError(): the caller shows it.
    // The saved library, as "library.json" holds it.
    StoreResult<> exportLibrary(const QString &path);
    // Adds the docks of a dock or library file under fresh ids and names where they clash,
    // and announces the last one. Returns the docks added.
    StoreResult<QList<DockProfile>> importFrom(const QString &path);
    // The same for a file's contents, read by another process; fileName names it in messages.
    StoreResult<QList<DockProfile>> importData(const QByteArray &contents, const QString &fileName);

Q_SIGNALS:
    void libraryChanged();
    void lastErrorChanged();
    void isApplyingChanged();
    void liveSignatureChanged();
    // A dock was added by a person's or a script's request: the editor shows it next, saving
    // the edits it held first when keepEdits.
    void dockAdded(const QUuid &profileID, bool keepEdits);

private:
    // Publishes a new value only when it differs, so observers hear of real changes only.
    template <typename T>
    void publish(T &field, const T &value, void (DockLibraryStore::*changed)()) {
        if (field == value) {
            return;
        }
        field = value;
        Q_EMIT(this->*changed)();
    }

    static QString resolveBaseFolder(const QString &requested);
    DockLibrary makeFirstLaunchLibrary() const;
    DockLibrary loadLibrary();
    DockProfile addDock(const QString &name, const QList<DockItem> &items,
                        const QList<DockOtherItem> &others,
                        const std::optional<DockAppearance> &appearance);
    void setLibrary(const DockLibrary &library);
    StoreResult<> persist();
    StoreResult<QList<DockProfile>> addImported(const std::optional<QList<DockProfile>> &docks,
                                                const QString &problem);
    void setLastError(const std::optional<QString> &message);
    void setLiveSignature(const QString &signature);

    DockTarget &m_target;
    std::function<QDateTime()> m_clock;
    QString m_supportFolder;
    QString m_backupsDirectory;
    QStringList m_protectedFiles;
    LibraryFile m_file;
    LibraryLock m_lock;
    // Set when an unusable library file could not be kept aside: it must not be overwritten,
    // and this says why.
    QString m_overwriteRefusal;
    // The library file as read, when migration left the library as it was and the file is
    // exactly what encoding it would write: the start-up save writes these bytes instead of
    // encoding the library again.
    QByteArray m_unchangedBytes;

    DockLibrary m_library;
    std::optional<QString> m_lastError;
    bool m_isApplying = false;
    QString m_liveSignature;
};

} // namespace moorvane
