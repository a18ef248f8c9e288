#pragma once

#include "core/dock/DockApplicator.h"
#include "core/model/DockLibrary.h"
#include "core/store/DockBackupWriter.h"
#include "core/store/LibraryFile.h"
#include "core/store/LibraryLock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace moorvane {

// The one owner of the library while the application runs. Windows, menus, the switcher and
// automation read its published state and change the library only through its operations;
// every committed change is saved at once. Used from the main thread only.
class DockStore : public QObject {
    Q_OBJECT

public:
    struct Options {
        // The user's data folder; the library lives in its "Moorvane" folder.
        QString baseFolder;
        // The time source for record dates and backup names.
        std::function<QDateTime()> clock;
    };

    // Resolves the support folder, takes the single-writer lock, loads and migrates the
    // library (or builds the first-launch library from the live Dock), saves it and reads the
    // live Dock's signature. Never fails: every problem ends in a usable library and, where
    // the user should know, a message in lastError().
    DockStore(DockApplicator &applicator, const Options &options, QObject *parent = nullptr);

    static QString defaultBaseFolder();

    // Published state.
    const DockLibrary &library() const { return m_library; }
    const QUuid &selectedProfileID() const { return m_selectedProfileID; }
    const QString &draftName() const { return m_draftName; }
    const ProfileColor &draftColor() const { return m_draftColor; }
    const QList<DockItem> &draftItems() const { return m_draftItems; }
    const QList<DockOtherItem> &draftOthers() const { return m_draftOthers; }
    const std::optional<DockAppearance> &draftAppearance() const { return m_draftAppearance; }
    bool draftQuitOthers() const { return m_draftQuitOthers; }
    const std::optional<QString> &lastError() const { return m_lastError; }
    bool isApplying() const { return m_isApplying; }
    const QString &liveSignature() const { return m_liveSignature; }

    // Derived state.
    DockProfile selectedProfile() const;

    // Files.
    const QString &supportFolder() const { return m_supportFolder; }
    QString fileURL() const { return m_file.path(); }
    const QString &backupsDirectory() const { return m_backupsDirectory; }
    // False when another process holds the library: then nothing is ever written.
    bool ownsLibrary() const { return m_lock.state() != LibraryLock::State::heldElsewhere; }
    QString lockMessage() const { return m_lock.heldElsewhereMessage(); }

    // Reads the real Dock and publishes its layout signature.
    void refreshLiveSignature();
    // Whether the dock is the active one and the real Dock shows its saved layout now.
    bool isProfileOnDock(const QUuid &profileID);

    // A copy of the live Dock in the backups folder, newest 10 kept.
    void writeDockBackup();

Q_SIGNALS:
    void libraryChanged();
    void selectedProfileIDChanged();
    void draftNameChanged();
    void draftColorChanged();
    void draftItemsChanged();
    void draftOthersChanged();
    void draftAppearanceChanged();
    void draftQuitOthersChanged();
    void lastErrorChanged();
    void isApplyingChanged();
    void liveSignatureChanged();

private:
    static QString resolveBaseFolder(const QString &requested);
    DockLibrary makeFirstLaunchLibrary() const;
    DockLibrary loadLibrary();
    void loadDraft(const DockProfile &profile);
    void persist();
    void setLastError(const std::optional<QString> &message);
    void setLiveSignature(const QString &signature);
    QDateTime now() const;

    DockApplicator &m_applicator;
    std::function<QDateTime()> m_clock;
    QString m_supportFolder;
    QString m_backupsDirectory;
    LibraryFile m_file;
    LibraryLock m_lock;
    // Set when an unusable library file could not be kept aside: it must not be overwritten.
    bool m_mustNotOverwrite = false;
    // The library file as read, when migration left the library as it was and the file is
    // exactly what encoding it would write: the start-up save writes these bytes instead of
    // encoding the library again.
    QByteArray m_unchangedBytes;

    DockLibrary m_library;
    QUuid m_selectedProfileID;
    QString m_draftName;
    ProfileColor m_draftColor;
    QList<DockItem> m_draftItems;
    QList<DockOtherItem> m_draftOthers;
    std::optional<DockAppearance> m_draftAppearance;
    bool m_draftQuitOthers = false;
    std::optional<QString> m_lastError;
    bool m_isApplying = false;
    QString m_liveSignature;
};

} // namespace moorvane
