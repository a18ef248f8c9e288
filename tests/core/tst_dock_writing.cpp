/*
 * Tests how DockApplicator turns dock records into the Dock's preference list and reads them back,
 * and how it restarts the Dock. Each test builds its own Rig, an applicator wired to a preference
 * domain, bundle inspector, workspace and process runner that the test can preload and inspect
 * afterwards. The tile tests compare one tile from makeTile or makeOtherTile against a dictionary
 * built here. The apply tests check what reached the domain: the operations in order, the flushed
 * values and the killall calls. The random "GUID" is checked for being a positive integer and then
 * removed, so the rest of a tile can be compared exactly.
 */
#include "core/dock/DockApplicator.h"
#include "core/dock/DockApplicatorError.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"
#include "support/ModelPrinting.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <utility>

using namespace moorvane;
using fakes::FakeBundleInspector;
using fakes::FakeDockPreferenceDomain;
using fakes::FakeProcessRunner;
using fakes::FakeWorkspace;

namespace moorvane {

// Failed comparisons show the property lists and records themselves.
inline char *toString(const PlistValue &value) {
    // A null value has no XML to print, so it shows as "<null>". The text is copied with qstrdup
    // because QTest frees the returned buffer with delete[].
    return value.isNull() ? qstrdup("<null>") : qstrdup(value.toXml().constData());
}

// Quotes present text and prints "-" for absent text, so an empty field ("") and a missing one (-)
// look different in a failed comparison.
inline QString shown(const std::optional<QString> &text) {
    return text ? QLatin1Char('"') + *text + QLatin1Char('"') : QStringLiteral("-");
}

// Prints the kind as a number and the three optional fields, leaving out the id, which these tests
// never compare.
inline char *toString(const DockItem &item) {
    return QTest::toString(
        QStringLiteral("{%1 %2 %3 %4}")
            .arg(int(item.kind))
            .arg(shown(item.bundleIdentifier), shown(item.bookmarkPath), shown(item.displayName)));
}

// Prints the kind, path, URL and label, then the folder options as raw numbers, so two records
// that differ only in an option can be told apart.
inline char *toString(const DockOtherItem &item) {
    // An absent option prints as "-"; a present one prints as its rawValue number.
    const auto code = [](auto option) {
        return option ? QString::number(rawValue(*option)) : QStringLiteral("-");
    };
    return QTest::toString(QStringLiteral("{%1 %2 %3 %4 %5,%6,%7}")
                               .arg(int(item.kind))
                               .arg(shown(item.path), shown(item.url), shown(item.label),
                                    code(item.display), code(item.sort), code(item.view)));
}

} // namespace moorvane

namespace {

// The member removed from each written tile before it is compared, because its value is random.
const QString guidKey = QStringLiteral("GUID");
// Every restart failure description begins with this sentence, and the detail follows it.
const QString restartPrefix =
    QStringLiteral("The Dock list was written, but Moorvane could not restart Dock. ");

using Members = std::initializer_list<std::pair<const char *, PlistValue>>;

// Members are set in the order given, so the expected dictionaries list their keys the way they
// are written here.
PlistValue dictionary(Members members) {
    PlistValue result = PlistValue::dictionary();
    for (const auto &[key, value] : members) {
        result.setMember(QString::fromUtf8(key), value);
    }
    return result;
}

// What apply or restartDock gave, as one comparable line.
QString outcome(const std::optional<DockApplicatorError> &error) {
    // No error means the apply or the restart succeeded.
    if (!error) {
        return QStringLiteral("success");
    }
    return QStringLiteral("kind %1: %2").arg(int(error->kind())).arg(error->description());
}

// The same text outcome() returns for no error.
const QString success = QStringLiteral("success");

// Short wrappers, so that the expected property lists read close to the Dock's own keys.
PlistValue text(const QString &value) {
    return PlistValue::string(value);
}

PlistValue number(qint64 value) {
    return PlistValue::integer(value);
}

// The file-data dictionary every absolute address in these tests carries: the URL string together
// with the URL type number 15. The relative rows below use 0 instead.
PlistValue location(const QString &url) {
    return dictionary({{"_CFURLString", text(url)}, {"_CFURLStringType", number(15)}});
}

// A tile as the tests expect it; the "GUID" is random and checked on its own.
PlistValue tile(const QString &tileType, const PlistValue &tileData) {
    // A tile without "GUID". withoutGUID removes that member from a written tile so it can be
    // compared against this.
    return dictionary({{"tile-type", text(tileType)}, {"tile-data", tileData}});
}

// Works on a copy, so the written tile stays available for other checks.
PlistValue withoutGUID(const PlistValue &written) {
    PlistValue copy = written;
    copy.removeMember(guidKey);
    return copy;
}

// The tile's "GUID" when it is stored as an integer in 1...2^63 - 1, else 0.
qint64 guidOf(const PlistNode &written) {
    const PlistNode guid = written.member(guidKey);
    if (guid.type() != PlistNode::Type::integer) {
        return 0;
    }
    return std::max<qint64>(guid.toInteger().value_or(0), 0);
}

// Collects the elements of the array under key into a QList, so that sizes and elements can be
// compared directly.
QList<PlistNode> tilesIn(const PlistValue &values, const QString &key) {
    const PlistNode array = values.node().member(key);
    QList<PlistNode> result;
    for (qsizetype index = 0; index < array.size(); ++index) {
        result.append(array.at(index));
    }
    return result;
}

// Takes the list by value and clears every id. Records written and records read back are then
// compared only by the fields the Dock stores.
template <typename Item> QList<Item> withoutIds(QList<Item> items) {
    for (Item &item : items) {
        item.id = QUuid();
    }
    return items;
}

// Path of the nth sample Dock preference file under MOORVANE_REAL_DOCKS.
QString fixture(int number) {
    return QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-%1.plist").arg(number);
}

// One applicator over fakes, as the store holds it.
struct Rig {
    FakeDockPreferenceDomain domain;
    FakeBundleInspector bundles;
    FakeWorkspace workspace;
    FakeProcessRunner processes;
    // Declared after the four members it refers to, so those exist before the applicator is
    // constructed with references to them.
    DockApplicator applicator{domain, bundles, workspace, processes};
};

// A null pointer gives an absent field, while "" gives a present empty one. The tile rows depend
// on that difference, for example "neither identifier nor path" against "empty path".
DockItem app(const char *identifier, const char *path, const char *name) {
    const auto optionalText = [](const char *value) {
        return value == nullptr ? std::optional<QString>() : QString::fromUtf8(value);
    };
    return DockItem::application(QUuid::createUuid(), optionalText(identifier), optionalText(path),
                                 optionalText(name));
}

// A dock of every kind of record, each field one the Dock stores, so reading it back gives
// the same records.
QList<DockItem> everyKindOfApplication() {
    // Four records: two with identifier and path, a spacer, and one with no identifier whose path
    // holds a space, "#", "?", "%" and accented letters. Together they check that percent-encoding
    // survives a round trip through the Dock's URLs.
    return {
        app("com.apple.Safari", "/Applications/Safari.app", "Safari"),
        DockItem::spacer(QUuid::createUuid()),
        app("com.microsoft.VSCode", "/Applications/Visual Studio Code.app", "Visual Studio Code"),
        app(nullptr, "/Applications/Téléphone #2 ?100%.app", "Téléphone")};
}

// Four records: two folders with different display, sort and view options, a file whose name has a
// space and accents, and a link whose address holds a space and a query.
QList<DockOtherItem> everyKindOfOther() {
    return {DockOtherItem::folder(QUuid::createUuid(), QStringLiteral("/Users/me/Downloads"),
                                  QStringLiteral("Downloads"), FolderDisplay::stack,
                                  FolderSort::dateAdded, FolderView::fan),
            DockOtherItem::folder(QUuid::createUuid(), QStringLiteral("/Users/me/Mes Documents"),
                                  QStringLiteral("Documents"), FolderDisplay::folder,
                                  FolderSort::kind, FolderView::list),
            DockOtherItem::file(QUuid::createUuid(), QStringLiteral("/Users/me/Notes été.txt"),
                                QStringLiteral("Notes")),
            DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.com/a b?q=1"),
                                QStringLiteral("Example"))};
}

} // namespace

// Lets QTest data columns and QFETCH hold these types, including the optional ones.
Q_DECLARE_METATYPE(moorvane::PlistValue)
Q_DECLARE_METATYPE(moorvane::DockItem)
Q_DECLARE_METATYPE(moorvane::DockOtherItem)
Q_DECLARE_METATYPE(moorvane::DockAppearance)
Q_DECLARE_METATYPE(moorvane::DockApplicatorError)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<moorvane::DockAppearance>)

class TestDockWriting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorDescriptions_data();
    void errorDescriptions();
    void applicationTile_data();
    void applicationTile();
    void otherTile_data();
    void otherTile();
    void resolveApplicationPath_data();
    void resolveApplicationPath();
    void appearanceValues_data();
    void appearanceValues();
    void writtenDockReadsBack();
    void realDocksReadBack_data();
    void realDocksReadBack();
    void addressesElsewhereRoundTrip_data();
    void addressesElsewhereRoundTrip();
    void writesInOrderThenFlushesThenRestarts();
    void othersAbsentLeaveTheDocumentsSide();
    void emptyListsClearBothSides();
    void appearanceLeftAlone_data();
    void appearanceLeftAlone();
    void oversizedTilesAreClamped();
    void unrelatedKeysAreKept();
    void everyTileGetsItsOwnGUID();
    void applyStartsFromTheFileAsItIsNow();
    void failedFlushDoesNotRestart();
    void unwritableFileFailsTheApply();
    void restart_data();
    void restart();
    void restartFailureIsTheApplyResult();
    void realKillallWithoutADock();
};

// Each factory fixes the kind and the user-facing sentence. Only the restart error carries a
// caller's detail, appended to restartPrefix. The application error quotes the name in curly
// quotes.
void TestDockWriting::errorDescriptions_data() {
    QTest::addColumn<DockApplicatorError>("error");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("description");
    using Kind = DockApplicatorError::Kind;

    QTest::newRow("restart") << DockApplicatorError::dockRestartFailed(QStringLiteral("Oops."))
                             << int(Kind::dockRestartFailed)
                             << restartPrefix + QStringLiteral("Oops.");
    QTest::newRow("application") << DockApplicatorError::cannotResolveApplication(
                                        QStringLiteral("Café"))
                                 << int(Kind::cannotResolveApplication)
                                 << QStringLiteral("Moorvane could not find \u201CCafé\u201D on "
                                                   "this Mac.");
    QTest::newRow("read") << DockApplicatorError::preferenceReadFailed()
                          << int(Kind::preferenceReadFailed)
                          << QStringLiteral("Moorvane could not read the Dock preference list.");
    QTest::newRow("write") << DockApplicatorError::preferenceWriteFailed()
                           << int(Kind::preferenceWriteFailed)
                           << QStringLiteral("Moorvane could not write the Dock preference list.");
}

void TestDockWriting::errorDescriptions() {
    QFETCH(DockApplicatorError, error);
    QFETCH(int, kind);
    QFETCH(QString, description);
    // Kinds are compared as ints, so a mismatch prints as a number.
    QCOMPARE(int(error.kind()), kind);
    QCOMPARE(error.description(), description);
}

// A present installedPath makes the workspace report that path for the item's identifier. A null
// expected value means makeTile gives no tile.
void TestDockWriting::applicationTile_data() {
    QTest::addColumn<DockItem>("item");
    QTest::addColumn<std::optional<QString>>("installedPath"); // for the item's identifier
    QTest::addColumn<PlistValue>("expected");                  // null: no tile
    // The base tile data holds the location and the file type, and the label and identifier are
    // added after them only where a row expects them.
    const auto appTile = [](const char *url, Members more) {
        PlistValue data = dictionary(
            {{"file-data", location(QString::fromUtf8(url))}, {"file-type", number(41)}});
        for (const auto &[key, value] : more) {
            data.setMember(QString::fromUtf8(key), value);
        }
        return tile(QStringLiteral("file-tile"), data);
    };
    // The tile several rows share: the path ends with a slash in the URL, then the label and the
    // identifier follow.
    const PlistValue safari =
        appTile("file:///Applications/Safari.app/",
                {{"file-label", text(QStringLiteral("Safari"))},
                 {"bundle-identifier", text(QStringLiteral("com.apple.Safari"))}});
    const std::optional<QString> none;

    QTest::newRow("spacer") << DockItem::spacer(QUuid::createUuid()) << none
                            << tile(QStringLiteral("spacer-tile"), PlistValue::dictionary());
    // The workspace knows no path, so the stored path is used, and the URL gains a trailing slash.
    QTest::newRow("stored path when the workspace does not know it")
        << app("com.apple.Safari", "/Applications/Safari.app", "Safari") << none << safari;
    // A stored trailing slash is not doubled in the URL.
    QTest::newRow("stored path with its trailing slash")
        << app("com.apple.Safari", "/Applications/Safari.app/", "Safari") << none << safari;
    // The path the workspace reports replaces the stored one, even though the stored path is
    // present.
    QTest::newRow("installed application wins over the stored path")
        << app("com.apple.Safari", "/Old/Safari.app", "Safari")
        << std::optional<QString>(QStringLiteral("/Applications/Safari.app")) << safari;
    // No stored path, but the workspace supplies one.
    QTest::newRow("installed application without a stored path")
        << app("com.apple.Safari", nullptr, "Safari")
        << std::optional<QString>(QStringLiteral("/Applications/Safari.app")) << safari;
    // Neither a stored path nor one from the workspace, so there is nothing to point to and
    // makeTile gives no tile.
    QTest::newRow("identifier the workspace does not know, no path")
        << app("com.apple.Safari", nullptr, "Safari") << none << PlistValue();
    QTest::newRow("neither identifier nor path")
        << app(nullptr, nullptr, "Safari") << none << PlistValue();
    // An empty stored path counts as no path.
    QTest::newRow("empty path") << app(nullptr, "", "Safari") << none << PlistValue();
    // The workspace knows the identifier but reports an empty path, and there is no stored path,
    // so no tile is made.
    QTest::newRow("empty path from the workspace")
        << app("com.apple.Safari", nullptr, "Safari") << std::optional<QString>(QString())
        << PlistValue();
    // An empty name writes no "file-label" at all, not an empty one.
    QTest::newRow("empty name gives no label")
        << app("com.apple.Safari", "/Applications/Safari.app", "") << none
        << appTile("file:///Applications/Safari.app/",
                   {{"bundle-identifier", text(QStringLiteral("com.apple.Safari"))}});
    // With no name and no identifier, the tile data holds only the location and the file type.
    QTest::newRow("no name, no identifier")
        << app(nullptr, "/Applications/Safari.app", nullptr) << none
        << appTile("file:///Applications/Safari.app/", {});
    // An empty identifier is left out, just as an empty name is.
    QTest::newRow("empty identifier is not written")
        << app("", "/Applications/Safari.app", "Safari") << none
        << appTile("file:///Applications/Safari.app/",
                   {{"file-label", text(QStringLiteral("Safari"))}});
    // Each space becomes %20.
    QTest::newRow("spaces percent-encoded")
        << app(nullptr, "/Applications/Visual Studio Code.app", "Code") << none
        << appTile("file:///Applications/Visual%20Studio%20Code.app/",
                   {{"file-label", text(QStringLiteral("Code"))}});
    // Each "é" becomes its UTF-8 bytes %C3%A9, while the label keeps the accents.
    QTest::newRow("non-ASCII percent-encoded, label as it is")
        << app(nullptr, "/Applications/Téléphone.app", "Téléphone") << none
        << appTile("file:///Applications/T%C3%A9l%C3%A9phone.app/",
                   {{"file-label", text(QStringLiteral("Téléphone"))}});
    // "#" becomes %23, the space %20, "?" %3F and "%" itself %25, so none of them is read as a URL
    // delimiter or an escape.
    QTest::newRow("URL delimiters in the path percent-encoded")
        << app(nullptr, "/Applications/C# ?100%.app", "") << none
        << appTile("file:///Applications/C%23%20%3F100%25.app/", {});
    QTest::newRow("root") << app(nullptr, "/", "") << none << appTile("file:///", {});
    // opensWhenUsed and openTarget are set, yet the expected tile is the shared one, so neither
    // field may reach the Dock.
    DockItem opening = app("com.apple.Safari", "/Applications/Safari.app", "Safari");
    opening.opensWhenUsed = true;
    opening.openTarget = QStringLiteral("https://example.com/");
    QTest::newRow("Moorvane's own fields are not written") << opening << none << safari;
}

void TestDockWriting::applicationTile() {
    QFETCH(DockItem, item);
    QFETCH(std::optional<QString>, installedPath);
    QFETCH(PlistValue, expected);
    Rig rig;
    // A workspace entry needs both a path from the row and an identifier on the item. The "empty
    // path from the workspace" row installs an empty path.
    if (installedPath && item.bundleIdentifier) {
        rig.workspace.install(*item.bundleIdentifier, *installedPath);
    }

    const std::optional<PlistValue> written = rig.applicator.makeTile(item);
    // Whether a tile was made must match whether one is expected, before its contents are
    // compared.
    QCOMPARE(written.has_value(), !expected.isNull());
    if (!written) {
        return;
    }
    // The GUID is only required to be a positive integer, and it is removed before the rest of the
    // tile is compared.
    QVERIFY(guidOf(written->node()) > 0);
    QCOMPARE(withoutGUID(*written), expected);
}

void TestDockWriting::otherTile_data() {
    QTest::addColumn<DockOtherItem>("item");
    QTest::addColumn<PlistValue>("expected"); // null: no tile
    // The three numbers land in "displayas", "arrangement" and "showas". The rows below pin down
    // the mapping: stack, name and grid give 0, 1 and 2; folder, kind and list give 1, 5 and 3;
    // dateCreated gives arrangement 4 and fan gives showas 1.
    const auto folderTile = [](const char *url, const char *label, qint64 display, qint64 sort,
                               qint64 view) {
        return tile(QStringLiteral("directory-tile"),
                    dictionary({{"file-data", location(QString::fromUtf8(url))},
                                {"file-label", text(QString::fromUtf8(label))},
                                {"file-type", number(2)},
                                {"directory", number(1)},
                                {"displayas", number(display)},
                                {"arrangement", number(sort)},
                                {"showas", number(view)}}));
    };
    const auto fileTile = [](const char *url, const char *label) {
        return tile(QStringLiteral("file-tile"),
                    dictionary({{"file-data", location(QString::fromUtf8(url))},
                                {"file-label", text(QString::fromUtf8(label))},
                                {"file-type", number(41)}}));
    };
    // A link tile keeps its label and URL directly in the tile data, with no file type.
    const auto linkTile = [](const QString &url, const QString &label) {
        return tile(QStringLiteral("url-tile"),
                    dictionary({{"label", text(label)}, {"url", location(url)}}));
    };
    const auto folder = [](const char *path, const std::optional<QString> &label,
                           std::optional<FolderDisplay> display, std::optional<FolderSort> sort,
                           std::optional<FolderView> view) {
        return DockOtherItem::folder(QUuid::createUuid(), QString::fromUtf8(path), label, display,
                                     sort, view);
    };
    const auto file = [](const char *path, const std::optional<QString> &label) {
        return DockOtherItem::file(QUuid::createUuid(), QString::fromUtf8(path), label);
    };
    const auto link = [](const QString &url, const std::optional<QString> &label) {
        return DockOtherItem::link(QUuid::createUuid(), url, label);
    };
    const std::optional<QString> noLabel;

    QTest::newRow("folder with options")
        << folder("/Users/me/Downloads", QStringLiteral("Loads"), FolderDisplay::stack,
                  FolderSort::name, FolderView::grid)
        << folderTile("file:///Users/me/Downloads/", "Loads", 0, 1, 2);
    QTest::newRow("folder with the last option values")
        << folder("/Users/me/Downloads", QStringLiteral("Loads"), FolderDisplay::folder,
                  FolderSort::kind, FolderView::list)
        << folderTile("file:///Users/me/Downloads/", "Loads", 1, 5, 3);
    // With no options the defaults are written, 1, 3 and 0, and with no label the folder is titled
    // by its last path component.
    QTest::newRow("folder without options gets the Dock's defaults")
        << folder("/Users/me/Downloads", noLabel, {}, {}, {})
        << folderTile("file:///Users/me/Downloads/", "Downloads", 1, 3, 0);
    // An empty label counts as no label. The path's trailing slash is neither doubled in the URL
    // nor kept in the title.
    QTest::newRow("folder with an empty label is titled by its path")
        << folder("/Users/me/Downloads/", QString(), {}, FolderSort::dateCreated, {})
        << folderTile("file:///Users/me/Downloads/", "Downloads", 1, 4, 0);
    QTest::newRow("folder with spaces and accents")
        << folder("/Users/me/Mes Téléchargements", noLabel, {}, {}, FolderView::fan)
        << folderTile("file:///Users/me/Mes%20T%C3%A9l%C3%A9chargements/", "Mes Téléchargements", 1,
                      3, 1);
    // The root has no last component, so it is titled "/".
    QTest::newRow("root folder") << folder("/", noLabel, {}, {}, {})
                                 << folderTile("file:///", "/", 1, 3, 0);
    QTest::newRow("folder with an empty path")
        << folder("", QStringLiteral("X"), {}, {}, {}) << PlistValue();
    QTest::newRow("file") << file("/Users/me/Notes.txt", QStringLiteral("My notes"))
                          << fileTile("file:///Users/me/Notes.txt", "My notes");
    // A file is titled by its whole name, extension included. Unlike a folder, its URL gets no
    // trailing slash.
    QTest::newRow("file without a label is titled by its name")
        << file("/Users/me/Notes été.txt", noLabel)
        << fileTile("file:///Users/me/Notes%20%C3%A9t%C3%A9.txt", "Notes été.txt");
    // A file given folder options: the expected tile has none of the three option keys.
    DockOtherItem fileWithOptions = file("/Users/me/Notes.txt", QStringLiteral("Notes"));
    fileWithOptions.display = FolderDisplay::stack;
    fileWithOptions.sort = FolderSort::name;
    fileWithOptions.view = FolderView::grid;
    QTest::newRow("file carries no folder options")
        << fileWithOptions << fileTile("file:///Users/me/Notes.txt", "Notes");
    QTest::newRow("file with an empty path") << file("", QStringLiteral("X")) << PlistValue();
    // The path is reset, leaving it absent rather than empty. This case gives no tile either.
    DockOtherItem fileWithoutPath = file("/x", QStringLiteral("X"));
    fileWithoutPath.path.reset();
    QTest::newRow("file without a path") << fileWithoutPath << PlistValue();

    // The link's address is written exactly as stored, with the space and the "é" left unencoded,
    // unlike file paths.
    QTest::newRow("link as stored, not re-encoded")
        << link(QStringLiteral("https://example.com/a b?q=é"), QStringLiteral("Example"))
        << linkTile(QStringLiteral("https://example.com/a b?q=é"), QStringLiteral("Example"));
    QTest::newRow("link without a label is titled by its host")
        << link(QStringLiteral("https://www.example.com/path"), noLabel)
        << linkTile(QStringLiteral("https://www.example.com/path"),
                    QStringLiteral("www.example.com"));
    // An empty label counts as none. An address without a host, such as mailto:, is titled by the
    // whole address.
    QTest::newRow("link without a host is titled by its address")
        << link(QStringLiteral("mailto:me@example.com"), QString())
        << linkTile(QStringLiteral("mailto:me@example.com"),
                    QStringLiteral("mailto:me@example.com"));
    QTest::newRow("link with an empty address")
        << link(QString(), QStringLiteral("E")) << PlistValue();
    // The URL is reset to absent, which gives no tile, like an empty URL does.
    DockOtherItem linkWithoutURL = link(QStringLiteral("https://a.b/"), QStringLiteral("E"));
    linkWithoutURL.url.reset();
    QTest::newRow("link without an address") << linkWithoutURL << PlistValue();
}

void TestDockWriting::otherTile() {
    QFETCH(DockOtherItem, item);
    QFETCH(PlistValue, expected);
    Rig rig;

    const std::optional<PlistValue> written = rig.applicator.makeOtherTile(item);
    QCOMPARE(written.has_value(), !expected.isNull());
    if (!written) {
        return;
    }
    QVERIFY(guidOf(written->node()) > 0);
    QCOMPARE(withoutGUID(*written), expected);
}

// The workspace in the test knows only the one installed identifier, so any other identifier is
// unknown to it.
void TestDockWriting::resolveApplicationPath_data() {
    QTest::addColumn<std::optional<QString>>("identifier");
    QTest::addColumn<std::optional<QString>>("fallback");
    QTest::addColumn<std::optional<QString>>("expected");
    const std::optional<QString> none;
    const std::optional<QString> installed = QStringLiteral("/Applications/Safari.app");
    const std::optional<QString> known = QStringLiteral("com.apple.Safari");
    // The stored path has a trailing slash and does not exist, which shows that the fallback is
    // returned as given, neither normalised nor checked.
    const std::optional<QString> stored = QStringLiteral("/Gone/Safari.app/");

    QTest::newRow("installed wins") << known << stored << installed;
    QTest::newRow("installed without a fallback") << known << none << installed;
    QTest::newRow("unknown identifier: fallback unchanged")
        << std::optional<QString>(QStringLiteral("org.example.gone")) << stored << stored;
    QTest::newRow("no identifier: fallback unchanged") << none << stored << stored;
    QTest::newRow("unknown identifier, no fallback")
        << std::optional<QString>(QStringLiteral("org.example.gone")) << none << none;
    QTest::newRow("nothing") << none << none << none;
}

void TestDockWriting::resolveApplicationPath() {
    QFETCH(std::optional<QString>, identifier);
    QFETCH(std::optional<QString>, fallback);
    QFETCH(std::optional<QString>, expected);
    Rig rig;
    rig.workspace.install(QStringLiteral("com.apple.Safari"),
                          QStringLiteral("/Applications/Safari.app"));

    // The member form and the static form, which takes the workspace explicitly, must give the
    // same answer.
    QCOMPARE(rig.applicator.resolveApplicationPath(identifier, fallback), expected);
    QCOMPARE(DockApplicator::resolveApplicationPath(rig.workspace, identifier, fallback), expected);
}

void TestDockWriting::appearanceValues_data() {
    QTest::addColumn<DockAppearance>("appearance");
    QTest::addColumn<PlistValue>("expected"); // the values in the order written
    using Position = DockAppearance::Position;
    // The values in the order appearanceValues returns them: tile size, magnification, large size,
    // orientation, autohide, show recents. Sizes are reals and switches are booleans.
    const auto values = [](double tile, bool magnify, double large, const char *orientation,
                           bool autohide, bool recents) {
        return PlistValue::array({PlistValue::real(tile), PlistValue::boolean(magnify),
                                  PlistValue::real(large), text(QString::fromUtf8(orientation)),
                                  PlistValue::boolean(autohide), PlistValue::boolean(recents)});
    };

    // A default DockAppearance writes 48, off, 64, bottom, off and recents on.
    QTest::newRow("defaults") << DockAppearance{} << values(48, false, 64, "bottom", false, true);
    QTest::newRow("left, every switch flipped")
        << DockAppearance{true, 36.5, true, 100, Position::left, true, false}
        << values(36.5, true, 100, "left", true, false);
    QTest::newRow("right") << DockAppearance{true, 48, false, 64, Position::right, false, true}
                           << values(48, false, 64, "right", false, true);
    // Both sizes are clamped to at most 128: 300 becomes 128 and 129 becomes 128.
    QTest::newRow("sizes clamped high")
        << DockAppearance{true, 300, false, 129, Position::bottom, false, true}
        << values(128, false, 128, "bottom", false, true);
    // Both sizes are clamped to at least 16: 0 becomes 16 and -5 becomes 16.
    QTest::newRow("sizes clamped low")
        << DockAppearance{true, 0, false, -5, Position::bottom, false, true}
        << values(16, false, 16, "bottom", false, true);
}

void TestDockWriting::appearanceValues() {
    QFETCH(DockAppearance, appearance);
    QFETCH(PlistValue, expected);
    const QStringList keys{QStringLiteral("tilesize"),  QStringLiteral("magnification"),
                           QStringLiteral("largesize"), QStringLiteral("orientation"),
                           QStringLiteral("autohide"),  QStringLiteral("show-recents")};

    const QList<QPair<QString, PlistValue>> pairs = DockApplicator::appearanceValues(appearance);
    // The key list is compared in order as well as in length, because apply writes the keys in
    // this sequence.
    QCOMPARE(pairs.size(), keys.size());
    for (qsizetype index = 0; index < pairs.size(); ++index) {
        QCOMPARE(pairs.at(index).first, keys.at(index));
        // Same type as well as the same value: a size is a real, a switch a boolean.
        QCOMPARE(pairs.at(index).second, expected.node().at(index).copy());
    }
}

// Applies a layout and reads it back from the same domain. The sizes 40 and 90 are within range,
// so the appearance should come back unchanged.
void TestDockWriting::writtenDockReadsBack() {
    Rig rig;
    const QList<DockItem> items = everyKindOfApplication();
    const QList<DockOtherItem> others = everyKindOfOther();
    const DockAppearance appearance{true, 40,   true, 90, DockAppearance::Position::right,
                                    true, false};

    QCOMPARE(outcome(rig.applicator.apply(items, others, appearance)), success);

    QCOMPARE(withoutIds(rig.applicator.readPinnedItems()), withoutIds(items));
    QCOMPARE(withoutIds(rig.applicator.readOtherItems()), withoutIds(others));
    QCOMPARE(rig.applicator.readAppearance(), appearance);
}

void TestDockWriting::realDocksReadBack_data() {
    QTest::addColumn<int>("dock");
    for (int dock = 1; dock <= 5; ++dock) {
        QTest::addRow("mac-dock-%d", dock) << dock;
    }
}

// Reads a sample Dock file into records and writes them into a second, empty rig. Reading that rig
// back must give the same records and appearance.
void TestDockWriting::realDocksReadBack() {
    QFETCH(int, dock);
    Rig source;
    QVERIFY(source.domain.loadFile(fixture(dock)));
    const QList<DockItem> items = source.applicator.readPinnedItems();
    const QList<DockOtherItem> others = source.applicator.readOtherItems();
    const DockAppearance appearance = source.applicator.readAppearance();
    // A sample file that read as empty would make every comparison below pass trivially.
    QVERIFY(!items.isEmpty());

    Rig target;
    QCOMPARE(outcome(target.applicator.apply(items, others, appearance)), success);
    QCOMPARE(withoutIds(target.applicator.readPinnedItems()), withoutIds(items));
    QCOMPARE(withoutIds(target.applicator.readOtherItems()), withoutIds(others));
    QCOMPARE(target.applicator.readAppearance(), appearance);

    // Every tile points where the Dock's own tile pointed, spelled the way the Dock spells it.
    for (const QString &key :
         {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
        const QList<PlistNode> original = tilesIn(source.domain.values(), key);
        // The tiles apply wrote are compared with the sample file's tiles, not with this code's
        // own expectations.
        const QList<PlistNode> written = tilesIn(target.domain.flushedValues(), key);
        QCOMPARE(written.size(), original.size());
        for (qsizetype index = 0; index < written.size(); ++index) {
            const auto urlOf = [](const PlistNode &node) {
                return node.member(QStringLiteral("tile-data"))
                    .member(QStringLiteral("file-data"))
                    .member(QStringLiteral("_CFURLString"))
                    .toString();
            };
            // The URL strings must match character for character, so the encoding apply chooses
            // has to be the one the Dock used.
            QCOMPARE(urlOf(written.at(index)), urlOf(original.at(index)));
        }
    }
}

// Each row places one tile, on the side given, whose address is remote, an unusual scheme or
// relative. The type column is the URL type number stored beside the address: 15 for the absolute
// rows, 0 for the relative ones.
void TestDockWriting::addressesElsewhereRoundTrip_data() {
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tileType");
    QTest::addColumn<QString>("address");
    QTest::addColumn<qint64>("type");
    const QString others = QStringLiteral("persistent-others");
    const QString apps = QStringLiteral("persistent-apps");
    const QString folder = QStringLiteral("directory-tile");
    const QString file = QStringLiteral("file-tile");

    QTest::newRow("smb share") << others << folder << QStringLiteral("smb://server/Shared/")
                               << qint64(15);
    QTest::newRow("afp share") << others << folder
                               << QStringLiteral("afp://nas.local/Team%20Files/") << qint64(15);
    QTest::newRow("file URL of another host")
        << others << folder << QStringLiteral("file://otherhost/Users/me/Projects/") << qint64(15);
    QTest::newRow("javascript address")
        << others << file << QStringLiteral("javascript:alert(document.cookie)") << qint64(15);
    QTest::newRow("relative file")
        << others << file << QStringLiteral("Documents/notes.txt") << qint64(0);
    QTest::newRow("relative folder")
        << others << folder << QStringLiteral("../Downloads") << qint64(0);
    QTest::newRow("relative application")
        << apps << file << QStringLiteral("Applications/Tool.app") << qint64(0);
    QTest::newRow("application on a share")
        << apps << file << QStringLiteral("smb://server/Apps/Tool.app/") << qint64(15);
}

// What capture reads and apply writes back points where the Dock's tile pointed, spelled as
// it was: an address elsewhere never becomes a local path, nor a relative path one under the
// folder the command runs in.
void TestDockWriting::addressesElsewhereRoundTrip() {
    QFETCH(QString, side);
    QFETCH(QString, tileType);
    QFETCH(QString, address);
    QFETCH(qint64, type);
    // The file type the directory and file tile rows above also expect: 2 for a folder, 41
    // otherwise.
    const qint64 fileType = tileType == QLatin1String("directory-tile") ? 2 : 41;
    Rig source;
    source.domain.set(
        side, PlistValue::array(
                  {tile(tileType, dictionary({{"file-data", dictionary({
                                                                {"_CFURLString", text(address)},
                                                                {"_CFURLStringType", number(type)},
                                                            })},
                                              {"file-label", text(QStringLiteral("T"))},
                                              {"file-type", number(fileType)}}))}));
    const QList<DockItem> items = source.applicator.readPinnedItems();
    const QList<DockOtherItem> others = source.applicator.readOtherItems();
    // The tile becomes exactly one record, on whichever side it was placed.
    QCOMPARE(items.size() + others.size(), 1);
    // Nothing on another machine, or relative to no folder, is looked up here.
    QCOMPARE(source.bundles.identifierLookups() + source.bundles.displayNameLookups(), 0);

    Rig target;
    // No appearance is given, so only the tile lists are written.
    QCOMPARE(outcome(target.applicator.apply(items, others, std::nullopt)), success);
    const QList<PlistNode> written = tilesIn(target.domain.flushedValues(), side);
    QCOMPARE(written.size(), 1);
    const PlistNode location =
        written.first().member(QStringLiteral("tile-data")).member(QStringLiteral("file-data"));
    QCOMPARE(location.member(QStringLiteral("_CFURLString")).toString(), address);
    // Both the address and its URL type come back unchanged, so a relative entry keeps type 0 and
    // does not gain a resolved absolute path.
    QCOMPARE(location.member(QStringLiteral("_CFURLStringType")).toInteger(), type);
}

void TestDockWriting::writesInOrderThenFlushesThenRestarts() {
    Rig rig;
    QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), everyKindOfOther(),
                                          DockAppearance{})),
             success);

    // synchronize comes first so the apply starts from the file as it stands. The lists and the
    // appearance keys are set next in a fixed order, and a single flush ends the apply.
    const QStringList expected{
        QStringLiteral("synchronize"),           QStringLiteral("set persistent-apps"),
        QStringLiteral("set persistent-others"), QStringLiteral("set tilesize"),
        QStringLiteral("set magnification"),     QStringLiteral("set largesize"),
        QStringLiteral("set orientation"),       QStringLiteral("set autohide"),
        QStringLiteral("set show-recents"),      QStringLiteral("flush")};
    QCOMPARE(rig.domain.operations(), expected);
    // Everything set was flushed, with nothing left only in memory.
    QCOMPARE(rig.domain.flushedValues(), rig.domain.values());
    // One restart: killall run once with the argument Dock.
    QCOMPARE(rig.processes.calls().size(), 1);
    QCOMPARE(rig.processes.calls().first().program, QStringLiteral("/usr/bin/killall"));
    QCOMPARE(rig.processes.calls().first().arguments, QStringList{QStringLiteral("Dock")});
}

void TestDockWriting::othersAbsentLeaveTheDocumentsSide() {
    Rig rig;
    // An existing tile with its own GUID and a bookmark entry, which these tests never write. It
    // must survive untouched.
    const PlistValue documents = PlistValue::array({dictionary(
        {{"GUID", number(7)},
         {"tile-type", text(QStringLiteral("directory-tile"))},
         {"tile-data",
          dictionary({{"file-data", location(QStringLiteral("file:///Users/me/Downloads/"))},
                      {"book", PlistValue::data("bookmark")}})}})});
    rig.domain.set(QStringLiteral("persistent-others"), documents);

    // No others list, so that side is not set at all, as the operations check confirms.
    QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), std::nullopt, std::nullopt)),
             success);

    QVERIFY(!rig.domain.operations().contains(QStringLiteral("set persistent-others")));
    QCOMPARE(rig.domain.flushedValues().node().member(QStringLiteral("persistent-others")).copy(),
             documents);
    QCOMPARE(tilesIn(rig.domain.flushedValues(), QStringLiteral("persistent-apps")).size(),
             everyKindOfApplication().size());
}

// Starting from a sample file, empty lists must replace both sides with empty arrays.
void TestDockWriting::emptyListsClearBothSides() {
    Rig rig;
    QVERIFY(rig.domain.loadFile(fixture(3)));

    // The explicit QList makes the optional hold an empty list. A bare {} there would make it
    // absent, and the documents side would be left alone.
    QCOMPARE(outcome(rig.applicator.apply({}, QList<DockOtherItem>{}, std::nullopt)), success);

    for (const QString &key :
         {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
        QCOMPARE(rig.domain.flushedValues().node().member(key).copy(), PlistValue::array());
    }
    QVERIFY(rig.applicator.readPinnedItems().isEmpty());
    QVERIFY(rig.applicator.readOtherItems().isEmpty());
    // An empty Dock is still a new layout for the Dock to load.
    QCOMPARE(rig.processes.calls().size(), 1);
}

// Both rows must leave the appearance keys alone: an absent appearance, and one whose first field
// is false even though its other values differ from the file.
void TestDockWriting::appearanceLeftAlone_data() {
    QTest::addColumn<std::optional<DockAppearance>>("appearance");
    DockAppearance disabled{false, 20, true, 20, DockAppearance::Position::left, true, false};
    QTest::newRow("absent") << std::optional<DockAppearance>();
    QTest::newRow("disabled") << std::optional<DockAppearance>(disabled);
}

void TestDockWriting::appearanceLeftAlone() {
    QFETCH(std::optional<DockAppearance>, appearance);
    Rig rig;
    // An integer size and a missing orientation must stay exactly as they are.
    rig.domain.set(QStringLiteral("tilesize"), number(50));
    rig.domain.set(QStringLiteral("autohide"), PlistValue::boolean(false));
    const PlistValue before = rig.domain.values();

    QCOMPARE(outcome(rig.applicator.apply({}, std::nullopt, appearance)), success);

    // Only the empty application list is set between synchronize and flush.
    QCOMPARE(rig.domain.operations(),
             (QStringList{QStringLiteral("synchronize"), QStringLiteral("set persistent-apps"),
                          QStringLiteral("flush")}));
    // The expected file is the original one plus the empty "persistent-apps".
    PlistValue expected = before;
    expected.setMember(QStringLiteral("persistent-apps"), PlistValue::array());
    QCOMPARE(rig.domain.flushedValues(), expected);
}

// Only the tile size is oversized. 300 is written as the real 128.0, so it is clamped in the
// written file as well as in appearanceValues.
void TestDockWriting::oversizedTilesAreClamped() {
    Rig rig;
    DockAppearance appearance;
    appearance.tileSize = 300;
    QCOMPARE(outcome(rig.applicator.apply({}, std::nullopt, appearance)), success);
    QCOMPARE(rig.domain.flushedValues().node().member(QStringLiteral("tilesize")).copy(),
             PlistValue::real(128.0));
}

void TestDockWriting::unrelatedKeysAreKept() {
    Rig rig;
    QVERIFY(rig.domain.loadFile(fixture(1)));
    const PlistValue before = rig.domain.values();
    // The eight keys an apply may write. Every other key of the sample file must be left as it
    // was.
    const QStringList owned{QStringLiteral("persistent-apps"), QStringLiteral("persistent-others"),
                            QStringLiteral("tilesize"),        QStringLiteral("magnification"),
                            QStringLiteral("largesize"),       QStringLiteral("orientation"),
                            QStringLiteral("autohide"),        QStringLiteral("show-recents")};

    QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), everyKindOfOther(),
                                          DockAppearance{})),
             success);

    const PlistNode after = rig.domain.flushedValues().node();
    const QStringList beforeKeys = before.node().keys();
    // Each key the applicator does not own keeps its value, and its name is shown if it changed.
    for (const QString &key : beforeKeys) {
        if (!owned.contains(key)) {
            QVERIFY2(after.member(key) == before.node().member(key), qPrintable(key));
        }
    }
    // Nothing removed, and nothing added but the keys written.
    QStringList expectedKeys = beforeKeys;
    for (const QString &key : owned) {
        if (!expectedKeys.contains(key)) {
            expectedKeys.append(key);
        }
    }
    QCOMPARE(after.keys(), expectedKeys);
}

// Two applies into the same domain, each checked for GUIDs.
void TestDockWriting::everyTileGetsItsOwnGUID() {
    Rig rig;
    QSet<qint64> seen;
    int tiles = 0;
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), everyKindOfOther(),
                                              std::nullopt)),
                 success);
        for (const QString &key :
             {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
            for (const PlistNode &written : tilesIn(rig.domain.flushedValues(), key)) {
                const qint64 guid = guidOf(written);
                QVERIFY(guid > 0);
                seen.insert(guid);
                ++tiles;
            }
        }
    }
    // Each apply writes 4 application tiles and 4 others, and two rounds give 16.
    QCOMPARE(tiles, 16);
    // All 16 GUIDs differ, within one apply and across the two, so a new apply does not reuse the
    // earlier ones.
    QCOMPARE(seen.size(), tiles);
}

void TestDockWriting::applyStartsFromTheFileAsItIsNow() {
    // The Dock rewrites its file while Moorvane runs: what it wrote last must survive.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("com.apple.dock.plist"));
    // The file is written as a binary property list, and the write counts only if some bytes are
    // written.
    const auto writeFile = [&](const PlistValue &values) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(values.toBinary()) > 0;
    };
    // The file the domain sees when it is constructed holds mod-count 1.
    QVERIFY(writeFile(dictionary({{"mod-count", number(1)}})));
    PlistFileDockPreferenceDomain domain(path);
    FakeBundleInspector bundles;
    FakeWorkspace workspace;
    FakeProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);

    const PlistValue documents = PlistValue::array({dictionary(
        {{"tile-type", text(QStringLiteral("directory-tile"))},
         {"tile-data",
          dictionary({{"file-data", location(QStringLiteral("file:///Users/me/Work/"))}})}})});
    // After the domain exists, the file is replaced by a newer one holding mod-count 2 and a
    // documents side.
    QFile::remove(path);
    QVERIFY(writeFile(dictionary({{"mod-count", number(2)}, {"persistent-others", documents}})));

    // No others list, so the documents side in the newer file must come through as it is.
    QCOMPARE(outcome(applicator.apply(everyKindOfApplication(), std::nullopt, std::nullopt)),
             success);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PlistValue stored = PlistValue::fromBytes(file.readAll());
    // mod-count 2 and the documents tile in the stored file show that apply started from the
    // replaced file, not from the one present when the domain was built.
    QCOMPARE(stored.node().member(QStringLiteral("mod-count")).toInteger(),
             std::optional<qint64>(2));
    QCOMPARE(stored.node().member(QStringLiteral("persistent-others")).copy(), documents);
    QCOMPARE(stored.node().member(QStringLiteral("persistent-apps")).size(),
             everyKindOfApplication().size());
}

void TestDockWriting::failedFlushDoesNotRestart() {
    Rig rig;
    // Every flush fails, with a message that apply is expected not to pass on.
    rig.domain.failFlushes(QStringLiteral("The disk is full."));

    QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), everyKindOfOther(),
                                          DockAppearance{})),
             outcome(DockApplicatorError::preferenceWriteFailed()));
    // One flush attempt, and no killall after it, so a layout that was not saved is never loaded.
    QCOMPARE(rig.domain.flushCount(), 1);
    QVERIFY(rig.processes.calls().isEmpty());
}

void TestDockWriting::unwritableFileFailsTheApply() {
    // A folder that cannot exist, because a file has its name: no permission check involved,
    // so the write fails for root too.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A plain file takes the name the preferences folder would need.
    const QString blocker = folder.filePath(QStringLiteral("Preferences"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The preference file would have to sit inside that plain file, so the write cannot succeed
    // whoever runs the test.
    PlistFileDockPreferenceDomain domain(blocker + QStringLiteral("/com.apple.dock.plist"));
    FakeBundleInspector bundles;
    FakeWorkspace workspace;
    FakeProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);

    QCOMPARE(outcome(applicator.apply(everyKindOfApplication(), std::nullopt, std::nullopt)),
             outcome(DockApplicatorError::preferenceWriteFailed()));
    QVERIFY(processes.calls().isEmpty());
    // The apply must leave the blocking file in place rather than replace it with a folder.
    QVERIFY(QFileInfo(blocker).isFile());
}

void TestDockWriting::restart_data() {
    // started false means killall never ran, and launchError is then the detail. A null detail
    // means success is expected.
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("launchError");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<QString>("detail"); // null: success

    // Exit status 0 and exit status 1 with "No matching processes" both count as success, so a
    // Dock that was not running is no failure.
    QTest::newRow("a Dock was stopped") << true << QString() << 0 << QByteArray() << QString();
    QTest::newRow("no Dock was running")
        << true << QString() << 1 << QByteArray("No matching processes were found\n") << QString();
    // A failure without output gets the fallback sentence with the status number.
    QTest::newRow("failure without output") << true << QString() << 2 << QByteArray()
                                            << QStringLiteral("killall exited with status 2.");
    // The standard error text is trimmed at both ends and becomes the detail.
    QTest::newRow("failure with output trimmed")
        << true << QString() << 2 << QByteArray("  killall: oops \n")
        << QStringLiteral("killall: oops");
    QTest::newRow("failure with UTF-8 output")
        << true << QString() << 3 << QByteArray("killall: caf\xc3\xa9\n")
        << QStringLiteral("killall: café");
    // Output that is only white space gives the fallback sentence, as no output does.
    QTest::newRow("failure with white space only")
        << true << QString() << 2 << QByteArray(" \n\t\n")
        << QStringLiteral("killall exited with status 2.");
    // Output that is not valid UTF-8 also gives the fallback sentence instead of garbled text.
    QTest::newRow("failure with output that is not UTF-8")
        << true << QString() << 2 << QByteArray("killall: \xff\xfe oops\n")
        << QStringLiteral("killall exited with status 2.");
    // Status 9 is reported like any other failing exit status.
    QTest::newRow("ended by a signal") << true << QString() << 9 << QByteArray()
                                       << QStringLiteral("killall exited with status 9.");
    QTest::newRow("not started") << false << QStringLiteral("No such file or directory") << 0
                                 << QByteArray() << QStringLiteral("No such file or directory");
}

void TestDockWriting::restart() {
    QFETCH(bool, started);
    QFETCH(QString, launchError);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(QString, detail);
    Rig rig;
    // Each call to the process runner returns this result.
    rig.processes.setResult({started, launchError, status, {}, standardError});

    const std::optional<DockApplicatorError> error = rig.applicator.restartDock();

    // The detail column is checked with isNull, so a null QString means success, which an empty
    // one would not.
    if (detail.isNull()) {
        QCOMPARE(outcome(error), success);
    } else {
        QCOMPARE(outcome(error), outcome(DockApplicatorError::dockRestartFailed(detail)));
        // The description is restartPrefix with the detail after it, as the errorDescriptions rows
        // show for the restart kind.
        QCOMPARE(error->description(), restartPrefix + detail);
    }
    // Every row, including the launch failure, makes exactly one attempt at /usr/bin/killall Dock.
    QCOMPARE(rig.processes.calls().size(), 1);
    QCOMPARE(rig.processes.calls().first().program, QStringLiteral("/usr/bin/killall"));
    QCOMPARE(rig.processes.calls().first().arguments, QStringList{QStringLiteral("Dock")});
}

void TestDockWriting::restartFailureIsTheApplyResult() {
    Rig rig;
    // killall exits with status 2 and prints nothing.
    rig.processes.exitWith(2);

    // With no output, the restart error carries the fallback sentence, and that error becomes the
    // result of apply.
    QCOMPARE(outcome(rig.applicator.apply(everyKindOfApplication(), std::nullopt, std::nullopt)),
             outcome(DockApplicatorError::dockRestartFailed(
                 QStringLiteral("killall exited with status 2."))));
    // The layout is written all the same: the Dock shows it when it next starts.
    QCOMPARE(rig.domain.flushCount(), 1);
    QCOMPARE(tilesIn(rig.domain.flushedValues(), QStringLiteral("persistent-apps")).size(),
             everyKindOfApplication().size());
}

void TestDockWriting::realKillallWithoutADock() {
    // The test runs the real killall, so it is skipped where killallProgram is not executable.
    if (!QFileInfo(DockApplicator::killallProgram).isExecutable()) {
        QSKIP("killall is not installed here");
    }
    FakeDockPreferenceDomain domain;
    FakeBundleInspector bundles;
    FakeWorkspace workspace;
    // A runner that starts real processes, unlike the Rig's recorded one.
    LinuxProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);

    // No process named Dock runs on this machine: killall finds none and exits with 1.
    QCOMPARE(outcome(applicator.apply(everyKindOfApplication(), everyKindOfOther(), std::nullopt)),
             success);
    // The layout was flushed once before the real restart ran.
    QCOMPARE(domain.flushCount(), 1);
}

MOORVANE_TEST_GUILESS_MAIN(TestDockWriting)
#include "tst_dock_writing.moc"
