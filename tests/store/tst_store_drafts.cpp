// The editor's draft of one dock: what the store publishes, when it announces a change, when
// the draft counts as changed, how it is saved, and the status line and Dock tests built on it.

#include "core/signature/DockLayout.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "support/ModelPrinting.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Dock settings for Work. The clamp rows set tile sizes of 500 and 1000 and expect neither a
// signal nor a dirty draft, so these tests treat 128 as the size that larger values clamp to.
DockAppearance largeTiles() {
    DockAppearance appearance;
    appearance.tileSize = 128;
    appearance.position = DockAppearance::Position::left;
    return appearance;
}

// Work is active and on the Dock (three tiles, Dock settings, quitting off); Home has one
// tile and nothing else; Empty has no tiles at all.
struct Docks {
    // Work is built in a lambda that runs at once, so the member can also receive the fields
    // dock() does not take. It has two app tiles and one documents-side folder, so its status
    // counts 3 items. The folder path spells é as one precomposed character; the status rows
    // compare it with a decomposed spelling.
    DockProfile work = [] {
        DockProfile profile =
            dock(QStringLiteral("Work"), QStringLiteral("0A84FF"),
                 {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                  app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"))},
                 {folder(QString::fromUtf8("/Users/me/Caf\u00E9"))});
        profile.appearance = largeTiles();
        // Work records false explicitly. Home records no choice, yet its draft also reads false,
        // and turning quitting on and off again leaves Home clean, so "no choice" and false
        // compare equal.
        profile.quitOthersOnSwitch = false;
        return profile;
    }();
    // Home has one tile, an empty documents side and no Dock settings, so its draft reads an empty
    // others list and nullopt appearance.
    DockProfile home = dock(QStringLiteral("Home"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes"))}, {});
    DockProfile empty = dock(QStringLiteral("Empty"), QStringLiteral("BF5AF2"), {}, {});

    // Builds a new value on each call, so a test may change the returned library without touching
    // the Docks members. Work is listed first and made active. The live signature is computed from
    // Work's tiles and documents side, so at start the store sees Work as what the Dock shows. The
    // dereference expects Work to have its documents side set, which its initialiser does.
    DockLibrary library() const {
        return DockLibrary({work, home, empty}, work.id,
                           DockLayout::signature(work.items, *work.otherItems), std::nullopt);
    }
};

using StoreEdit = std::function<void(StoreRig &, const Docks &)>;

// Every signal the library store and the draft send while it lives, by name, once per
// emission.
class SignalLog {
public:
    // Each object's methods are walked from methodOffset, so only signals declared by the object's
    // most derived class are spied; inherited ones such as QObject's destroyed are not. The spies
    // start counting here, so anything emitted before construction is not heard.
    explicit SignalLog(std::initializer_list<const QObject *> objects) {
        for (const QObject *object : objects) {
            const QMetaObject *meta = object->metaObject();
            for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
                const QMetaMethod method = meta->method(index);
                if (method.methodType() == QMetaMethod::Signal) {
                    // Every signal gets its own spy stored under its bare name, so overloads of
                    // one name are counted together.
                    m_spies.push_back({QString::fromLatin1(method.name()),
                                       std::make_unique<QSignalSpy>(object, method)});
                }
            }
        }
    }

    // Sorted, so that a test names what it expects without caring in which order it came.
    QStringList heard() const {
        QStringList names;
        for (const auto &[name, spy] : m_spies) {
            // A name is added once per emission. For example, two changed emissions and one
            // libraryChanged give changed, changed, libraryChanged after sorting.
            for (qsizetype i = 0; i < spy->count(); ++i) {
                names.append(name);
            }
        }
        names.sort();
        return names;
    }

private:
    // QSignalSpy can be neither copied nor moved, so each spy is held through a unique_ptr to let
    // the vector grow.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

// Ways to make every later save fail, whoever runs the tests.
enum class Breakage { libraryFileIsAFolder, supportFolderIsAFile };

// Uses QVERIFY inside a void helper, so a failed check returns from the helper only. Callers must
// test QTest::currentTestFailed afterwards to stop the test.
void breakSaving(const StoreRig &rig, Breakage breakage) {
    const QString support = rig.path(QStringLiteral("Moorvane"));
    switch (breakage) {
    case Breakage::libraryFileIsAFolder:
        // The verify fails unless a library file already exists here. A directory is then made at
        // the same path, so any later write to that path cannot replace it with a file.
        QVERIFY(QFile::remove(rig.libraryPath()));
        QVERIFY(QDir().mkpath(rig.libraryPath()));
        break;
    case Breakage::supportFolderIsAFile: {
        // The real support folder is moved aside rather than deleted. A plain file then takes its
        // path, so nothing can be created beneath it.
        QVERIFY(QDir().rename(support, rig.path(QStringLiteral("Moorvane-moved"))));
        QFile file(support);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // aFailedSaveLeavesItsMessage reads these exact bytes back later to show that the blocking
        // file was not replaced.
        file.write("not a folder");
        break;
    }
    }
}

} // namespace

// These declarations let QTest data columns and QFETCH carry the std::function edits and the
// Breakage values.
Q_DECLARE_METATYPE(StoreEdit)
Q_DECLARE_METATYPE(Breakage)

class StoreDraftsTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init and cleanup around every test function and every data row, so each row
    // starts with a new rig and does not see files or state left by another.
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    void loadingADockPublishesEveryField() {
        startStandard();
        QCOMPARE(draft().selectedProfileID(), m_docks.work.id);
        QCOMPARE(draft().selectedProfile(), m_docks.work);
        QCOMPARE(draft().name(), QStringLiteral("Work"));
        QCOMPARE(draft().color(), m_docks.work.color);
        QCOMPARE(draft().items(), m_docks.work.items);
        QCOMPARE(draft().others(), *m_docks.work.otherItems);
        QCOMPARE(draft().appearance(), largeTiles());
        QCOMPARE(draft().quitOthers(), false);
        // A freshly loaded dock compares equal to its saved profile, so it is not dirty.
        QVERIFY(!draft().isDirty());

        // Selecting a clean dock replaces every published field. Fields that Home lacks read as an
        // empty list and nullopt, not as Work's values.
        draft().select(m_docks.home.id);
        QCOMPARE(draft().name(), QStringLiteral("Home"));
        QCOMPARE(draft().items(), m_docks.home.items);
        QCOMPARE(draft().others(), QList<DockOtherItem>{});
        QCOMPARE(draft().appearance(), std::nullopt);
        QCOMPARE(draft().quitOthers(), false); // the dock has no choice recorded
        QVERIFY(!draft().isDirty());
        QCOMPARE(draft().signature(), m_docks.home.layoutSignature());
    }

    // Observers hear of real changes only: setting a value to what it already is, or an edit
    // that ends where it started, says nothing.
    void changesAreAnnouncedOnlyWhenSomethingChanged_data() {
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<QStringList>("heard");
        // Expected names are sorted in the same way as SignalLog::heard, so the comparison ignores
        // emission order but still counts duplicates.
        const auto names = [](std::initializer_list<const char *> list) {
            QStringList result;
            for (const char *name : list) {
                result.append(QString::fromLatin1(name));
            }
            result.sort();
            return result;
        };

        QTest::newRow("rename to the same name") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->rename(QStringLiteral("Work"));
        }) << QStringList{};
        QTest::newRow("rename") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->rename(QStringLiteral("Work 2"));
        }) << names({"changed"});
        // Work's name has no surrounding white space, so trimming leaves it unchanged and nothing
        // is announced.
        QTest::newRow("commit a name without spaces around it")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.draft->commitName(); })
            << QStringList{};
        // The hex text is the same as Work's. A lowercase spelling of the same colour does make
        // the draft dirty, so colours compare as exact text.
        QTest::newRow("the same colour") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setColor(ProfileColor{QStringLiteral("0A84FF")});
        }) << QStringList{};
        QTest::newRow("another colour") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setColor(ProfileColor{QStringLiteral("FF453A")});
        }) << names({"changed"});
        QTest::newRow("the same quit choice")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.draft->setQuitOthers(false); })
            << QStringList{};
        QTest::newRow("another quit choice")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.draft->setQuitOthers(true); })
            << names({"changed"});
        // A tile size of 500 clamps to Work's current 128, so the stored settings are unchanged
        // and nothing is announced.
        QTest::newRow("Dock settings that clamp to the current ones")
            << StoreEdit([](StoreRig &rig, const Docks &) {
                   DockAppearance huge = largeTiles();
                   huge.tileSize = 500;
                   rig.draft->setAppearance(huge);
               })
            << QStringList{};
        QTest::newRow("other Dock settings") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setAppearance(DockAppearance{});
        }) << names({"changed"});
        QTest::newRow("no Dock settings") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setAppearance(std::nullopt);
        }) << names({"changed"});
        // A copy with equal tiles, ids included, is not a change. The same two tiles in swapped
        // order, in the next row, is one.
        QTest::newRow("replace the tiles by an equal list")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->replaceItems(QList<DockItem>(docks.work.items));
               })
            << QStringList{};
        QTest::newRow("replace the tiles by the same tiles reordered")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->replaceItems({docks.work.items.at(1), docks.work.items.at(0)});
               })
            << names({"changed"});
        QTest::newRow("move a tile to its own place")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->moveItem(docks.work.items.at(0).id, 0);
               })
            << QStringList{};
        // Work has two tiles, so index 1 is the last one. Moving it to 7 announces nothing, which
        // shows that a target past the end lands at the end, where the tile already is.
        QTest::newRow("move the last tile beyond the end")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->moveItem(docks.work.items.at(1).id, 7);
               })
            << QStringList{};
        // With only one documents-side tile, a move to -1 leaves the order as it was.
        QTest::newRow("move the only documents tile")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->moveOther(docks.work.otherItems->at(0).id, -1);
               })
            << QStringList{};
        QTest::newRow("move a tile") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            rig.draft->moveItem(docks.work.items.at(0).id, 1);
        }) << names({"changed"});
        QTest::newRow("update a tile without changing it")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->updateItem(docks.work.items.at(0).id, [](DockItem &) {});
               })
            << QStringList{};
        // Edits that name ids no tile has are ignored without any signal, even the update that
        // would have set a label.
        QTest::newRow("edit unknown tiles") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->removeItem(QUuid::createUuid());
            rig.draft->removeOther(QUuid::createUuid());
            rig.draft->moveItem(QUuid::createUuid(), 0);
            rig.draft->updateOther(QUuid::createUuid(),
                                   [](DockOtherItem &item) { item.label = QStringLiteral("x"); });
        }) << QStringList{};
        QTest::newRow("clear an error when there is none")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.store->clearError(); })
            << QStringList{};
        QTest::newRow("select the selected dock")
            << StoreEdit(
                   [](StoreRig &rig, const Docks &docks) { rig.draft->select(docks.work.id); })
            << QStringList{};
        QTest::newRow("load a dock no one has") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->select(QUuid::createUuid());
        }) << QStringList{};
        // A single changed signal, not one per field, is expected here.
        QTest::newRow("select another dock")
            << StoreEdit(
                   [](StoreRig &rig, const Docks &docks) { rig.draft->select(docks.home.id); })
            // Once, with the whole draft of the other dock in place.
            << names({"changed"});
        QTest::newRow("the same Focus restore dock") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.store->setFocusRestoreProfileID(std::nullopt);
        }) << QStringList{};
        // Reading the Dock again while it shows the same layout leaves the live signature equal,
        // so nothing is announced.
        QTest::newRow("read the same Dock again")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.store->refreshLiveSignature(); })
            << QStringList{};
    }

    void changesAreAnnouncedOnlyWhenSomethingChanged() {
        QFETCH(StoreEdit, edit);
        QFETCH(QStringList, heard);
        startStandard();
        // The log is created after startStandard, so signals from loading the library are not
        // counted.
        const SignalLog log({&store(), &draft()});
        edit(*m_rig, m_docks);
        QCOMPARE(log.heard(), heard);
    }

    void aChangeIsAnnouncedAfterTheNewValueIsInPlace() {
        startStandard();
        QStringList seen;
        // Each handler reads the current value when the signal arrives, so a signal sent before
        // its value is stored would record the old name.
        connect(&draft(), &DockDraft::changed, this, [&] { seen.append(draft().name()); });
        connect(&store(), &DockLibraryStore::libraryChanged, this,
                [&] { seen.append(store().library().profiles.first().name); });
        // The name is stored untrimmed, so the first entry keeps its spaces. Saving trims it to
        // Office before any later signal. The last three entries are all Office, so the test does
        // not fix the order of libraryChanged relative to the draft's own signals.
        draft().rename(QStringLiteral("  Office "));
        draft().save();
        // The draft hears of the saved library too: its status reads it.
        QCOMPARE(seen, (QStringList{QStringLiteral("  Office "), QStringLiteral("Office"),
                                    QStringLiteral("Office"), QStringLiteral("Office")}));
    }

    void theDirtyTest_data() {
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<bool>("dirty");

        QTest::newRow("nothing changed") << StoreEdit([](StoreRig &, const Docks &) {}) << false;
        QTest::newRow("tiles reordered") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            rig.draft->replaceItems({docks.work.items.at(1), docks.work.items.at(0)});
        }) << true;
        // Tiles are compared with their ids, so the same content under a new id counts as a
        // change.
        QTest::newRow("a tile with a new id") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            QList<DockItem> items = docks.work.items;
            items[0].id = QUuid::createUuid();
            rig.draft->replaceItems(items);
        }) << true;
        QTest::newRow("a tile opens when used") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            rig.draft->updateItem(docks.work.items.at(0).id,
                                  [](DockItem &item) { item.opensWhenUsed = true; });
        }) << true;
        QTest::newRow("the documents side changed") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->addFile(QStringLiteral("/Users/me/todo.txt"));
        }) << true;
        QTest::newRow("a documents tile relabelled")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->updateOther(docks.work.otherItems->at(0).id, [](DockOtherItem &item) {
                       item.label = QStringLiteral("Caf\u00E9 menu");
                   });
               })
            << true;
        QTest::newRow("Dock settings changed") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setAppearance(DockAppearance{});
        }) << true;
        QTest::newRow("Dock settings removed") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setAppearance(std::nullopt);
        }) << true;
        // A tile size of 1000 clamps to the saved 128, so the draft matches what is saved and
        // stays clean.
        QTest::newRow("Dock settings that clamp to the saved ones")
            << StoreEdit([](StoreRig &rig, const Docks &) {
                   DockAppearance huge = largeTiles();
                   huge.tileSize = 1000;
                   rig.draft->setAppearance(huge);
               })
            << false;
        // Home has no Dock settings, so even default settings count as added.
        QTest::newRow("Dock settings added") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            rig.draft->select(docks.home.id);
            rig.draft->setAppearance(DockAppearance{});
        }) << true;
        QTest::newRow("quitting turned on")
            << StoreEdit([](StoreRig &rig, const Docks &) { rig.draft->setQuitOthers(true); })
            << true;
        QTest::newRow("quitting off where the dock records no choice")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->select(docks.home.id);
                   rig.draft->setQuitOthers(true);
                   rig.draft->setQuitOthers(false);
               })
            << false;
        // Dirtiness compares the name as typed, before trimming, so one trailing space is enough.
        QTest::newRow("a name with a trailing space")
            << StoreEdit(
                   [](StoreRig &rig, const Docks &) { rig.draft->rename(QStringLiteral("Work ")); })
            << true;
        // Dirtiness is worked out by comparing with the saved dock, not by a flag set on edit, so
        // returning to the saved name leaves the draft clean.
        QTest::newRow("a name changed back") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->rename(QStringLiteral("Office"));
            rig.draft->rename(QStringLiteral("Work"));
        }) << false;
        QTest::newRow("another colour") << StoreEdit([](StoreRig &rig, const Docks &) {
            rig.draft->setColor(ProfileColor{QStringLiteral("0a84ff")});
        }) << true;
        // A spacer appended and then removed by its own id leaves the tiles equal to the saved
        // ones.
        QTest::newRow("a tile added and removed again")
            << StoreEdit([](StoreRig &rig, const Docks &) {
                   rig.draft->addSpacer();
                   rig.draft->removeItem(rig.draft->items().constLast().id);
               })
            << false;
    }

    void theDirtyTest() {
        QFETCH(StoreEdit, edit);
        QFETCH(bool, dirty);
        startStandard();
        edit(*m_rig, m_docks);
        QCOMPARE(draft().isDirty(), dirty);
    }

    void commitDraftName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("committed");
        QTest::newRow("as typed") << QStringLiteral("Office") << QStringLiteral("Office");
        QTest::newRow("spaces and line breaks around it")
            << QStringLiteral(" \t Office\n ") << QStringLiteral("Office");
        QTest::newRow("spaces inside stay")
            << QStringLiteral("My  Office") << QStringLiteral("My  Office");
        // An empty name, or one made only of white space, becomes the fallback name when
        // committed.
        QTest::newRow("empty") << QString() << QStringLiteral("Untitled Dock");
        QTest::newRow("only white space")
            << QStringLiteral(" \n\t ") << QStringLiteral("Untitled Dock");
    }

    void commitDraftName() {
        QFETCH(QString, typed);
        QFETCH(QString, committed);
        startStandard();
        draft().rename(typed);
        QCOMPARE(draft().name(), typed); // renaming keeps the text as typed
        draft().commitName();
        QCOMPARE(draft().name(), committed);
    }

    // The failed link sets lastError before the switch. Selecting Home then saves Work first and
    // clears the message.
    void selectingAnotherDockSavesTheDraftFirst() {
        startStandard();
        draft().rename(QStringLiteral(" Office "));
        draft().addSpacer();
        QVERIFY(!draft().addLink(QStringLiteral("   ")));
        QVERIFY(store().lastError());

        draft().select(m_docks.home.id);
        QCOMPARE(draft().selectedProfileID(), m_docks.home.id);
        QCOMPARE(draft().name(), QStringLiteral("Home"));
        QCOMPARE(draft().items(), m_docks.home.items);
        QCOMPARE(store().lastError(), std::nullopt);

        const DockProfile saved = *m_rig->libraryOnDisk().profile(m_docks.work.id);
        QCOMPARE(saved.name, QStringLiteral("Office"));
        // Two app tiles plus the appended spacer give 3, with the spacer last.
        QCOMPARE(saved.items.size(), 3);
        QCOMPARE(saved.items.last().kind, DockItem::Kind::spacer);
        // The rig's clock was not moved in this test, so the save is stamped with fixedNow.
        QCOMPARE(saved.updatedAt, fixedNow);
        QCOMPARE(m_rig->libraryOnDisk(), store().library());

        // Returning to Work loads what was saved, so the trimmed name shows and the draft is
        // clean.
        draft().select(m_docks.work.id);
        QCOMPARE(draft().name(), QStringLiteral("Office"));
        QVERIFY(!draft().isDirty());
    }

    void selectingADockClearsTheMessage() {
        startStandard();
        draft().addLink(QStringLiteral(" "));
        QVERIFY(store().lastError());
        QVERIFY(!draft().isDirty());
        const QByteArray before = readFile(m_rig->libraryPath());
        draft().select(m_docks.home.id);
        QCOMPARE(store().lastError(), std::nullopt);
        // The bytes are compared so that any rewrite fails the check, even one with identical
        // content in the parsed library.
        QCOMPARE(readFile(m_rig->libraryPath()), before); // a clean draft is not saved
    }

    // Selecting the dock that is already selected, while it is dirty, saves it and reloads it. The
    // name comes back trimmed of its spaces and line break.
    void selectingTheSelectedDirtyDockSavesAndReloadsIt() {
        startStandard();
        draft().rename(QStringLiteral("  Office\n"));
        draft().select(m_docks.work.id);
        QCOMPARE(draft().name(), QStringLiteral("Office"));
        QVERIFY(!draft().isDirty());
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id)->name, QStringLiteral("Office"));
    }

    // An unknown id cancels the whole select. Nothing is saved, the unsaved name stays in the
    // draft, and the old error message is kept.
    void selectingAnUnknownDockChangesNothing() {
        startStandard();
        draft().rename(QStringLiteral("Office"));
        draft().addLink(QStringLiteral(" "));
        const std::optional<QString> error = store().lastError();
        const QByteArray before = readFile(m_rig->libraryPath());

        draft().select(QUuid::createUuid());
        QCOMPARE(draft().selectedProfileID(), m_docks.work.id);
        QCOMPARE(draft().name(), QStringLiteral("Office"));
        QCOMPARE(store().lastError(), error);
        QCOMPARE(readFile(m_rig->libraryPath()), before);
    }

    // Saving writes every part of the draft, including the parts a dock may lack until then.
    void savingWritesTheWholeDraft() {
        startStandard();
        draft().select(m_docks.home.id);
        // Only the ends are trimmed when the name is saved, so the double space inside survives.
        draft().rename(QStringLiteral(" Home  2 "));
        draft().setColor(ProfileColor{QStringLiteral("32D74B")});
        draft().addSpacer();
        // Moving the clock 1.5 s past fixedNow gives a stored time 1 s past it, so the half second
        // is dropped.
        m_rig->now = fixedNow.addMSecs(1500); // dates keep whole seconds
        draft().save();

        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk, store().library());
        QCOMPARE(onDisk.profiles.size(), 3);
        // Saving keeps the order of the docks, so Home stays second.
        const DockProfile saved = onDisk.profiles.at(1);
        QCOMPARE(saved.id, m_docks.home.id);
        QCOMPARE(saved.name, QStringLiteral("Home  2"));
        QCOMPARE(saved.color.hex, QStringLiteral("32D74B"));
        QCOMPARE(saved.items, draft().items());
        QCOMPARE(saved.items.size(), 2);
        // Home's documents side is now written as an empty list, as are its quit choice, false,
        // and its missing Dock settings.
        QCOMPARE(saved.otherItems, QList<DockOtherItem>{});
        QCOMPARE(saved.quitOthersOnSwitch, false);
        QCOMPARE(saved.appearance, std::nullopt);
        QCOMPARE(saved.createdAt, createdTime);
        QCOMPARE(saved.updatedAt, fixedNow.addSecs(1));
        QCOMPARE(draft().name(), QStringLiteral("Home  2"));
        QVERIFY(!draft().isDirty());
        // Saving writes only the library file and never changes the Dock itself.
        QVERIFY(!m_rig->dockWasWritten());
        // The other docks are written as they were.
        QCOMPARE(onDisk.profiles.at(0), m_docks.work);
        QCOMPARE(onDisk.activeProfileID, m_docks.work.id);
    }

    void savingKeepsTheQuitChoiceAndDockSettings() {
        startStandard();
        draft().setQuitOthers(true);
        DockAppearance appearance;
        appearance.autohide = true;
        appearance.isEnabled = false;
        draft().setAppearance(appearance);
        // The quit choice and settings make the draft dirty, so saveIfDirty writes. The documents
        // side, which was not edited, is written unchanged.
        draft().saveIfDirty();
        const DockProfile saved = *m_rig->libraryOnDisk().profile(m_docks.work.id);
        QCOMPARE(saved.quitOthersOnSwitch, true);
        QCOMPARE(saved.appearance, appearance);
        QCOMPARE(saved.otherItems, m_docks.work.otherItems);
        QVERIFY(!m_rig->dockWasWritten());
    }

    void savingACleanDraftOnlyWhenAskedTo() {
        startStandard();
        const QByteArray before = readFile(m_rig->libraryPath());
        // A clean draft leaves the file byte for byte as it was. save() then writes anyway and
        // stamps the current time.
        draft().saveIfDirty();
        QCOMPARE(readFile(m_rig->libraryPath()), before);
        draft().save();
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id)->updatedAt, fixedNow);
    }

    // The message of a failed save is what the user reads afterwards, also from the
    // operations that clear earlier messages.
    void aFailedSaveLeavesItsMessage_data() {
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<Breakage>("breakage");
        // Nine edits, each paired with both breakages, give 18 rows, named by the edit and the
        // kind of breakage.
        const QList<QPair<const char *, StoreEdit>> edits = {
            {"save a changed draft",
             [](StoreRig &rig, const Docks &) {
                 rig.draft->rename(QStringLiteral("Office"));
                 rig.draft->save();
             }},
            {"save a clean draft", [](StoreRig &rig, const Docks &) { rig.saveChanges(); }},
            {"save if dirty",
             [](StoreRig &rig, const Docks &) {
                 rig.draft->addSpacer();
                 rig.draft->saveIfDirty();
             }},
            {"dock from the live Dock",
             [](StoreRig &rig, const Docks &) {
                 rig.store->createDockFromLiveDock(QStringLiteral("Live"));
             }},
            {"new dock", [](StoreRig &rig, const Docks &) { rig.draft->createDock(); }},
            {"apply", [](StoreRig &rig, const Docks &docks) { rig.apply(docks.home.id, false); }},
            {"Focus restore dock",
             [](StoreRig &rig, const Docks &docks) {
                 rig.store->setFocusRestoreProfileID(docks.home.id);
             }},
            {"keep-open list",
             [](StoreRig &rig, const Docks &) { rig.store->setAlwaysKeepOpen({}); }},
            {"delete a dock",
             [](StoreRig &rig, const Docks &) { rig.draft->deleteSelectedDock(); }},
        };
        for (const auto &[name, edit] : edits) {
            QTest::addRow("%s, library file is a folder", name)
                << edit << Breakage::libraryFileIsAFolder;
            QTest::addRow("%s, support folder is a file", name)
                << edit << Breakage::supportFolderIsAFile;
        }
    }

    void aFailedSaveLeavesItsMessage() {
        QFETCH(StoreEdit, edit);
        QFETCH(Breakage, breakage);
        startStandard();
        breakSaving(*m_rig, breakage);
        // breakSaving's QVERIFY failures return only from the helper, so the test stops here
        // rather than running an edit over a setup that is not broken.
        if (QTest::currentTestFailed()) {
            return;
        }
        // No message may exist before the edit, so the later check can only pass if the edit
        // itself set one.
        QVERIFY(!store().lastError());

        edit(*m_rig, m_docks);
        QVERIFY(store().lastError());
        // Where the folder cannot take a file at all, an apply stops before it changes the
        // Dock; where only the library's save fails, it says that the Dock changed.
        const QString &message = *store().lastError();
        // Whether the Dock was written decides which message shapes are accepted. Any shape may
        // begin with savePrefix. After a Dock write it must name the shown Dock and contain
        // savePrefix. When the support path is a file and the Dock was not written, a folder
        // message is also accepted.
        const bool dockChanged = m_rig->dockWasWritten();
        QVERIFY2(message.startsWith(savePrefix) ||
                     (dockChanged && message.startsWith(QStringLiteral("The Dock now shows ")) &&
                      message.contains(savePrefix)) ||
                     (!dockChanged && breakage == Breakage::supportFolderIsAFile &&
                      message.startsWith(QStringLiteral("Moorvane's folder "))),
                 qPrintable(message));
        // A failed apply must not leave the store reporting that it is still applying.
        QCOMPARE(store().isApplying(), false);
        // Nothing was put in place of what blocked the save.
        if (breakage == Breakage::libraryFileIsAFolder) {
            QVERIFY(QFileInfo(m_rig->libraryPath()).isDir());
        } else {
            QCOMPARE(readFile(m_rig->path(QStringLiteral("Moorvane"))), QByteArray("not a folder"));
        }
    }

    // After a failed write the store's in-memory library holds the new name. The draft is clean
    // because dirtiness is measured against that library, not against the file.
    void aFailedSaveKeepsTheChangeInMemory() {
        startStandard();
        breakSaving(*m_rig, Breakage::libraryFileIsAFolder);
        draft().rename(QStringLiteral("Office"));
        draft().save();
        QCOMPARE(store().library().profile(m_docks.work.id)->name, QStringLiteral("Office"));
        QVERIFY(!draft().isDirty());
    }

    void statusAndCurrentness_data() {
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<bool>("whileApplying");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("current");
        // Status texts are built from UTF-8, because they contain the middle dot and the ellipsis
        // character.
        const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
        const StoreEdit nothing = [](StoreRig &, const Docks &) {};
        const StoreEdit rename = [](StoreRig &rig, const Docks &) {
            rig.draft->rename(QStringLiteral("Office"));
        };

        // Work has two apps and one folder, so its status counts 3 items. The counts use "1 item"
        // for one and "0 items" for none.
        QTest::newRow("active, saved and on the Dock")
            << nothing << false << text("On Dock · 3 items") << true;
        // The Dock shows the folder path in decomposed form while Work stores it precomposed. Work
        // still counts as on the Dock, so the signatures treat the two Unicode forms as equal.
        QTest::newRow("on the Dock with a path in another Unicode form")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.showOnDock(docks.work.items,
                                  {folder(QString::fromUtf8("/Users/me/Cafe\u0301"))});
                   rig.store->refreshLiveSignature();
               })
            << false << text("On Dock · 3 items") << true;
        // Home's tiles next to Work's documents side no longer match Work once the Dock is read
        // again.
        QTest::newRow("the Dock changed by hand and read again")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.showOnDock(docks.home.items, *docks.work.otherItems);
                   rig.store->refreshLiveSignature();
               })
            << false << text("Not on Dock · 3 items") << false;
        // The status line shows the Dock as it was last read, and reading is not its job.
        QTest::newRow("the Dock changed by hand, not read yet")
            << StoreEdit(
                   [](StoreRig &rig, const Docks &docks) { rig.showOnDock(docks.home.items, {}); })
            << false << text("On Dock · 3 items") << true;
        // Any unsaved edit of the active dock shows Unsaved and makes it not current, even though
        // the Dock still shows its saved layout.
        QTest::newRow("unsaved edits of the dock on the Dock")
            << rename << false << text("Unsaved · 3 items") << false;
        QTest::newRow("a tile's option changed")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->updateItem(docks.work.items.at(1).id,
                                         [](DockItem &item) { item.opensWhenUsed = true; });
               })
            << false << text("Unsaved · 3 items") << false;
        QTest::newRow("a dock that is not active")
            << StoreEdit(
                   [](StoreRig &rig, const Docks &docks) { rig.draft->select(docks.home.id); })
            << false << text("Not on Dock · 1 item") << false;
        // Only the active dock counts as on the Dock, so Home stays off even when the Dock shows
        // exactly Home's tiles.
        QTest::newRow("a dock that is not active, shown on the Dock by hand")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->select(docks.home.id);
                   rig.showOnDock(docks.home.items, {});
                   rig.store->refreshLiveSignature();
               })
            << false << text("Not on Dock · 1 item") << false;
        QTest::newRow("no tiles") << StoreEdit([](StoreRig &rig, const Docks &docks) {
            rig.draft->select(docks.empty.id);
        }) << false << text("Not on Dock · 0 items")
                                  << false;
        QTest::newRow("applying") << nothing << true << text("Applying… · 3 items") << true;
        // Using the dock saves its edits first.
        QTest::newRow("applying unsaved edits")
            << rename << true << text("Applying… · 3 items") << true;
        // Applying saves first, so the renamed Work with its spacer is on the Dock with 4 items.
        QTest::newRow("after applying unsaved edits")
            << StoreEdit([](StoreRig &rig, const Docks &) {
                   rig.draft->rename(QStringLiteral("Office"));
                   rig.draft->addSpacer();
                   rig.applySelected();
               })
            << false << text("On Dock · 4 items") << true;
        // Applying Home makes it the active dock, so it shows as on the Dock with its single tile.
        QTest::newRow("after applying another dock")
            << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->select(docks.home.id);
                   rig.applySelected();
               })
            << false << text("On Dock · 1 item") << true;
    }

    void statusAndCurrentness() {
        QFETCH(StoreEdit, edit);
        QFETCH(bool, whileApplying);
        QFETCH(QString, status);
        QFETCH(bool, current);
        startStandard();
        edit(*m_rig, m_docks);

        QString shownStatus = draft().statusText();
        bool shownCurrent = draft().isSelectedCurrent();
        // The status is cleared so that a missing isApplyingChanged emission fails the comparison.
        // The values are captured only in the emission where isApplying is true, which is during
        // the apply.
        if (whileApplying) {
            shownStatus.clear();
            connect(&store(), &DockLibraryStore::isApplyingChanged, this, [&] {
                if (store().isApplying()) {
                    shownStatus = draft().statusText();
                    shownCurrent = draft().isSelectedCurrent();
                }
            });
            m_rig->applySelected();
            QVERIFY(!store().isApplying());
        }
        QCOMPARE(shownStatus, status);
        QCOMPARE(shownCurrent, current);
    }

    // The status line uses the last read of the Dock, but isProfileOnDock reads the Dock itself.
    // After showOnDock, with no refresh, its answer changes and the store's liveSignature equals a
    // direct read.
    void isProfileOnDockReadsTheDockAndIgnoresTheDraft() {
        startStandard();
        QVERIFY(store().isProfileOnDock(m_docks.work.id));
        QVERIFY(!store().isProfileOnDock(m_docks.home.id));

        // Draft edits leave the saved Work unchanged, so Work still counts as on the Dock.
        draft().rename(QStringLiteral("Office"));
        draft().addSpacer();
        QVERIFY(store().isProfileOnDock(m_docks.work.id));

        // The user drags a tile off the Dock.
        m_rig->showOnDock({m_docks.work.items.at(0)}, *m_docks.work.otherItems);
        QVERIFY(!store().isProfileOnDock(m_docks.work.id));
        QCOMPARE(store().liveSignature(), m_rig->applicator.readLiveSignature());

        // Only the active dock can be on the Dock, whatever the Dock shows.
        m_rig->showOnDock(m_docks.home.items, {});
        QVERIFY(!store().isProfileOnDock(m_docks.home.id));
        QVERIFY(!store().isProfileOnDock(QUuid::createUuid()));
        // None of these checks writes the Dock; they only read it.
        QVERIFY(!m_rig->dockWasWritten());
    }

    // The active id names no dock while the Dock shows Work's layout. Neither the missing id nor
    // Work is reported as on the Dock, because only the active dock can be.
    void anActiveIdNamingNoDockIsNeverOnTheDock() {
        DockLibrary library = m_docks.library();
        library.activeProfileID = QUuid::createUuid();
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        m_rig->start(library);
        QVERIFY(!store().isProfileOnDock(*library.activeProfileID));
        QVERIFY(!store().isProfileOnDock(m_docks.work.id));
    }

    // A selection that names a removed dock shows the first dock, and edits reach that dock
    // rather than a new one.
    void aSelectionNamingNoDockActsOnTheFirstDock() {
        DockLibrary library = m_docks.library();
        const QUuid removed = QUuid::createUuid();
        library.activeProfileID = removed;
        m_rig->start(library);
        // The selection keeps the id of the missing dock, while the published profile and fields
        // come from the first dock, Work.
        QCOMPARE(draft().selectedProfileID(), removed);
        QCOMPARE(draft().selectedProfile(), m_docks.work);
        QCOMPARE(draft().name(), QStringLiteral("Work"));
        QCOMPARE(draft().items(), m_docks.work.items);
        QVERIFY(!draft().isDirty());

        draft().rename(QStringLiteral("Office"));
        QVERIFY(draft().isDirty());
        // Saving writes Work's entry in place. The library still holds three docks and no new dock
        // is added for the missing id.
        draft().save();
        QVERIFY(!draft().isDirty());
        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk.profiles.size(), 3);
        QCOMPARE(onDisk.profiles.first().id, m_docks.work.id);
        QCOMPARE(onDisk.profiles.first().name, QStringLiteral("Office"));
    }
};

MOORVANE_TEST_GUILESS_MAIN(StoreDraftsTest)
#include "tst_store_drafts.moc"
