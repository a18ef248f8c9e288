// The applications kept open and where the library lives: adding an application through the
// chooser (once, and only one with an identifier), removing it again, and showing the
// library and its backups in the file manager.

#include "support/ModalDriver.h"
#include "support/SettingsRig.h"
#include "support/TestRegistry.h"
#include "ui/dialogs/ApplicationBundleDialog.h"
#include "ui/settings/DataPane.h"
#include "ui/settings/KeepOpenPane.h"
#include "ui/settings/KeepOpenRow.h"
#include "ui/settings/RemoveRowButton.h"
#include "ui/style/StyledLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Two entries used across the tests, each an identifier and a display name; the first is also the
// bundle registered in several tests.
const KeepOpenApp music{QStringLiteral("com.apple.Music"), QStringLiteral("Music")};
const KeepOpenApp slack{QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack")};

// A missing list reads as empty, so this cannot tell a never-set list from an empty one.
// anApplicationIsLetGo reads the store directly where that difference matters.
QList<KeepOpenApp> keptOpen(const SettingsRig &s) {
    return s.rig.store->library().alwaysKeepOpen.value_or(QList<KeepOpenApp>{});
}

// Names in row order, with duplicates kept, so a repeated entry shows up twice.
QStringList rowNames(const KeepOpenPane &pane) {
    QStringList names;
    for (const KeepOpenRow *row : pane.appRows()) {
        names << row->app().name;
    }
    return names;
}

// The entry of the file dialog's list with this name, once the folder has been read.
QModelIndex itemNamed(const QAbstractItemView &list, const QString &name) {
    // Looks only at the direct children of the view's root, in column 0. It returns an invalid
    // index while the folder is still being read, so callers retry it with QTRY.
    const QAbstractItemModel &model = *list.model();
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row) {
        const QModelIndex index = model.index(row, 0, list.rootIndex());
        if (index.data().toString() == name) {
            return index;
        }
    }
    return {};
}

// The file dialog's list or detail view, whichever it shows.
QAbstractItemView *shownFileList(const QFileDialog &dialog) {
    // The widget-based file dialog holds both a list and a detail view and shows one of them. This
    // returns the visible one, or nullptr when neither is visible.
    for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && (view->objectName() == QLatin1String("listView") ||
                                  view->objectName() == QLatin1String("treeView"))) {
            return view;
        }
    }
    return nullptr;
}

// Application folders of a test's own.
struct Applications {
    // Removed together with its contents when the Applications object goes away, so each test gets
    // fresh folders.
    QTemporaryDir folder;

    // mkpath also creates missing parents. The returned path is the one the tests pass to the
    // dialog and to the fake bundle list.
    QString add(const QString &name) const {
        QDir(folder.path()).mkpath(name);
        return folder.filePath(name);
    }
};

} // namespace

class SettingsFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Opening the bundle by double-click counts as choosing it. Choosing an ordinary folder only
    // moves the dialog into it, and cancelling adds nothing.
    void anApplicationIsChosenInTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("added");
        QTest::newRow("selected and chosen") << QStringLiteral("choose") << true;
        QTest::newRow("opened like a folder") << QStringLiteral("enter") << true;
        QTest::newRow("an ordinary folder") << QStringLiteral("folder") << false;
        QTest::newRow("cancelled") << QStringLiteral("cancel") << false;
    }

    void anApplicationIsChosenInTheDialog() {
        QFETCH(QString, how);
        QFETCH(bool, added);
        Applications applications;
        // One folder that is registered as an application and one plain folder beside it, both in
        // the test's own temporary directory.
        const QString bundle = applications.add(QStringLiteral("Music.app"));
        const QString folder = applications.add(QStringLiteral("Utilities"));
        SettingsRig s;
        // Registering the identifier is what makes this folder an application to the chooser; the
        // plain folder gets none.
        s.rig.bundles.addBundle(bundle, music.bundleIdentifier);
        // The chooser must open in this folder, which is checked below through startedIn.
        s.applicationsFolder = applications.folder.path();
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("keepOpen"));
        s.open();

        QString title;
        QString startedIn;
        ModalDriver driver;
        // The callback runs once the dialog is up and has to close it itself. It is set before the
        // click at 394 opens the dialog.
        driver.start<ApplicationBundleDialog>([&](ApplicationBundleDialog &dialog) {
            // Recorded here because the dialog is gone by the time the checks run.
            title = dialog.windowTitle();
            startedIn = dialog.directory().absolutePath();
            if (how == QLatin1String("choose")) {
                dialog.selectFile(bundle);
                dialog.accept();
            } else if (how == QLatin1String("enter")) {
                QAbstractItemView *list = shownFileList(dialog);
                QModelIndex item;
                // The assignment sits inside the QTRY so the lookup is repeated until the folder
                // has been read.
                QTRY_VERIFY((item = itemNamed(*list, QStringLiteral("Music.app"))).isValid());
                // The item's rectangle is empty until the view has laid it out, and a click at an
                // empty rectangle would miss.
                QTRY_VERIFY(!list->visualRect(item).isEmpty());
                const QPoint at = list->visualRect(item).center();
                // A double click is a click, then a press that is a double click: the view
                // takes only a double click on the item the press was on.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            } else if (how == QLatin1String("folder")) {
                dialog.selectFile(folder);
                dialog.accept();
                // Looked into, not chosen.
                QCOMPARE(dialog.directory().absolutePath(), QDir(folder).absolutePath());
                // The dialog stayed open after accept, so it has to be closed here, or the driver
                // would report it left open.
                dialog.reject();
            } else {
                dialog.reject();
            }
        });
        // This click opens the chooser, and the callback above then takes it over.
        QTest::mouseClick(s.view().keepOpenPane()->addButton(), Qt::LeftButton);
        // seen() confirms the callback ran, leftOpen() confirms it closed the dialog, and the last
        // wait makes sure no modal window remains.
        QTRY_VERIFY(driver.seen());
        QVERIFY(!driver.leftOpen());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title, QStringLiteral("Keep this app open"));
        QCOMPARE(startedIn, QDir(applications.folder.path()).absolutePath());
        // For a row that adds, exactly one entry is stored; for the others the list stays empty,
        // not a default.
        QCOMPARE(keptOpen(s), added ? QList<KeepOpenApp>{music} : QList<KeepOpenApp>{});
        QCOMPARE(rowNames(*s.view().keepOpenPane()),
                 added ? QStringList{QStringLiteral("Music")} : QStringList{});
    }

    // Each path is answered once per click. A path chosen twice is kept once, and a path with no
    // registered identifier adds nothing.
    void addingKeepsEachApplicationOnce_data() {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one") << QStringList{QStringLiteral("/Applications/Music.app")}
                             << QStringList{QStringLiteral("Music")};
        QTest::newRow("the same twice") << QStringList{QStringLiteral("/Applications/Music.app"),
                                                       QStringLiteral("/Applications/Music.app")}
                                        << QStringList{QStringLiteral("Music")};
        QTest::newRow("two") << QStringList{QStringLiteral("/Applications/Music.app"),
                                            QStringLiteral("/Applications/Slack.app")}
                             << QStringList{QStringLiteral("Music"), QStringLiteral("Slack")};
        QTest::newRow("no identifier")
            << QStringList{QStringLiteral("/Applications/Unsigned Tool.app")} << QStringList{};
    }

    void addingKeepsEachApplicationOnce() {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, kept);
        SettingsRig s;
        s.rig.bundles.addBundle(QStringLiteral("/Applications/Music.app"), music.bundleIdentifier);
        s.rig.bundles.addBundle(QStringLiteral("/Applications/Slack.app"), slack.bundleIdentifier);
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("keepOpen"));
        qsizetype next = 0;
        // Replaces the chooser dialog with an answer given straight away: the next path in chosen,
        // one per click. The loop below clicks exactly chosen.size() times, so next never passes
        // the end.
        s.chooseApplication = [&chosen, &next](QWidget *, const auto &answer) {
            answer(std::optional<QString>(chosen.value(next++)));
        };
        s.open();
        KeepOpenPane &pane = *s.view().keepOpenPane();
        for (qsizetype times = 0; times < chosen.size(); ++times) {
            // In "the same twice" the second click answers with a path whose identifier is already
            // kept, so no row is added.
            QTest::mouseClick(pane.addButton(), Qt::LeftButton);
        }
        QCOMPARE(rowNames(pane), kept);
        QStringList stored;
        for (const KeepOpenApp &app : keptOpen(s)) {
            stored << app.name;
        }
        QCOMPARE(stored, kept);
        // Nothing is said about a bundle without an identifier.
        QVERIFY(!QApplication::activeModalWidget());
        // The empty-state text shows only when no row was kept, as in the "no identifier" row.
        QCOMPARE(pane.emptyText()->isVisible(), kept.isEmpty());
    }

    void anApplicationIsLetGo() {
        ThreeDocks docks;
        DockLibrary library = docks.library();
        // The first entry appears twice on purpose, so removing it shows that every equal entry
        // goes, not only the clicked row.
        library.alwaysKeepOpen = QList<KeepOpenApp>{music, slack, music};
        SettingsRig s(library);
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("keepOpen"));
        s.open();
        KeepOpenPane &pane = *s.view().keepOpenPane();
        QCOMPARE(rowNames(pane), QStringList({QStringLiteral("Music"), QStringLiteral("Slack"),
                                              QStringLiteral("Music")}));
        // The accessible name carries the app's name, while the tooltip stays generic.
        RemoveRowButton &remove = *pane.appRows().first()->removeButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(&remove)->text(QAccessible::Name),
                 QStringLiteral("Stop keeping Music open"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&remove)->role(), QAccessible::Button);
        QCOMPARE(remove.toolTip(), QStringLiteral("Stop keeping this app open"));

        // Every entry equal to it goes.
        QTest::mouseClick(&remove, Qt::LeftButton);
        QCOMPARE(keptOpen(s), QList<KeepOpenApp>{slack});
        // The removal is written to disk as well as to the store.
        QCOMPARE(s.rig.libraryOnDisk().alwaysKeepOpen, std::optional<QList<KeepOpenApp>>({slack}));
        QCOMPARE(rowNames(pane), QStringList{QStringLiteral("Slack")});

        // The remaining row is the second entry; it is removed with Space on the focused button,
        // through the keyboard path.
        pane.appRows().first()->removeButton()->setFocus();
        QTest::keyClick(pane.appRows().first()->removeButton(), Qt::Key_Space);
        // The list stays present but empty rather than absent, which is why the store is read
        // directly and not through keptOpen.
        QCOMPARE(s.rig.store->library().alwaysKeepOpen,
                 std::optional<QList<KeepOpenApp>>(QList<KeepOpenApp>{}));
        QVERIFY(pane.emptyText()->isVisible());
        QCOMPARE(pane.emptyText()->text(),
                 QStringLiteral("No apps yet. Finder and Moorvane are always kept."));
    }

    // The two file buttons share one text and differ in the path they show.
    void theFilesAreShownInTheFileManager_data() {
        QTest::addColumn<bool>("library");
        QTest::newRow("library") << true;
        QTest::newRow("backups") << false;
    }

    void theFilesAreShownInTheFileManager() {
        QFETCH(bool, library);
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("data"));
        s.open();
        DataPane &pane = *s.view().dataPane();
        // The library is a file, and its button reveals that file; the backups button reveals a
        // folder.
        const QString path = library ? s.rig.store->fileURL() : s.rig.store->backupsDirectory();
        QPushButton &button = library ? *pane.libraryButton() : *pane.backupsButton();
        QCOMPARE(button.text(), QStringLiteral("Show in Finder"));
        // The tooltip shows the full path the button will reveal.
        QCOMPARE(button.toolTip(), path);
        // The buttons have the same visible text, so only the accessible name tells them apart to
        // a screen reader.
        QCOMPARE(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name),
                 library ? QStringLiteral("Show Library in Finder")
                         : QStringLiteral("Show Backups in Finder"));

        // Shown even before the folder exists: it is made first.
        QVERIFY(QDir(s.rig.path(QStringLiteral("Moorvane"))).removeRecursively());
        QTest::mouseClick(&button, Qt::LeftButton);
        // The fake records each reveal; the click asks for this path exactly once.
        QCOMPARE(s.files.revealed(), QStringList{path});
        // For the library it is the file's parent folder that must exist, since the file itself
        // may not; for backups it is the folder itself.
        QVERIFY(QDir(library ? QFileInfo(path).absolutePath() : path).exists());
    }
};

MOORVANE_TEST_MAIN(SettingsFilesTest)
#include "tst_settings_files.moc"
