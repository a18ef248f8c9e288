// The editor's operations: tiles added, moved and changed in the draft; docks created and
// deleted; the library-wide lists of display rules and applications kept open.

#include "core/signature/DockLayout.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "support/ModelPrinting.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Each call gives the tile a fresh random id, so two calls with the same path make two distinct
// tiles. Comparing them therefore fails unless the ids are cleared first.
DockOtherItem file(const QString &path, const std::optional<QString> &label = std::nullopt) {
    return DockOtherItem::file(QUuid::createUuid(), path, label);
}

// Work is active and on the Dock: Mail, a spacer, Safari and an application bundle without
// an identifier; a folder, a file and a link. Letters has four tiles on each side, A to D.
struct Docks {
    // Tests reach these tiles by position. Among the applications, index 1 is the spacer and index
    // 2 is Safari. Among the documents, index 0 is Downloads, 1 is notes.txt and 2 is the link.
    // Reordering this list changes what those tests touch.
    DockProfile work = dock(
        QStringLiteral("Work"), QStringLiteral("0A84FF"),
        {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
         DockItem::spacer(QUuid::createUuid()),
         app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")),
         app(QStringLiteral("Tool"), std::nullopt)},
        {folder(QStringLiteral("/Users/me/Downloads")), file(QStringLiteral("/Users/me/notes.txt")),
         DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.org"),
                             std::nullopt)});
    // Every tile is titled with a single letter, and the file labels match the application
    // letters. As a result, titles() reads "ABCD" on both sides, and the move tests can write an
    // expected order as a short string.
    DockProfile letters =
        dock(QStringLiteral("Letters"), QStringLiteral("FF9F0A"),
             {app(QStringLiteral("A"), std::nullopt), app(QStringLiteral("B"), std::nullopt),
              app(QStringLiteral("C"), std::nullopt), app(QStringLiteral("D"), std::nullopt)},
             {file(QStringLiteral("/a"), QStringLiteral("A")),
              file(QStringLiteral("/b"), QStringLiteral("B")),
              file(QStringLiteral("/c"), QStringLiteral("C")),
              file(QStringLiteral("/d"), QStringLiteral("D"))});

    // The library is built afresh from the two fields on each call. Work is the active dock, and
    // its own layout signature is recorded as the last one applied, so the store starts out
    // treating Work as what the Dock holds.
    DockLibrary library() const {
        return DockLibrary({work, letters}, work.id, work.layoutSignature(), std::nullopt);
    }
};

// A tile as the user sees it, without its id, so that tables can name tiles the store made.
template <typename Tile> Tile withoutId(Tile tile) {
    // The tables build their expected tiles with a null QUuid(). Clearing the id here makes a tile
    // the store created compare equal to such a row. The tests check separately that the real id
    // is not null.
    tile.id = QUuid();
    return tile;
}

// Titles are joined with no separator. With one-letter titles, an order such as B, C, A, D becomes
// "BCAD"; longer titles would run together and become ambiguous.
QString titles(const QList<DockItem> &items) {
    QString result;
    for (const DockItem &item : items) {
        result += item.title();
    }
    return result;
}

// This is the same joining for the documents side. The Letters files carry labels A to D, so their
// titles concatenate the same way.
QString titles(const QList<DockOtherItem> &items) {
    QString result;
    for (const DockOtherItem &item : items) {
        result += item.title();
    }
    return result;
}

using StoreAddition = std::function<bool(DockDraft &)>;
using LibraryEdit = std::function<void(DockLibraryStore &)>;
using Rules = std::optional<QList<DisplayRule>>;

// The name is wrapped in curly quotation marks, U+201C and U+201D, so the expected text matches
// the store's refusal character for character.
QString alreadyInDock(const QString &name) {
    return QString::fromUtf8("\u201C") + name +
           QString::fromUtf8("\u201D is already in this dock.");
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the std::function and std::optional
// types through data rows; without them the tables would not compile.
Q_DECLARE_METATYPE(StoreAddition)
Q_DECLARE_METATYPE(LibraryEdit)
Q_DECLARE_METATYPE(Rules)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<DockItem>)
Q_DECLARE_METATYPE(std::optional<DockOtherItem>)

class StoreEditingTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // An earlier message, to tell whether an operation clears it.
    void leaveAMessage() {
        // A whitespace-only address is refused and leaves a message. Callers then check whether
        // their operation clears that message or leaves it alone. A failing QVERIFY here returns
        // only from this helper.
        QVERIFY(!draft().addLink(QStringLiteral("  ")));
        QVERIFY(store().lastError());
    }

private Q_SLOTS:
    // This runs before each test function. Mail Copy shares Mail's identifier at another path, and
    // MAIL.app carries an upper-case form of the same identifier. The addApplication rows depend
    // on both bundles to tell identifier matching apart from path matching.
    void init() {
        setUpRig();
        m_rig->bundles.addBundle(QStringLiteral("/Applications/Mail.app"),
                                 QStringLiteral("com.apple.mail"));
        m_rig->bundles.addBundle(QStringLiteral("/Applications/Safari.app"),
                                 QStringLiteral("com.apple.Safari"));
        m_rig->bundles.addBundle(QStringLiteral("/Volumes/Backup/Mail Copy.app"),
                                 QStringLiteral("com.apple.mail"));
        m_rig->bundles.addBundle(QStringLiteral("/Applications/Notes.app"),
                                 QStringLiteral("com.apple.Notes"));
        m_rig->bundles.addBundle(QStringLiteral("/Applications/MAIL.app"),
                                 QStringLiteral("COM.APPLE.MAIL"));
    }
    // This runs after each test function, so every test gets a fresh rig.
    void cleanup() { tearDownRig(); }

    // A row with an expected tile also expects success and a cleared message. A row without one
    // expects its refusal text to become the store's last error.
    void addApplication_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<DockItem>>("added");
        QTest::addColumn<QString>("refusal");
        // The expected tile has a null id so that it matches withoutId() of the tile actually
        // added.
        const auto added = [](const std::optional<QString> &identifier, const char *path,
                              const char *name) {
            return std::optional<DockItem>(DockItem::application(
                QUuid(), identifier, QString::fromUtf8(path), QString::fromUtf8(name)));
        };

        QTest::newRow("a new application")
            << QStringLiteral("/Applications/Notes.app")
            << added(QStringLiteral("com.apple.Notes"), "/Applications/Notes.app", "Notes")
            << QString();
        // The identifier matches Mail's, so the bundle is refused even though its path is new. The
        // message names the new bundle, "Mail Copy", not the tile already in the dock.
        QTest::newRow("the same identifier at another path")
            << QStringLiteral("/Volumes/Backup/Mail Copy.app") << std::optional<DockItem>()
            << alreadyInDock(QStringLiteral("Mail Copy"));
        // Identifiers are expected to compare case-sensitively: COM.APPLE.MAIL is accepted
        // alongside com.apple.mail.
        QTest::newRow("an identifier in other letter case")
            << QStringLiteral("/Applications/MAIL.app")
            << added(QStringLiteral("COM.APPLE.MAIL"), "/Applications/MAIL.app", "MAIL")
            << QString();
        // Neither Tool nor this bundle has an identifier, so the expected refusal rests on the
        // path alone.
        QTest::newRow("no identifier, the same path")
            << QStringLiteral("/Applications/Tool.app") << std::optional<DockItem>()
            << alreadyInDock(QStringLiteral("Tool"));
        // Two bundles without an identifier are not the same application.
        QTest::newRow("no identifier, another path")
            << QStringLiteral("/Applications/Other Tool.app")
            << added(std::nullopt, "/Applications/Other Tool.app", "Other Tool") << QString();
        // The application path is expected to compare case-sensitively here. By contrast, the
        // folder and file rows treat case-different paths as duplicates.
        QTest::newRow("a path in other letter case")
            << QStringLiteral("/Applications/tool.app")
            << added(std::nullopt, "/Applications/tool.app", "tool") << QString();
        // Each ".app" is expected to come out of the display name, not only the trailing one:
        // "Web.app Builder.app" becomes "Web Builder".
        QTest::newRow("every .app is removed from the name")
            << QStringLiteral("/Applications/Web.app Builder.app")
            << added(std::nullopt, "/Applications/Web.app Builder.app", "Web Builder") << QString();
    }

    // Leaving a message first lets the test tell two outcomes apart. A success must clear the
    // message to nullopt, while a refusal must replace it with its own text. A refusal must also
    // emit no changed signal.
    void addApplication() {
        QFETCH(QString, path);
        QFETCH(std::optional<DockItem>, added);
        QFETCH(QString, refusal);
        startStandard();
        leaveAMessage();
        const QList<DockItem> before = draft().items();
        QSignalSpy changed(&draft(), &DockDraft::changed);

        // The boolean result is true exactly when the row expects a tile.
        QCOMPARE(draft().addApplication(path), added.has_value());
        if (added) {
            QCOMPARE(draft().items().size(), before.size() + 1);
            QCOMPARE(draft().items().first(before.size()), before);
            // The new tile goes to the end, and the slice before it must equal the old list, so no
            // earlier tile was reordered or altered.
            QCOMPARE(withoutId(draft().items().constLast()), *added);
            QVERIFY(!draft().items().constLast().id.isNull());
            QCOMPARE(store().lastError(), std::nullopt);
        } else {
            QCOMPARE(draft().items(), before);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(store().lastError(), refusal);
        }
        // Adding touches only the draft. The Work saved on disk stays exactly as it was set up.
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id), m_docks.work);
    }

    // addFolder and addFile return nothing, so their wrappers always report true. Only addLink's
    // own result reaches the "result" column.
    void addDocumentsTile_data() {
        QTest::addColumn<StoreAddition>("addition");
        QTest::addColumn<bool>("result");
        QTest::addColumn<std::optional<DockOtherItem>>("added");
        QTest::addColumn<QString>("refusal");
        // The captured pointers refer to string literals, which outlive the stored std::function.
        const auto folderAt = [](const char *path) {
            return StoreAddition([path](DockDraft &draft) {
                draft.addFolder(QString::fromUtf8(path));
                return true;
            });
        };
        const auto fileAt = [](const char *path) {
            return StoreAddition([path](DockDraft &draft) {
                draft.addFile(QString::fromUtf8(path));
                return true;
            });
        };
        const auto link = [](const char *typed, std::optional<QString> label = std::nullopt) {
            return StoreAddition([typed, label](DockDraft &draft) {
                return draft.addLink(QString::fromUtf8(typed), label);
            });
        };
        const auto newFolder = [](const char *path) {
            return std::optional<DockOtherItem>(withoutId(folder(QString::fromUtf8(path))));
        };
        const auto newFile = [](const char *path) {
            return std::optional<DockOtherItem>(withoutId(file(QString::fromUtf8(path))));
        };
        const auto newLink = [](const char *url, std::optional<QString> label = std::nullopt) {
            return std::optional<DockOtherItem>(
                DockOtherItem::link(QUuid(), QString::fromUtf8(url), label));
        };
        const std::optional<DockOtherItem> none;

        QTest::newRow("a new folder") << folderAt("/Users/me/Projects") << true
                                      << newFolder("/Users/me/Projects") << QString();
        // Folder paths are expected to compare case-insensitively, so this matches
        // /Users/me/Downloads. The message uses the last component as typed, "downloads".
        QTest::newRow("a folder in other letter case")
            << folderAt("/users/ME/downloads") << true << none
            << alreadyInDock(QStringLiteral("downloads"));
        // A trailing slash makes the path count as different, and the tile keeps the path exactly
        // as typed.
        QTest::newRow("a folder with a trailing slash")
            << folderAt("/Users/me/Downloads/") << true << newFolder("/Users/me/Downloads/")
            << QString();
        // A file and a folder at the same path are not duplicates: the kind of tile is part of the
        // match.
        QTest::newRow("a file at a folder's path")
            << fileAt("/Users/me/Downloads") << true << newFile("/Users/me/Downloads") << QString();
        QTest::newRow("a folder at a file's path") << folderAt("/Users/me/notes.txt") << true
                                                   << newFolder("/Users/me/notes.txt") << QString();
        // File paths also compare case-insensitively. The refusal names the file as typed,
        // "Notes.TXT".
        QTest::newRow("the same file") << fileAt("/Users/me/Notes.TXT") << true << none
                                       << alreadyInDock(QStringLiteral("Notes.TXT"));
        QTest::newRow("a link typed without its scheme")
            << link("example.net") << true << newLink("https://example.net") << QString();
        // The label is trimmed of surrounding white space, including the newline.
        QTest::newRow("a link with a label")
            << link("https://example.net", QStringLiteral("  News\n")) << true
            << newLink("https://example.net", QStringLiteral("News")) << QString();
        // A label that trims to nothing is stored as no label at all, not as an empty string.
        QTest::newRow("a link with an empty label")
            << link("https://example.net", QStringLiteral(" \t")) << true
            << newLink("https://example.net") << QString();
        // A duplicate link counts as handled: the address itself was fine.
        QTest::newRow("a link in other letter case")
            << link("https://EXAMPLE.org") << true << none
            << alreadyInDock(QStringLiteral("EXAMPLE.org"));
        // When a label is given, the duplicate message names the label instead of the host.
        QTest::newRow("a duplicate link named by its label")
            << link("https://example.org", QStringLiteral("Ours")) << true << none
            << alreadyInDock(QStringLiteral("Ours"));
        // An unusable address is the only case where addLink returns false. It leaves the tiles
        // unchanged and sets the web-address message.
        QTest::newRow("an address of only spaces")
            << link("    ") << false << none
            << QStringLiteral("Enter a full web address, for example https://example.com.");
        // An address with an inner space is refused just like a blank one.
        QTest::newRow("an address with a space")
            << link("example .net") << false << none
            << QStringLiteral("Enter a full web address, for example https://example.com.");
    }

    // Rows for duplicates report true but expect no tile, so they take the refusal branch. That
    // branch checks the message, an untouched list and no changed signal.
    void addDocumentsTile() {
        QFETCH(StoreAddition, addition);
        QFETCH(bool, result);
        QFETCH(std::optional<DockOtherItem>, added);
        QFETCH(QString, refusal);
        startStandard();
        leaveAMessage();
        const QList<DockOtherItem> before = draft().others();
        QSignalSpy changed(&draft(), &DockDraft::changed);

        QCOMPARE(addition(draft()), result);
        if (added) {
            QCOMPARE(draft().others().size(), before.size() + 1);
            QCOMPARE(draft().others().first(before.size()), before);
            QCOMPARE(withoutId(draft().others().constLast()), *added);
            QVERIFY(!draft().others().constLast().id.isNull());
            QCOMPARE(store().lastError(), std::nullopt);
            // A successful addition must mark the draft dirty.
            QVERIFY(draft().isDirty());
        } else {
            QCOMPARE(draft().others(), before);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(store().lastError(), refusal);
        }
    }

    // tile is an index into Letters, and -1 stands for an id that is not in the dock. target is
    // the place where the tile ends up. Every row runs once for each side.
    void moves_data() {
        QTest::addColumn<bool>("documentsSide");
        QTest::addColumn<int>("tile");
        QTest::addColumn<qsizetype>("target");
        QTest::addColumn<QString>("order");
        for (const bool documents : {false, true}) {
            const char *side = documents ? "documents" : "applications";
            // Here B, at index 1, is sent to 99. The expected ACDB shows the target clamped to the
            // last place.
            QTest::addRow("%s: beyond the end", side)
                << documents << 1 << qsizetype(99) << QStringLiteral("ACDB");
            // Here C, at index 2, is sent to -5. It is clamped to the front, giving CABD.
            QTest::addRow("%s: to a negative place", side)
                << documents << 2 << qsizetype(-5) << QStringLiteral("CABD");
            // Here A is moved to place 2 and lands as the third tile, BCAD. The target counts
            // places in the list without the moved tile.
            QTest::addRow("%s: forward", side)
                << documents << 0 << qsizetype(2) << QStringLiteral("BCAD");
            // Here D, at index 3, is moved to place 1, which gives ADBC.
            QTest::addRow("%s: backward", side)
                << documents << 3 << qsizetype(1) << QStringLiteral("ADBC");
            QTest::addRow("%s: to the last place", side)
                << documents << 0 << qsizetype(3) << QStringLiteral("BCDA");
            // A tile left where it is counts as no move: the order stays ABCD, no signal fires and
            // the draft stays clean.
            QTest::addRow("%s: to its own place", side)
                << documents << 1 << qsizetype(1) << QStringLiteral("ABCD");
            // The last tile clamped beyond the end stays last, so nothing changes.
            QTest::addRow("%s: the last beyond the end", side)
                << documents << 3 << qsizetype(10) << QStringLiteral("ABCD");
            QTest::addRow("%s: the first to a negative place", side)
                << documents << 0 << qsizetype(-1) << QStringLiteral("ABCD");
            // An id not found in the dock is expected to be ignored.
            QTest::addRow("%s: an unknown tile", side)
                << documents << -1 << qsizetype(0) << QStringLiteral("ABCD");
        }
    }

    // The moves flag follows from the row's expected order. Any order other than ABCD must emit
    // exactly one changed signal and make the draft dirty; an unchanged order must emit none. The
    // other side must stay ABCD either way.
    void moves() {
        QFETCH(bool, documentsSide);
        QFETCH(int, tile);
        QFETCH(qsizetype, target);
        QFETCH(QString, order);
        m_rig->start(m_docks.library());
        draft().select(m_docks.letters.id);
        QSignalSpy changed(&draft(), &DockDraft::changed);
        const bool moves = order != QLatin1String("ABCD");

        if (documentsSide) {
            // otherItems is optional, so it is dereferenced through ->. Letters was built with
            // documents, so the list is present.
            draft().moveOther(
                tile < 0 ? QUuid::createUuid() : m_docks.letters.otherItems->at(tile).id, target);
            QCOMPARE(titles(draft().others()), order);
            QCOMPARE(titles(draft().items()), QStringLiteral("ABCD"));
            QCOMPARE(changed.count(), moves ? 1 : 0);
        } else {
            draft().moveItem(tile < 0 ? QUuid::createUuid() : m_docks.letters.items.at(tile).id,
                             target);
            QCOMPARE(titles(draft().items()), order);
            QCOMPARE(titles(draft().others()), QStringLiteral("ABCD"));
            QCOMPARE(changed.count(), moves ? 1 : 0);
        }
        QCOMPARE(draft().isDirty(), moves);
    }

    // The list holds Mail twice under the same id, and one removeItem must drop both copies.
    // Neither removal saves anything, so the disk keeps Work unchanged.
    void removingATileRemovesEveryTileWithItsId() {
        startStandard();
        const DockItem mail = m_docks.work.items.at(0);
        draft().replaceItems({mail, m_docks.work.items.at(2), mail});
        draft().removeItem(mail.id);
        QCOMPARE(draft().items(), QList<DockItem>{m_docks.work.items.at(2)});
        draft().removeOther(m_docks.work.otherItems->at(1).id);
        QCOMPARE(draft().others(), (QList<DockOtherItem>{m_docks.work.otherItems->at(0),
                                                         m_docks.work.otherItems->at(2)}));
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id), m_docks.work);
    }

    // updateItem and updateOther find the tile by id and run the mutator on it. Only that tile may
    // change; unlike an addition, the edit must not clear the earlier message.
    void updatesChangeOneTileOfTheDraft() {
        startStandard();
        leaveAMessage();
        const std::optional<QString> message = store().lastError();
        const DockItem safari = m_docks.work.items.at(2);
        // Two fields are changed at once in one mutator call.
        draft().updateItem(safari.id, [](DockItem &item) {
            item.opensWhenUsed = true;
            item.openTarget = QStringLiteral("https://example.org");
        });
        DockItem expected = safari;
        expected.opensWhenUsed = true;
        expected.openTarget = QStringLiteral("https://example.org");
        // The expected list is Work's original tiles with only the Safari entry swapped out.
        QList<DockItem> items = m_docks.work.items;
        items[2] = expected;
        QCOMPARE(draft().items(), items);

        const DockOtherItem downloads = m_docks.work.otherItems->at(0);
        draft().updateOther(downloads.id, [](DockOtherItem &item) {
            item.label = QStringLiteral("Inbox");
            item.display = FolderDisplay::stack;
            item.sort = FolderSort::name;
            item.view = FolderView::grid;
        });
        // The expected folder keeps the original id and path, and carries every field the mutator
        // set.
        QCOMPARE(draft().others().at(0),
                 DockOtherItem::folder(downloads.id, *downloads.path, QStringLiteral("Inbox"),
                                       FolderDisplay::stack, FolderSort::name, FolderView::grid));
        // The link and the file after the folder must stay untouched.
        QCOMPARE(draft().others().mid(1), m_docks.work.otherItems->mid(1));
        QVERIFY(draft().isDirty());
        QCOMPARE(store().lastError(), message); // edits leave an earlier message alone
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id), m_docks.work);
    }

    // Capturing takes only the tiles from the live Dock the rig shows. The unsaved name, colour,
    // appearance and quit-others edits must all survive. The capture clears the message, saves
    // nothing and writes nothing to the Dock.
    void capturingTheDockReplacesOnlyTheTiles() {
        startStandard();
        draft().rename(QStringLiteral("Office"));
        draft().setColor(ProfileColor{QStringLiteral("FF453A")});
        DockAppearance appearance;
        appearance.autohide = true;
        draft().setAppearance(appearance);
        draft().setQuitOthers(true);
        leaveAMessage();
        const QList<DockItem> liveApps = {
            app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes"))};
        const QList<DockOtherItem> liveOthers = {folder(QStringLiteral("/Users/me/Desktop"))};
        m_rig->showOnDock(liveApps, liveOthers);

        draft().captureLiveDock();
        // Equal signatures show that both the applications and the documents were replaced by the
        // live ones.
        QCOMPARE(draft().signature(), DockLayout::signature(liveApps, liveOthers));
        QCOMPARE(draft().items().size(), 1);
        QCOMPARE(draft().items().first().displayName, QStringLiteral("Notes"));
        QCOMPARE(draft().name(), QStringLiteral("Office"));
        QCOMPARE(draft().color().hex, QStringLiteral("FF453A"));
        QCOMPARE(draft().appearance(), appearance);
        QCOMPARE(draft().quitOthers(), true);
        QCOMPARE(store().lastError(), std::nullopt);
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id), m_docks.work);
        QVERIFY(!m_rig->dockWasWritten());
    }

    // Rows expect the first palette colour not already in use, in palette order. When all eight
    // are taken, the expected colours fit the number of docks modulo eight: eight docks give index
    // 0, nine give index 1 and eleven give index 3.
    void aNewDockTakesTheFirstFreeColour_data() {
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QString>("colour");
        QStringList palette;
        for (const ProfileColor::PaletteEntry &entry : ProfileColor::palette()) {
            palette.append(entry.hex);
        }
        // This check guards the palette indices used in the rows below.
        QCOMPARE(palette.size(), 8);
        QTest::newRow("one dock") << QStringList{palette.at(0)} << palette.at(1);
        QTest::newRow("a gap") << QStringList{palette.at(0), palette.at(2)} << palette.at(1);
        // Colours compare as written, so the lower-cased first colour does not count as using it,
        // and the first colour is still free.
        QTest::newRow("colours compare as written")
            << QStringList{palette.at(0).toLower()} << palette.at(0);
        QTest::newRow("a colour of its own")
            << QStringList{QStringLiteral("123456")} << palette.at(0);
        // This list leaves out only index 4, so that colour is the one expected.
        QTest::newRow("seven in use") << palette.mid(0, 4) + palette.mid(5) << palette.at(4);
        QTest::newRow("eight docks, all in use") << palette << palette.at(0);
        QTest::newRow("nine docks, all in use") << palette + palette.mid(3, 1) << palette.at(1);
        QTest::newRow("eleven docks, all in use") << palette + palette.mid(0, 3) << palette.at(3);
    }

    // One dock is made per listed colour, named from a running count. createDock returns an
    // optional, and value() throws if no dock was made. The new dock must also be saved as the
    // last profile on disk.
    void aNewDockTakesTheFirstFreeColour() {
        QFETCH(QStringList, colours);
        QFETCH(QString, colour);
        QList<DockProfile> docks;
        for (const QString &hex : colours) {
            docks.append(dock(QStringLiteral("Dock %1").arg(docks.size()), hex));
        }
        m_rig->start(DockLibrary(docks, docks.first().id, std::nullopt, std::nullopt));
        const DockProfile created = draft().createDock().value();
        QCOMPARE(created.color.hex, colour);
        QCOMPARE(m_rig->libraryOnDisk().profiles.constLast().color.hex, colour);
    }

    // Rows expect "New Dock", then "New Dock 2", "New Dock 3" and so on, taking the first free
    // name. A given name that is empty or white space counts as no name. A real given name is
    // trimmed and kept even if another dock already uses it.
    void aNewDockIsNamed_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<std::optional<QString>>("given");
        QTest::addColumn<QString>("name");
        const std::optional<QString> none;
        const QString newDock = QStringLiteral("New Dock");
        QTest::newRow("no name") << QStringList{QStringLiteral("Work")} << none << newDock;
        QTest::newRow("no name, New Dock taken")
            << QStringList{QStringLiteral("Work"), newDock} << none << QStringLiteral("New Dock 2");
        QTest::newRow("no name, New Dock and New Dock 2 taken")
            << QStringList{newDock, QStringLiteral("New Dock 2")} << none
            << QStringLiteral("New Dock 3");
        // "New Dock" itself is free here, so it is used even though "New Dock 2" is taken.
        QTest::newRow("no name, only New Dock 2 taken")
            << QStringList{QStringLiteral("New Dock 2")} << none << newDock;
        // Names are expected to compare case-sensitively, so "new dock" does not block "New Dock".
        QTest::newRow("no name, new dock taken in lower case")
            << QStringList{QStringLiteral("new dock")} << none << newDock;
        QTest::newRow("an empty name") << QStringList{newDock} << std::optional<QString>(QString())
                                       << QStringLiteral("New Dock 2");
        QTest::newRow("a name of white space")
            << QStringList{QStringLiteral("Work")} << std::optional<QString>(QStringLiteral(" \n"))
            << newDock;
        QTest::newRow("a name is trimmed")
            << QStringList{QStringLiteral("Work")}
            << std::optional<QString>(QStringLiteral("  Travel\t")) << QStringLiteral("Travel");
        QTest::newRow("a name in use is kept")
            << QStringList{QStringLiteral("Work")} << std::optional<QString>(QStringLiteral("Work"))
            << QStringLiteral("Work");
    }

    // Every dock gets the same colour, because only naming is under test here.
    void aNewDockIsNamed() {
        QFETCH(QStringList, names);
        QFETCH(std::optional<QString>, given);
        QFETCH(QString, name);
        QList<DockProfile> docks;
        for (const QString &existing : names) {
            docks.append(dock(existing, QStringLiteral("0A84FF")));
        }
        m_rig->start(DockLibrary(docks, docks.first().id, std::nullopt, std::nullopt));
        QCOMPARE(draft().createDock(given).value().name, name);
        QCOMPARE(m_rig->libraryOnDisk().profiles.constLast().name, name);
    }

    // The second createDock sees the first one already in the library, so it takes "New Dock 2".
    // Both are saved after Work and Letters, at indices 2 and 3.
    void twoUnnamedDocks() {
        startStandard();
        QCOMPARE(draft().createDock().value().name, QStringLiteral("New Dock"));
        QCOMPARE(draft().createDock().value().name, QStringLiteral("New Dock 2"));
        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk.profiles.size(), 4);
        QCOMPARE(onDisk.profiles.at(2).name, QStringLiteral("New Dock"));
        QCOMPARE(onDisk.profiles.at(3).name, QStringLiteral("New Dock 2"));
    }

    // The editor's new-dock field copies the draft on screen, saving its edits first.
    void aNewDockCopiesTheDraft() {
        // The spacer is removed so that Work's layout changes. The clock is moved 60 seconds so
        // the new dock's timestamps can be told apart from the fixture time.
        startStandard();
        DockAppearance appearance;
        appearance.position = DockAppearance::Position::right;
        draft().setAppearance(appearance);
        draft().setQuitOthers(true);
        draft().removeItem(m_docks.work.items.at(1).id);
        const QList<DockItem> items = draft().items();
        const QList<DockOtherItem> others = draft().others();
        m_rig->now = fixedNow.addSecs(60);

        const DockProfile created = draft().createDock(QStringLiteral("Copy")).value();
        const DockLibrary onDisk = m_rig->libraryOnDisk();
        // What was saved must equal the store's in-memory library.
        QCOMPARE(onDisk, store().library());
        QCOMPARE(onDisk.profiles.size(), 3);
        QCOMPARE(onDisk.profiles.constLast(), created);
        QVERIFY(created.id != m_docks.work.id);
        QCOMPARE(created.name, QStringLiteral("Copy"));
        QCOMPARE(created.items, items);
        QCOMPARE(created.otherItems, others);
        QCOMPARE(created.appearance, appearance);
        // Appearance and tiles are copied, but the quit-others setting is expected to stay unset
        // on the copy.
        QCOMPARE(created.quitOthersOnSwitch, std::nullopt);
        QCOMPARE(created.createdAt, fixedNow.addSecs(60));
        QCOMPARE(created.updatedAt, fixedNow.addSecs(60));
        // Work's edits were saved before the copy was made.
        QCOMPARE(onDisk.profiles.first().items, items);
        QCOMPARE(onDisk.profiles.first().appearance, appearance);
        QCOMPARE(onDisk.profiles.first().quitOthersOnSwitch, true);
        // The copy is selected, not applied.
        QCOMPARE(draft().selectedProfileID(), created.id);
        QCOMPARE(draft().name(), QStringLiteral("Copy"));
        QVERIFY(!draft().isDirty());
        QCOMPARE(onDisk.activeProfileID, m_docks.work.id);
        // Work's saved layout changed, so what the Dock held after it was written no longer
        // stands for it.
        QCOMPARE(onDisk.lastAppliedSignature, std::nullopt);
        QVERIFY(!m_rig->dockWasWritten());
    }

    // When tiles are given, the new dock takes no appearance, even though Work has a saved one.
    // The documents still come from the draft.
    void aNewDockOfGivenTilesHasNoDockSettings() {
        startStandard();
        DockAppearance appearance;
        appearance.autohide = true;
        draft().setAppearance(appearance);
        draft().save();
        leaveAMessage();
        const QList<DockItem> items = {
            app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes"))};

        // The name is std::nullopt, so this dock also gets the default naming.
        const DockProfile created = draft().createDock(std::nullopt, items).value();
        QCOMPARE(created.items, items);
        QCOMPARE(created.otherItems, m_docks.work.otherItems); // the draft's, as none were given
        QCOMPARE(created.appearance, std::nullopt);
        QVERIFY(store().lastError()); // creating a dock leaves an earlier message alone
    }

    // createDockFromLiveDock is called on the store, not on the draft. An empty name gives "New
    // Dock". The new dock becomes the active one, records the live signature as applied, and is
    // selected as current.
    void aDockFromTheLiveDockIsRecordedAsActive() {
        startStandard();
        DockAppearance appearance;
        appearance.autohide = true;
        draft().setAppearance(appearance);
        draft().save();
        leaveAMessage();
        const QList<DockItem> liveApps = {
            app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
            DockItem::spacer(QUuid::createUuid())};
        const QList<DockOtherItem> liveOthers = {folder(QStringLiteral("/Users/me/Desktop"))};
        m_rig->showOnDock(liveApps, liveOthers);

        const DockProfile created = store().createDockFromLiveDock(QString()).value();
        const QString signature = DockLayout::signature(liveApps, liveOthers);
        QCOMPARE(created.name, QStringLiteral("New Dock"));
        QCOMPARE(created.layoutSignature(), signature);
        QCOMPARE(created.appearance, std::nullopt);
        QCOMPARE(store().library().activeProfileID, created.id);
        QCOMPARE(store().library().lastAppliedSignature, signature);
        QCOMPARE(store().liveSignature(), signature);
        QCOMPARE(draft().selectedProfileID(), created.id);
        QVERIFY(draft().isSelectedCurrent());
        QCOMPARE(store().lastError(), std::nullopt);
        // It is saved straight away, and the Dock is not written because it already shows these
        // tiles.
        QCOMPARE(m_rig->libraryOnDisk(), store().library());
        QVERIFY(!m_rig->dockWasWritten());
    }

    // Work is the active dock, is named for focus restore and has a display rule. The Dock shows
    // Work's tiles. Deleting Work must clear every reference to it, keep Letters' rule, move the
    // selection to Letters and drop the unsaved rename. The earlier message stays, and the Dock is
    // not written.
    void deletingTheActiveDockForgetsEverythingPointingToIt() {
        DockLibrary library = m_docks.library();
        library.focusRestoreProfileID = m_docks.work.id;
        const DisplayRule workRule{QUuid::createUuid(), QStringLiteral("a"), QStringLiteral("Desk"),
                                   m_docks.work.id};
        const DisplayRule lettersRule{QUuid::createUuid(), QStringLiteral("b"),
                                      QStringLiteral("Laptop"), m_docks.letters.id};
        library.displayRules = QList<DisplayRule>{workRule, lettersRule};
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        m_rig->start(library);
        draft().rename(QStringLiteral("Office")); // dropped with the dock
        leaveAMessage();

        draft().deleteSelectedDock();
        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk, store().library());
        QCOMPARE(onDisk.profiles, QList<DockProfile>{m_docks.letters});
        QCOMPARE(onDisk.activeProfileID, std::nullopt);
        QCOMPARE(onDisk.lastAppliedSignature, std::nullopt);
        QCOMPARE(onDisk.focusRestoreProfileID, std::nullopt);
        QCOMPARE(onDisk.displayRules, QList<DisplayRule>{lettersRule});
        QCOMPARE(draft().selectedProfileID(), m_docks.letters.id);
        QCOMPARE(draft().name(), QStringLiteral("Letters"));
        QVERIFY(!draft().isDirty());
        QVERIFY(store().lastError()); // an earlier message stays
        QVERIFY(!m_rig->dockWasWritten());
    }

    // Deleting a dock that is not active leaves the active id and the last applied signature
    // alone. The selection moves to the dock that remains, and the change is saved.
    void deletingAnotherDockKeepsTheActiveOne() {
        startStandard();
        draft().select(m_docks.letters.id);
        draft().deleteSelectedDock();
        QCOMPARE(store().library().profiles, QList<DockProfile>{m_docks.work});
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(store().library().lastAppliedSignature, m_docks.work.layoutSignature());
        QCOMPARE(draft().selectedProfileID(), m_docks.work.id);
        QCOMPARE(m_rig->libraryOnDisk(), store().library());
    }

    // Marking the file before the refused delete shows that the refusal saves nothing.
    void theLastDockIsNotDeleted() {
        m_rig->start(DockLibrary({m_docks.work}, m_docks.work.id, std::nullopt, std::nullopt));
        m_rig->markLibraryFile();
        draft().deleteSelectedDock();
        QCOMPARE(store().lastError(), QStringLiteral("Keep at least one dock."));
        QCOMPARE(store().library().profiles, QList<DockProfile>{m_docks.work});
        QVERIFY(!m_rig->savedSinceMarked());
    }

    // A rule matches another rule by its second field, the display-set string. deskAgain shares
    // "set-a" with deskRule but has a new id, name and profile. The upsert is expected to keep the
    // original id and position and take the rest from deskAgain. An absent list and an empty list
    // are different rows.
    void displayRules_data() {
        QTest::addColumn<Rules>("before");
        QTest::addColumn<LibraryEdit>("edit");
        QTest::addColumn<Rules>("after");
        const QUuid desk = QUuid::createUuid();
        const QUuid laptop = QUuid::createUuid();
        const QUuid profile = QUuid::createUuid();
        const DisplayRule deskRule{desk, QStringLiteral("set-a"), QStringLiteral("Desk"), profile};
        const DisplayRule laptopRule{laptop, QStringLiteral("set-b"), QStringLiteral("Laptop"),
                                     profile};
        const DisplayRule deskAgain{QUuid::createUuid(), QStringLiteral("set-a"),
                                    QStringLiteral("Desk 2"), QUuid::createUuid()};
        using Edit = LibraryEdit;

        // Upserting into a library with no list creates a list holding the one rule.
        QTest::newRow("the first rule")
            << Rules() << Edit([=](DockLibraryStore &store) { store.upsertDisplayRule(deskRule); })
            << Rules(QList<DisplayRule>{deskRule});
        QTest::newRow("a rule for another set of displays")
            << Rules(QList<DisplayRule>{deskRule})
            << Edit([=](DockLibraryStore &store) { store.upsertDisplayRule(laptopRule); })
            << Rules(QList<DisplayRule>{deskRule, laptopRule});
        DisplayRule replaced = deskAgain;
        replaced.id = desk;
        QTest::newRow("a rule for the same set of displays")
            << Rules(QList<DisplayRule>{deskRule, laptopRule})
            << Edit([=](DockLibraryStore &store) { store.upsertDisplayRule(deskAgain); })
            << Rules(QList<DisplayRule>{replaced, laptopRule});
        QTest::newRow("remove a rule")
            << Rules(QList<DisplayRule>{deskRule, laptopRule})
            << Edit([=](DockLibraryStore &store) { store.removeDisplayRule(desk); })
            << Rules(QList<DisplayRule>{laptopRule});
        // Removing the only rule leaves an empty list, not an absent one.
        QTest::newRow("remove the last rule")
            << Rules(QList<DisplayRule>{deskRule})
            << Edit([=](DockLibraryStore &store) { store.removeDisplayRule(desk); })
            << Rules(QList<DisplayRule>{});
        QTest::newRow("remove an unknown rule")
            << Rules(QList<DisplayRule>{deskRule})
            << Edit([=](DockLibraryStore &store) { store.removeDisplayRule(laptop); })
            << Rules(QList<DisplayRule>{deskRule});
        // Removing from an absent list leaves it absent.
        QTest::newRow("remove from a library without rules")
            << Rules() << Edit([=](DockLibraryStore &store) { store.removeDisplayRule(desk); })
            << Rules();
    }

    // Each edit must save, even one that changes nothing. The "displayRules" key must appear in
    // the file exactly when a list is present, even if it is empty.
    void displayRules() {
        QFETCH(Rules, before);
        QFETCH(LibraryEdit, edit);
        QFETCH(Rules, after);
        DockLibrary library = m_docks.library();
        library.displayRules = before;
        m_rig->start(library);
        m_rig->markLibraryFile();

        edit(store());
        QCOMPARE(store().library().displayRules, after);
        QVERIFY(m_rig->savedSinceMarked()); // every change of the list is saved, even none
        QCOMPARE(m_rig->libraryOnDisk(), store().library());
        QCOMPARE(readFile(m_rig->libraryPath()).contains("displayRules"), after.has_value());
    }

    // setAlwaysKeepOpen saves without a call to save(). An empty list is still written, so the key
    // stays in the file.
    void theKeepOpenListIsSavedAtOnce() {
        startStandard();
        const QList<KeepOpenApp> apps = {
            {QStringLiteral("com.apple.Music"), QStringLiteral("Music")}};
        store().setAlwaysKeepOpen(apps);
        QCOMPARE(m_rig->libraryOnDisk().alwaysKeepOpen, apps);
        store().setAlwaysKeepOpen({});
        QCOMPARE(m_rig->libraryOnDisk().alwaysKeepOpen, QList<KeepOpenApp>{}); // present, empty
        QVERIFY(readFile(m_rig->libraryPath()).contains("alwaysKeepOpen"));
    }
};

MOORVANE_TEST_GUILESS_MAIN(StoreEditingTest)
#include "tst_store_editing.moc"
