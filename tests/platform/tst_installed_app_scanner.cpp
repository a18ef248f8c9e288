/*
 * Checks the scanner that finds application bundles, folders ending in .app in any case, under a
 * list of root folders and reads each one's name and identifier from its Info.plist. initTestCase
 * builds one shared tree of bundles, links and broken info files, scans it once, and keeps the
 * result in m_scanned, which listing and eachBundleIsListedOnce then query. The other tests each
 * build a temporary tree of their own and compare the scan as paths relative to it, so order is
 * checked as well as content. Roots come from the constructor or, when none are given, from
 * MOORVANE_APPLICATION_DIRS.
 */
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "plist/PlistValue.h"
#include "support/BundleFiles.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using moorvane::LinuxInstalledAppScanner;
using moorvane::PlistValue;
using moorvane::platform::InstalledApp;
using moorvane::testing::InfoFormat;
using moorvane::testing::writeBundle;
using moorvane::testing::writeFile;

namespace {

// Builds a dictionary PlistValue from key and value pairs; keys are read as Latin-1, values are
// kept as given.
PlistValue infoWith(std::initializer_list<std::pair<const char *, PlistValue>> members) {
    PlistValue info = PlistValue::dictionary();
    for (const auto &[key, value] : members) {
        info.setMember(QString::fromLatin1(key), value);
    }
    return info;
}

// UTF-8 decoding lets accented values such as "Réglages" reach the bundle unchanged.
PlistValue text(const char *value) {
    return PlistValue::string(QString::fromUtf8(value));
}

// Permissions do not bind root: while it lives, this process reads the disk as nobody, so
// that a locked folder is as locked for the scan as it is for a user.
class ReadingAsNobody {
public:
    // Nothing changes unless the process runs as root. The group is switched before the user,
    // because once the user is no longer root the group could not be changed. m_switched is set
    // only when both calls succeed.
    ReadingAsNobody() {
        if (::geteuid() == 0) {
            m_switched = ::setegid(nobody) == 0 && ::seteuid(nobody) == 0;
        }
    }
    // The user is restored first, since root rights are needed to set the group back. The return
    // values are kept only to silence unused-result warnings.
    ~ReadingAsNobody() {
        if (m_switched) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    ReadingAsNobody(const ReadingAsNobody &) = delete;
    ReadingAsNobody &operator=(const ReadingAsNobody &) = delete;

    // True both after a successful switch and when the process was never root. The test asserts
    // it, so a failed switch fails the test instead of scanning with root's access.
    bool works() const { return ::geteuid() != 0; }

private:
    // The same number is used as both the user and the group id.
    static constexpr uid_t nobody = 65534;
    bool m_switched = false;
};

} // namespace

class TestInstalledAppScanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listing_data();
    void listing();
    void eachBundleIsListedOnce();
    void sortOrder_data();
    void sortOrder();
    void symbolicLinkLoopsEndTheScan();
    void unreadablePartsAreSkipped_data();
    void unreadablePartsAreSkipped();
    void environmentChoosesTheFolders();
    void nothingToScan();

private:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QStringList paths(const QStringList &relative) const;
    // Keeps the scan's order, so QCOMPARE against a list checks sorting too.
    static QStringList relativePaths(const QList<InstalledApp> &apps, const QString &base);

    QTemporaryDir m_dir;
    // Filled once by initTestCase and shared by listing and eachBundleIsListedOnce.
    QList<InstalledApp> m_scanned;
};

QStringList TestInstalledAppScanner::paths(const QStringList &relative) const {
    QStringList result;
    for (const QString &name : relative) {
        result.append(path(name));
    }
    return result;
}

QStringList TestInstalledAppScanner::relativePaths(const QList<InstalledApp> &apps,
                                                   const QString &base) {
    QStringList result;
    for (const InstalledApp &app : apps) {
        result.append(QDir(base).relativeFilePath(app.path));
    }
    return result;
}

void TestInstalledAppScanner::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Info.plist is written as XML unless a format is given. rawBundle writes the bytes as they
    // are; sortOrder_data describes an empty array as a bundle without Info.plist.
    const auto bundle = [this](const char *relative, const PlistValue &info,
                               InfoFormat format = InfoFormat::xml) {
        return writeBundle(path(QString::fromUtf8(relative)), info, format);
    };
    const auto rawBundle = [this](const char *relative, const QByteArray &info) {
        return writeBundle(path(QString::fromUtf8(relative)), info);
    };
    // A link's target is resolved from the link's own folder, so "../elsewhere/Real.app" from
    // Applications points into the sibling folder elsewhere.
    const auto link = [this](const char *target, const char *relative) {
        return QFile::link(QString::fromUtf8(target), path(QString::fromUtf8(relative)));
    };

    // Both name keys are set, and listing expects the display name, so it wins over CFBundleName.
    QVERIFY(bundle("Applications/Safari.app",
                   infoWith({{"CFBundleDisplayName", text("Safari")},
                             {"CFBundleName", text("Safari Bundle")},
                             {"CFBundleIdentifier", text("com.apple.Safari")}})));
    QVERIFY(bundle("Applications/Code.app",
                   infoWith({{"CFBundleName", text("Visual Studio Code")},
                             {"CFBundleIdentifier", text("com.microsoft.VSCode")}}),
                   InfoFormat::binary));
    // The extension is upper case and there are no name keys, so the bundle is expected under its
    // file name, SHOUT.
    QVERIFY(bundle("Applications/SHOUT.APP", infoWith({{"CFBundleIdentifier", text("t.shout")}})));
    QVERIFY(rawBundle("Applications/Mixed.App", QByteArray()));
    // The display name is empty, yet listing expects "Blank Name", the file name, and not
    // CFBundleName.
    QVERIFY(
        bundle("Applications/Blank Name.app", infoWith({{"CFBundleDisplayName", text("")},
                                                        {"CFBundleName", text("Bundle Name")},
                                                        {"CFBundleIdentifier", text("t.blank")}})));
    // The integer display name is passed over for CFBundleName "Numbers". The integer identifier
    // yields no identifier at all.
    QVERIFY(bundle("Applications/Numeric.app",
                   infoWith({{"CFBundleDisplayName", PlistValue::integer(3)},
                             {"CFBundleName", text("Numbers")},
                             {"CFBundleIdentifier", PlistValue::integer(4)}}),
                   InfoFormat::binary));
    // A truncated XML property list must not stop the scan; the bundle is still listed under its
    // file name.
    QVERIFY(rawBundle("Applications/Garbage.app", QByteArray("<plist><dict><key>CFBundle")));
    // The top level is an array, not a dictionary, so no keys are found.
    QVERIFY(bundle("Applications/ArrayInfo.app", PlistValue::array({text("t.array")})));
    QVERIFY(bundle("Applications/Dotted.Name.app", PlistValue::dictionary()));
    QVERIFY(
        bundle("Applications/Ünïcode.app", infoWith({{"CFBundleDisplayName", text("Réglages")}})));
    // Tool.app sits one folder below the root and is listed. Buried.app, two folders below, is
    // not.
    QVERIFY(bundle("Applications/Suite/Tool.app",
                   infoWith({{"CFBundleIdentifier", text("t.tool")}}), InfoFormat::binary));
    QVERIFY(bundle("Applications/Suite/Deeper/Buried.app", PlistValue::dictionary()));
    // Neither bundle inside Safari.app is listed: the scan does not look inside a bundle, whether
    // in Contents or directly under it.
    QVERIFY(bundle("Applications/Safari.app/Contents/Applications/Helper.app",
                   PlistValue::dictionary()));
    QVERIFY(bundle("Applications/Safari.app/Nested.app", PlistValue::dictionary()));
    // A leading dot hides a bundle, and it also hides every bundle under a hidden folder.
    QVERIFY(bundle("Applications/.Hidden.app", PlistValue::dictionary()));
    QVERIFY(bundle("Applications/.stash/Stashed.app", PlistValue::dictionary()));
    // A plain file with an .app name is not a bundle.
    QVERIFY(writeFile(path(QStringLiteral("Applications/Document.app")), QByteArray("text")));
    QVERIFY(bundle("elsewhere/Real.app", infoWith({{"CFBundleIdentifier", text("t.real")}})));
    QVERIFY(bundle("elsewhere/suite/Far.app", PlistValue::dictionary()));
    // A link to a bundle is listed under the link's path with the target's info. A link to a
    // folder is not searched, and a broken link is skipped.
    QVERIFY(link("../elsewhere/Real.app", "Applications/Linked.app"));
    QVERIFY(link("../elsewhere/suite", "Applications/LinkedSuite"));
    QVERIFY(link("../nowhere/Gone.app", "Applications/Broken.app"));
    // Utilities is also given as a root of its own, so Terminal.app can be reached twice; it must
    // still be listed once.
    QVERIFY(bundle("System/Applications/Utilities/Terminal.app",
                   infoWith({{"CFBundleIdentifier", text("com.apple.Terminal")}})));
    QVERIFY(bundle("System/Applications/Books.app",
                   infoWith({{"CFBundleIdentifier", text("com.apple.iBooksX")}})));
    QVERIFY(bundle("home/Applications/Notes.app",
                   infoWith({{"CFBundleIdentifier", text("t.notes")}}), InfoFormat::binary));

    const LinuxInstalledAppScanner scanner(paths(
        {QStringLiteral("Applications"), QStringLiteral("System/Applications"),
         QStringLiteral("System/Applications/Utilities"), QStringLiteral("home/Applications")}));
    // One synchronous scan serves every row of listing and eachBundleIsListedOnce.
    m_scanned = scanner.blockingScan();
}

void TestInstalledAppScanner::listing_data() {
    QTest::addColumn<QString>("bundle"); // relative to the temporary folder
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("identifier"); // null: none

    const auto listed = [](const char *tag, const char *bundle, const char *name,
                           const char *identifier) {
        QTest::newRow(tag) << QString::fromUtf8(bundle) << true << QString::fromUtf8(name)
                           << (identifier ? QString::fromUtf8(identifier) : QString());
    };
    const auto absent = [](const char *tag, const char *bundle) {
        QTest::newRow(tag) << QString::fromUtf8(bundle) << false << QString() << QString();
    };
    listed("xml info, display name", "Applications/Safari.app", "Safari", "com.apple.Safari");
    listed("binary info, bundle name", "Applications/Code.app", "Visual Studio Code",
           "com.microsoft.VSCode");
    listed("capital extension", "Applications/SHOUT.APP", "SHOUT", "t.shout");
    listed("mixed-case extension, no info", "Applications/Mixed.App", "Mixed", nullptr);
    listed("empty display name", "Applications/Blank Name.app", "Blank Name", "t.blank");
    listed("names and identifier not strings", "Applications/Numeric.app", "Numbers", nullptr);
    listed("info not a property list", "Applications/Garbage.app", "Garbage", nullptr);
    listed("info not a dictionary", "Applications/ArrayInfo.app", "ArrayInfo", nullptr);
    listed("dots in the file name", "Applications/Dotted.Name.app", "Dotted.Name", nullptr);
    listed("accented names", "Applications/Ünïcode.app", "Réglages", nullptr);
    listed("one folder below a root", "Applications/Suite/Tool.app", "Tool", "t.tool");
    listed("link to a bundle", "Applications/Linked.app", "Linked", "t.real");
    listed("second root", "System/Applications/Books.app", "Books", "com.apple.iBooksX");
    listed("root that is also a subfolder", "System/Applications/Utilities/Terminal.app",
           "Terminal", "com.apple.Terminal");
    listed("home folder", "home/Applications/Notes.app", "Notes", "t.notes");
    absent("two folders below a root", "Applications/Suite/Deeper/Buried.app");
    absent("inside a bundle's contents",
           "Applications/Safari.app/Contents/Applications/Helper.app");
    absent("inside a bundle", "Applications/Safari.app/Nested.app");
    absent("hidden bundle", "Applications/.Hidden.app");
    absent("in a hidden folder", "Applications/.stash/Stashed.app");
    absent("plain file", "Applications/Document.app");
    absent("broken link", "Applications/Broken.app");
    absent("in a linked folder", "Applications/LinkedSuite/Far.app");
    absent("outside the roots", "elsewhere/Real.app");
}

void TestInstalledAppScanner::listing() {
    QFETCH(QString, bundle);
    QFETCH(bool, listed);
    QFETCH(QString, name);
    QFETCH(QString, identifier);

    // Bundles are matched by their absolute path, which is also their id.
    const auto found =
        std::find_if(m_scanned.cbegin(), m_scanned.cend(),
                     [&](const InstalledApp &app) { return app.path == path(bundle); });
    QCOMPARE(found != m_scanned.cend(), listed);
    if (!listed) {
        return;
    }
    // A null identifier column becomes std::nullopt, so "no identifier" and an empty string stay
    // distinct in the comparison.
    const InstalledApp expected{name, path(bundle),
                                identifier.isNull() ? std::nullopt
                                                    : std::optional<QString>(identifier)};
    QCOMPARE(*found, expected);
    QCOMPARE(found->id(), path(bundle));
}

void TestInstalledAppScanner::eachBundleIsListedOnce() {
    QStringList listed;
    for (const InstalledApp &app : std::as_const(m_scanned)) {
        listed.append(app.path);
    }
    // removeDuplicates keeps first occurrences in order, so the two lists are equal only if no
    // path appears twice.
    QStringList unique = listed;
    unique.removeDuplicates();
    QCOMPARE(listed, unique);
    QCOMPARE(listed.count(path(QStringLiteral("System/Applications/Utilities/Terminal.app"))), 1);
}

void TestInstalledAppScanner::sortOrder_data() {
    // The user's language, by its locale name.
    QTest::addColumn<QString>("language");
    // Bundles without Info.plist, so each is named by its file: "r0/apple.app" is "apple" in
    // the first root. Roots r0, r1 and r2 are searched in that order.
    QTest::addColumn<QStringList>("bundles");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *tag, const char *language, const QStringList &bundles,
                        const QStringList &expected) {
        QTest::newRow(tag) << QString::fromLatin1(language) << bundles << expected;
    };
    const QStringList fruit{QStringLiteral("r0/cherry.app"), QStringLiteral("r0/Banana.app"),
                            QStringLiteral("r0/apple.app")};
    const QStringList fruitSorted{QStringLiteral("r0/apple.app"), QStringLiteral("r0/Banana.app"),
                                  QStringLiteral("r0/cherry.app")};
    // From cherry, Banana, apple, a plain code-unit order would give Banana first. Ignoring case
    // gives apple, Banana, cherry, in the C locale too.
    row("case is ignored", "en_US", fruit, fruitSorted);
    row("case is ignored, C locale", "C", fruit, fruitSorted);
    const QStringList accented{QStringLiteral("r0/Zebra.app"), QStringLiteral("r0/Örebro.app"),
                               QStringLiteral("r0/Oak.app"), QStringLiteral("r0/Émile.app"),
                               QStringLiteral("r0/Eagle.app")};
    row("accents sort with their letter", "en_US", accented,
        {QStringLiteral("r0/Eagle.app"), QStringLiteral("r0/Émile.app"),
         QStringLiteral("r0/Oak.app"), QStringLiteral("r0/Örebro.app"),
         QStringLiteral("r0/Zebra.app")});
    // Swedish sorts Ö after Z, so Örebro moves from after Oak to the end.
    row("the language decides", "sv_SE", accented,
        {QStringLiteral("r0/Eagle.app"), QStringLiteral("r0/Émile.app"),
         QStringLiteral("r0/Oak.app"), QStringLiteral("r0/Zebra.app"),
         QStringLiteral("r0/Örebro.app")});
    // The three Notes bundles tie on name and come out as r0, r1, r2 whatever order they were
    // written in. Atlas sorts ahead of all of them.
    row("equal names keep the roots' order", "en_US",
        {QStringLiteral("r1/Notes.app"), QStringLiteral("r0/Notes.app"),
         QStringLiteral("r2/Notes.app"), QStringLiteral("r1/Atlas.app")},
        {QStringLiteral("r1/Atlas.app"), QStringLiteral("r0/Notes.app"),
         QStringLiteral("r1/Notes.app"), QStringLiteral("r2/Notes.app")});
    row("names differing in case only keep the roots' order", "en_US",
        {QStringLiteral("r0/mail.app"), QStringLiteral("r1/Mail.app"),
         QStringLiteral("r2/MAIL.app")},
        {QStringLiteral("r0/mail.app"), QStringLiteral("r1/Mail.app"),
         QStringLiteral("r2/MAIL.app")});
    // All four are named Notes, so the expected order is the tie order alone: r0's Suite, then
    // r0's Zoo, then r0's own bundle, then r1.
    row("a subfolder's bundles come where the subfolder is", "en_US",
        {QStringLiteral("r0/Suite/Notes.app"), QStringLiteral("r0/Zoo/Notes.app"),
         QStringLiteral("r0/notes.app"), QStringLiteral("r1/Notes.app")},
        {QStringLiteral("r0/Suite/Notes.app"), QStringLiteral("r0/Zoo/Notes.app"),
         QStringLiteral("r0/notes.app"), QStringLiteral("r1/Notes.app")});
}

void TestInstalledAppScanner::sortOrder() {
    QFETCH(QString, language);
    QFETCH(QStringList, bundles);
    QFETCH(QStringList, expected);

    const QTemporaryDir tree;
    QVERIFY(tree.isValid());
    for (const QString &bundle : std::as_const(bundles)) {
        // Each bundle gets no Info.plist, so its name is its file name.
        QVERIFY(writeBundle(tree.filePath(bundle), QByteArray()));
    }
    const LinuxInstalledAppScanner scanner({tree.filePath(QStringLiteral("r0")),
                                            tree.filePath(QStringLiteral("r1")),
                                            tree.filePath(QStringLiteral("r2"))});
    // A default-constructed QLocale is the current default. The guard puts it back even when a
    // failed QCOMPARE returns early.
    const QLocale previous;
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    // The locale is set after the scanner is built, so sorting is expected to use the locale in
    // force at blockingScan.
    QLocale::setDefault(QLocale(language));
    QCOMPARE(relativePaths(scanner.blockingScan(), tree.path()), expected);
}

void TestInstalledAppScanner::symbolicLinkLoopsEndTheScan() {
    const QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QString root = tree.filePath(QStringLiteral("Applications"));
    QVERIFY(writeBundle(root + QStringLiteral("/Real.app"), QByteArray()));
    QVERIFY(writeBundle(root + QStringLiteral("/Suite/Tool.app"), QByteArray()));
    // Itself and Parent lead back to the root, Grandparent leads above it, Ping and Pong point at
    // each other, and Circle.app points at itself. The scan must still end and list the two real
    // bundles once each.
    QVERIFY(QFile::link(QStringLiteral("."), root + QStringLiteral("/Itself")));
    QVERIFY(QFile::link(QStringLiteral(".."), root + QStringLiteral("/Suite/Parent")));
    QVERIFY(QFile::link(QStringLiteral("../.."), root + QStringLiteral("/Suite/Grandparent")));
    QVERIFY(QFile::link(QStringLiteral("Ping"), root + QStringLiteral("/Pong")));
    QVERIFY(QFile::link(QStringLiteral("Pong"), root + QStringLiteral("/Ping")));
    QVERIFY(QFile::link(QStringLiteral("Circle.app"), root + QStringLiteral("/Circle.app")));

    const LinuxInstalledAppScanner scanner({root});
    QCOMPARE(relativePaths(scanner.blockingScan(), tree.path()),
             (QStringList{QStringLiteral("Applications/Real.app"),
                          QStringLiteral("Applications/Suite/Tool.app")}));
}

void TestInstalledAppScanner::unreadablePartsAreSkipped_data() {
    QTest::addColumn<QString>("locked"); // relative to the tree
    QTest::addColumn<QStringList>("expected");

    // Sorted by name: "Inner", "Opened" (or "Open" when its Info.plist is locked), "Zeta".
    const QStringList everything{QStringLiteral("Applications/Shut/Inner.app"),
                                 QStringLiteral("Applications/Open.app"),
                                 QStringLiteral("More/Zeta.app")};
    QTest::newRow("nothing") << QString() << everything;
    // Locking a root hides everything under it, while the other root is still scanned.
    QTest::newRow("root folder") << QStringLiteral("Applications")
                                 << QStringList{QStringLiteral("More/Zeta.app")};
    QTest::newRow("subfolder") << QStringLiteral("Applications/Shut")
                               << QStringList{QStringLiteral("Applications/Open.app"),
                                              QStringLiteral("More/Zeta.app")};
    // Listed under its file name: Info.plist names it "Opened".
    QTest::newRow("Info.plist") << QStringLiteral("Applications/Open.app/Contents/Info.plist")
                                << everything;
}

void TestInstalledAppScanner::unreadablePartsAreSkipped() {
    QFETCH(QString, locked);
    QFETCH(QStringList, expected);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    // Nobody must be able to reach the tree for anything to be readable at all.
    QVERIFY(QFile::setPermissions(tree.path(), QFile::permissions(tree.path()) | QFile::ReadOther |
                                                   QFile::ExeOther));
    QVERIFY(writeBundle(
        tree.filePath(QStringLiteral("Applications/Open.app")),
        infoWith({{"CFBundleDisplayName", text("Opened")}, {"CFBundleIdentifier", text("t.open")}}),
        InfoFormat::binary));
    QVERIFY(
        writeBundle(tree.filePath(QStringLiteral("Applications/Shut/Inner.app")), QByteArray()));
    QVERIFY(writeBundle(tree.filePath(QStringLiteral("More/Zeta.app")), QByteArray()));
    if (!locked.isEmpty()) {
        // An empty Permissions clears every bit, the owner's included, so the item is unreadable
        // even when the test does not run as root.
        QVERIFY(QFile::setPermissions(tree.filePath(locked), QFile::Permissions()));
    }
    const LinuxInstalledAppScanner scanner(
        {tree.filePath(QStringLiteral("Applications")), tree.filePath(QStringLiteral("More"))});

    QList<InstalledApp> scanned;
    {
        // The block ends before permissions are restored, because as nobody the test could not
        // change files it does not own.
        const ReadingAsNobody nobody;
        QVERIFY(nobody.works());
        scanned = scanner.blockingScan();
    }
    if (!locked.isEmpty()) {
        // Or the temporary folder could not be removed.
        QVERIFY(QFile::setPermissions(tree.filePath(locked),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QCOMPARE(relativePaths(scanned, tree.path()), expected);
    const bool infoLocked = locked.endsWith(QLatin1String("Info.plist"));
    // With Info.plist locked, the expected entry is named Open and has no identifier; otherwise it
    // is Opened with t.open.
    const InstalledApp open{infoLocked ? QStringLiteral("Open") : QStringLiteral("Opened"),
                            tree.filePath(QStringLiteral("Applications/Open.app")),
                            infoLocked ? std::nullopt : std::optional(QStringLiteral("t.open"))};
    // The entry is checked only in rows where Open.app is expected in the scan.
    if (expected.contains(QStringLiteral("Applications/Open.app"))) {
        QVERIFY(scanned.contains(open));
    }
}

void TestInstalledAppScanner::environmentChoosesTheFolders() {
    const QTemporaryDir tree;
    QVERIFY(tree.isValid());
    QVERIFY(writeBundle(tree.filePath(QStringLiteral("first/Beta.app")), QByteArray()));
    QVERIFY(writeBundle(tree.filePath(QStringLiteral("second/Alpha.app")), QByteArray()));
    // Both the value and whether the variable was set are saved, because a variable set to an
    // empty value and an unset one are restored differently.
    const QByteArray saved = qgetenv("MOORVANE_APPLICATION_DIRS");
    const bool wasSet = qEnvironmentVariableIsSet("MOORVANE_APPLICATION_DIRS");
    // "first::second" holds an empty entry between the colons. roots() is expected to give only
    // first and second, so the empty one is dropped.
    qputenv("MOORVANE_APPLICATION_DIRS",
            QFile::encodeName(tree.filePath(QStringLiteral("first")) + QStringLiteral("::") +
                              tree.filePath(QStringLiteral("second"))));
    // The variable is restored before roots() is read, so the roots are expected to be fixed when
    // the scanner is constructed.
    const LinuxInstalledAppScanner scanner;
    if (wasSet) {
        qputenv("MOORVANE_APPLICATION_DIRS", saved);
    } else {
        qunsetenv("MOORVANE_APPLICATION_DIRS");
    }
    QCOMPARE(scanner.roots(), (QStringList{tree.filePath(QStringLiteral("first")),
                                           tree.filePath(QStringLiteral("second"))}));
    // Alpha, in the second root, comes before Beta in the first, because names decide the order
    // ahead of roots.
    QCOMPARE(relativePaths(scanner.blockingScan(), tree.path()),
             (QStringList{QStringLiteral("second/Alpha.app"), QStringLiteral("first/Beta.app")}));
}

void TestInstalledAppScanner::nothingToScan() {
    const QTemporaryDir tree;
    QVERIFY(tree.isValid());
    QVERIFY(writeBundle(tree.filePath(QStringLiteral("current/Inside.app")), QByteArray()));
    QVERIFY(writeFile(tree.filePath(QStringLiteral("plain")), QByteArray("not a folder")));
    // An empty entry is not the current folder, a file is no folder and a missing folder has
    // nothing in it.
    const QString current = QDir::currentPath();
    const auto restore = qScopeGuard([&current] { QDir::setCurrent(current); });
    // The current folder holds Inside.app, so an empty root taken to mean the current folder would
    // list it.
    QVERIFY(QDir::setCurrent(tree.filePath(QStringLiteral("current"))));
    const LinuxInstalledAppScanner scanner(
        {QString(), tree.filePath(QStringLiteral("plain")), tree.filePath(QStringLiteral("none"))});
    // Only two of the three entries are kept as roots, yet the scan of what is kept finds nothing.
    QCOMPARE(scanner.roots().size(), 2);
    QVERIFY(scanner.blockingScan().isEmpty());
    // An explicit empty list yields no bundles.
    QVERIFY(LinuxInstalledAppScanner(QStringList{}).blockingScan().isEmpty());
}

MOORVANE_TEST_GUILESS_MAIN(TestInstalledAppScanner)
#include "tst_installed_app_scanner.moc"
