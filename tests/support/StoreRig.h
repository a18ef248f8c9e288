#pragma once

// One library store and its draft over fakes in folders of its own, and the builders the store
// tests make their docks with. Every test starts a fresh rig, so nothing one test saves reaches
// another.

#include "core/dock/DockApplicator.h"
#include "core/dock/DockKeys.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/RestoredBackup.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchActions.h"
#include "core/switching/SwitchReporting.h"
#include "fakes/FakeApplyFailurePresenter.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FakeWorkspace.h"
#include "support/FileContents.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace moorvane::testing {

// When the docks of a test library were made, and the clock a rig starts with: fixed, so that
// a test can tell which dates a save stamped.
inline const QDateTime createdTime = QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0), Qt::UTC);
inline const QDateTime fixedNow = QDateTime(QDate(2026, 12, 14), QTime(11, 45, 17), Qt::UTC);

// How every message about a failed save of the library begins.
inline const QString savePrefix = QStringLiteral("Moorvane could not save your docks. ");

// An application in /Applications named after its title.
inline DockItem app(const QString &name, const std::optional<QString> &identifier) {
    return DockItem::application(QUuid::createUuid(), identifier,
                                 QStringLiteral("/Applications/") + name + QStringLiteral(".app"),
                                 name);
}

inline DockOtherItem folder(const QString &path) {
    return DockOtherItem::folder(QUuid::createUuid(), path, std::nullopt, FolderDisplay::folder,
                                 FolderSort::dateModified, FolderView::automatic);
}

// A dock without Dock settings or a choice about quitting, made at createdTime.
inline DockProfile dock(const QString &name, const QString &color,
                        const QList<DockItem> &items = {},
                        const QList<DockOtherItem> &others = {}) {
    return DockProfile{QUuid::createUuid(), name,         ProfileColor{color}, items,      others,
                       std::nullopt,        std::nullopt, createdTime,         createdTime};
}

// Runs a switch to its end, waiting (with the event loop running) while the dock comes back.
inline SwitchOutcome switchNow(DockSwitcher &switcher, const SwitchRequest &request) {
    std::optional<SwitchOutcome> ended;
    switcher.request(request, [&ended](const SwitchOutcome &outcome) { ended = outcome; });
    const QDeadlineTimer deadline(20000);
    while (!ended && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return ended.value_or(SwitchOutcome::failed(QStringLiteral("the switch never ended")));
}

// One store over fakes in a folder of its own, started on a library written beforehand, with
// the switcher that writes its docks and reports failures to a fake alert.
struct StoreRig {
    QTemporaryDir base;
    QTemporaryDir files; // where the user keeps exported files
    QDateTime now = fixedNow;
    fakes::FakeDockPreferenceDomain domain;
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    fakes::FakeUserDefaults defaults;
    fakes::FakeApplyFailurePresenter presenter;
    DockApplicator applicator{domain, bundles, workspace, processes};
    PreferenceFileDockTarget target{applicator};
    SwitchActions actions{workspace, defaults, nullptr};
    std::unique_ptr<DockLibraryStore> store;
    // The dock being edited, over the store the switcher works with.
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<DockSwitcher> switcher;
    std::unique_ptr<SwitchReporting> reporting;

    bool isValid() const { return base.isValid() && files.isValid(); }

    QString path(const QString &relative) const { return base.filePath(relative); }
    QString libraryPath() const { return path(QStringLiteral("Moorvane/library.json")); }
    QString backupsPath() const { return path(QStringLiteral("Moorvane/backups")); }
    QString userFile(const QString &name) const { return files.filePath(name); }

    // Arranges the real Dock as the user would see it, without going through Moorvane.
    void showOnDock(const QList<DockItem> &apps, const QList<DockOtherItem> &others) {
        QList<PlistValue> appTiles;
        for (const DockItem &item : apps) {
            appTiles.append(*applicator.makeTile(item));
        }
        QList<PlistValue> otherTiles;
        for (const DockOtherItem &item : others) {
            otherTiles.append(*applicator.makeOtherTile(item));
        }
        domain.set(DockKeys::persistentApps, PlistValue::array(appTiles));
        domain.set(DockKeys::persistentOthers, PlistValue::array(otherTiles));
    }

    // A second store over the same folder and fakes, as another copy of Moorvane would be.
    std::unique_ptr<DockLibraryStore> startAnother() {
        return std::make_unique<DockLibraryStore>(
            target, DockLibraryStore::Options{base.path(), [this] { return now; }});
    }

    // A draft over a store of this rig and the switcher on it, reporting failures to the
    // presenter.
    void switchWith(DockLibraryStore &onStore) {
        reporting.reset();
        switcher.reset();
        draft = std::make_unique<DockDraft>(onStore);
        switcher = std::make_unique<DockSwitcher>(*draft, target, &actions);
        reporting = std::make_unique<SwitchReporting>(*switcher, onStore, nullptr, &presenter);
    }

    SwitchOutcome run(const SwitchRequest &request) { return switchNow(*switcher, request); }
    // A dock chosen in Moorvane's window: the draft's when it is the dock shown there.
    StoreResult<> apply(const QUuid &profileID, bool useDraft) {
        const SwitchOutcome outcome =
            run(useDraft && profileID == draft->selectedProfileID()
                    ? SwitchRequest::toSelectedDock()
                    : SwitchRequest::toDock(profileID, SwitchRequest::Source::window));
        return outcome.succeeded() ? StoreResult<>::success()
                                   : StoreResult<>::failure(outcome.reason());
    }
    // Restoring a backup, as the command line and the bus ask for it.
    StoreResult<RestoredBackup> restoreBackup(const QString &name) {
        const SwitchOutcome outcome =
            run(SwitchRequest::restore(name, SwitchRequest::Source::automation));
        if (!outcome.succeeded() && outcome.kind() != SwitchOutcome::Kind::unrecorded) {
            return StoreResult<RestoredBackup>::failure(outcome.reason());
        }
        return StoreResult<RestoredBackup>::success(
            {outcome.backup(), outcome.dock(), outcome.reason(),
             outcome.kind() != SwitchOutcome::Kind::unrecorded});
    }
    StoreResult<> applySelected() { return apply(draft->selectedProfileID(), true); }
    // "Save Changes": the edits saved, and written when their dock is the active one; a save
    // that fails touches no dock.
    StoreResult<> saveChanges() {
        const StoreResult<> saved = draft->save();
        if (!saved.ok() || !draft->isSelectedActive()) {
            return saved;
        }
        return apply(draft->selectedProfileID(), false);
    }

    void start(const DockLibrary &library) {
        QDir().mkpath(path(QStringLiteral("Moorvane")));
        QFile libraryFile(libraryPath());
        QVERIFY(libraryFile.open(QIODevice::WriteOnly));
        libraryFile.write(LibraryCodec::encode(library));
        libraryFile.close();
        store = startAnother();
        switchWith(*store);
    }

    DockLibrary libraryOnDisk() const {
        QString error;
        const std::optional<DockLibrary> library =
            LibraryCodec::decodeLibrary(readFile(libraryPath()), &error);
        if (!library) {
            qWarning() << "library on disk:" << error;
        }
        return library.value_or(DockLibrary{});
    }

    // Replaces the library file by a marker that only a save overwrites.
    void markLibraryFile() { writeFile(libraryPath(), "marker"); }
    bool savedSinceMarked() const { return readFile(libraryPath()) != "marker"; }

    QStringList backups() const { return QDir(backupsPath()).entryList(QDir::Files); }

    // The Dock's layout as a signature, read from the domain as the Dock would.
    QString dockSignature() const { return applicator.readLiveSignature(); }
    bool dockWasWritten() const {
        return !processes.calls().isEmpty() ||
               domain.operations().contains(QStringLiteral("set ") + DockKeys::persistentApps);
    }
};

} // namespace moorvane::testing
