/*
 * Checks LinuxBundleInspector against bundle folders, each holding a Contents/Info.plist that is
 * written as XML, written as binary, broken, or left out. initTestCase builds all bundles for the
 * bundleIdentifier rows once, under m_folder, and those rows look each one up by path. displayName
 * is checked on path strings only, with no files behind them. iconFile builds a fresh bundle for
 * each row in its own temporary folder, so its files never mix with the shared ones. Every row
 * that cannot give an answer expects an empty optional.
 */
#include "platform/linux/system/LinuxBundleInspector.h"
#include "plist/PlistValue.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using moorvane::LinuxBundleInspector;
using moorvane::PlistValue;

namespace {

enum class InfoFormat { xml, binary };

// Builds a dictionary root with a fixed name and the given value as CFBundleIdentifier. A caller
// can pass a non-string here, as NumericId.app does with an integer, to check that only string
// identifiers are accepted.
PlistValue infoWithIdentifier(const PlistValue &identifier) {
    PlistValue info = PlistValue::dictionary();
    info.setMember(QStringLiteral("CFBundleName"), PlistValue::string(QStringLiteral("Sample")));
    info.setMember(QStringLiteral("CFBundleIdentifier"), identifier);
    return info;
}

} // namespace

// Fixture: m_folder holds the bundles shared by the bundleIdentifier rows for the whole run, while
// iconFile makes its own folder per row.
class TestBundleInspector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bundleIdentifier_data();
    void bundleIdentifier();
    void displayName_data();
    void displayName();
    void iconFile_data();
    void iconFile();

private:
    // Makes name/Contents/Info.plist holding the bytes (no Info.plist for null bytes).
    void makeBundle(const QString &name, const QByteArray &info);

    // Root of the shared bundles; QTemporaryDir removes it with its contents when the fixture is
    // destroyed.
    QTemporaryDir m_folder;
};

// A failing QVERIFY or QCOMPARE returns from this helper only, so the caller keeps running, but
// QTest has already recorded the failure.
void TestBundleInspector::makeBundle(const QString &name, const QByteArray &info) {
    // mkpath also creates the bundle folder itself, so a bundle without Info.plist still exists as
    // a folder.
    const QString contents = m_folder.filePath(name + QStringLiteral("/Contents"));
    QVERIFY(QDir().mkpath(contents));
    // Only a null array skips the file; an empty but non-null array would still write an empty
    // Info.plist.
    if (info.isNull()) {
        return;
    }
    QFile file(contents + QStringLiteral("/Info.plist"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Comparing the written count with the size makes a short write fail the setup, instead of
    // leaving a truncated plist that would look like a parse failure.
    QCOMPARE(file.write(info), info.size());
}

void TestBundleInspector::initTestCase() {
    // Every bundleIdentifier row names a path made here, except Missing.app, which is left absent
    // on purpose.
    QVERIFY(m_folder.isValid());
    const PlistValue safari =
        infoWithIdentifier(PlistValue::string(QStringLiteral("com.apple.Safari")));
    // XML and binary encodings alternate across the bundles so that both plist forms are read, and
    // names with spaces or accented letters check that the path reaches the file system unaltered.
    makeBundle(QStringLiteral("Safari.app"), safari.toXml());
    makeBundle(
        QStringLiteral("Visual Studio Code.app"),
        infoWithIdentifier(PlistValue::string(QStringLiteral("com.microsoft.VSCode"))).toBinary());
    makeBundle(QStringLiteral("Réglages Système.app"),
               infoWithIdentifier(PlistValue::string(QStringLiteral("com.apple.systempreferences")))
                   .toBinary());
    makeBundle(
        QStringLiteral("Plugin.bundle"),
        infoWithIdentifier(PlistValue::string(QStringLiteral("org.example.plugin"))).toXml());
    makeBundle(QStringLiteral("NoInfo.app"), QByteArray());
    // Truncated XML that no plist reader can accept; it backs the row where Info.plist is not a
    // property list.
    makeBundle(QStringLiteral("Garbage.app"), QByteArray("<plist><dict><key>CFBundle"));
    // The root is an array, not a dictionary, so there is no key to look up.
    makeBundle(QStringLiteral("ArrayRoot.app"),
               PlistValue::array({PlistValue::string(QStringLiteral("com.example"))}).toXml());
    makeBundle(QStringLiteral("NumericId.app"), infoWithIdentifier(PlistValue::integer(7)).toXml());
    // A valid, empty dictionary: it parses, but it has no CFBundleIdentifier.
    makeBundle(QStringLiteral("NoId.app"), PlistValue::dictionary().toBinary());
    // Info.plist is made as a folder, so opening it as a file must fail.
    QVERIFY(
        QDir().mkpath(m_folder.filePath(QStringLiteral("InfoIsFolder.app/Contents/Info.plist"))));
    // A regular file with a bundle-like name, created empty by opening it for writing and closed
    // when plainFile goes out of scope.
    QFile plainFile(m_folder.filePath(QStringLiteral("Document.app")));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    // Linked.app is a symbolic link to the first XML bundle, so the lookup must follow the link
    // and give that bundle's identifier.
    QVERIFY(QFile::link(m_folder.filePath(QStringLiteral("Safari.app")),
                        m_folder.filePath(QStringLiteral("Linked.app"))));
}

// Each row names a path under m_folder and the identifier expected, or a null string when no value
// must come back.
void TestBundleInspector::bundleIdentifier_data() {
    QTest::addColumn<QString>("name");     // inside the temporary folder
    QTest::addColumn<QString>("expected"); // null: none

    QTest::newRow("xml info") << QStringLiteral("Safari.app") << QStringLiteral("com.apple.Safari");
    // A trailing slash on the path must not change the answer.
    QTest::newRow("trailing slash")
        << QStringLiteral("Safari.app/") << QStringLiteral("com.apple.Safari");
    QTest::newRow("binary info, space in name")
        << QStringLiteral("Visual Studio Code.app") << QStringLiteral("com.microsoft.VSCode");
    QTest::newRow("accented name")
        << QStringLiteral("Réglages Système.app") << QStringLiteral("com.apple.systempreferences");
    QTest::newRow("other bundle kind")
        << QStringLiteral("Plugin.bundle") << QStringLiteral("org.example.plugin");
    QTest::newRow("symbolic link")
        << QStringLiteral("Linked.app") << QStringLiteral("com.apple.Safari");
    QTest::newRow("no info") << QStringLiteral("NoInfo.app") << QString();
    QTest::newRow("info not a property list") << QStringLiteral("Garbage.app") << QString();
    QTest::newRow("info not a dictionary") << QStringLiteral("ArrayRoot.app") << QString();
    QTest::newRow("identifier not a string") << QStringLiteral("NumericId.app") << QString();
    QTest::newRow("no identifier") << QStringLiteral("NoId.app") << QString();
    QTest::newRow("info is a folder") << QStringLiteral("InfoIsFolder.app") << QString();
    QTest::newRow("plain file") << QStringLiteral("Document.app") << QString();
    QTest::newRow("missing") << QStringLiteral("Missing.app") << QString();
    // A folder inside a bundle is not a bundle itself, so no identifier is expected even though an
    // Info.plist sits right beside it.
    QTest::newRow("inside a bundle") << QStringLiteral("Safari.app/Contents") << QString();
}

void TestBundleInspector::bundleIdentifier() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const LinuxBundleInspector inspector;
    const std::optional<QString> identifier =
        inspector.bundleIdentifier(m_folder.path() + QLatin1Char('/') + name);
    // has_value is compared first, so a missing identifier and a wrong one fail with different
    // messages; the value is read only when it is present.
    QCOMPARE(identifier.has_value(), !expected.isNull());
    if (identifier) {
        QCOMPARE(*identifier, expected);
    }
    // Checked on every row: an empty path gives no value.
    QVERIFY(!inspector.bundleIdentifier(QString()));
}

// The paths need not exist. The expected name is the last non-empty component after trailing
// slashes are dropped, so /Users/me/Downloads// gives Downloads.
void TestBundleInspector::displayName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("application") << QStringLiteral("/Applications/Safari.app")
                                 << QStringLiteral("Safari.app");
    QTest::newRow("trailing slash") << QStringLiteral("/Applications/Visual Studio Code.app/")
                                    << QStringLiteral("Visual Studio Code.app");
    QTest::newRow("slashes") << QStringLiteral("/Users/me/Downloads//")
                             << QStringLiteral("Downloads");
    // The root has no last component, so its name is the root itself; "//" collapses to the same
    // "/".
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    QTest::newRow("root slashes") << QStringLiteral("//") << QStringLiteral("/");
    QTest::newRow("relative") << QStringLiteral("Notes.txt") << QStringLiteral("Notes.txt");
    QTest::newRow("unicode") << QStringLiteral("/Users/me/Téléchargements")
                             << QStringLiteral("Téléchargements");
    // A null path gives an empty name, not a slash.
    QTest::newRow("empty") << QString() << QString();
}

void TestBundleInspector::displayName() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(LinuxBundleInspector().displayName(path), expected);
}

// Each row describes one bundle, Apps/Viewer.app: the files made in it, the CFBundleIconFile value
// and whether Info.plist is readable. It also gives the icon path expected, relative to the
// bundle.
void TestBundleInspector::iconFile_data() {
    // CFBundleIconFile as written; null: not a string (or no Info.plist at all, see below).
    QTest::addColumn<QString>("iconName");
    // Files made in the bundle, relative to it; a name ending in "/" is a folder.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("readableInfo");
    QTest::addColumn<QString>("expected"); // relative to the bundle; null: none

    // Both files share one base name in Contents/Resources, which shows which extension wins when
    // CFBundleIconFile names none.
    const QString icns = QStringLiteral("Contents/Resources/AppIcon.icns");
    const QString png = QStringLiteral("Contents/Resources/AppIcon.png");
    QTest::newRow("name with extension")
        << QStringLiteral("AppIcon.icns") << QStringList{icns} << true << icns;
    QTest::newRow("name without extension")
        << QStringLiteral("AppIcon") << QStringList{icns} << true << icns;
    QTest::newRow("png without extension")
        << QStringLiteral("AppIcon") << QStringList{png} << true << png;
    // With both files present and no extension given, the .icns file is expected, even though the
    // png is listed first.
    QTest::newRow("icns before png")
        << QStringLiteral("AppIcon") << QStringList{png, icns} << true << icns;
    // An explicit extension is honoured even when an .icns file of the same base name exists.
    QTest::newRow("png named") << QStringLiteral("AppIcon.png") << QStringList{png, icns} << true
                               << png;
    QTest::newRow("file missing") << QStringLiteral("AppIcon.icns")
                                  << QStringList{QStringLiteral("Contents/Resources/Other.icns")}
                                  << true << QString();
    // Contents/Resources is never created in this row.
    QTest::newRow("no Contents/Resources")
        << QStringLiteral("AppIcon") << QStringList{} << true << QString();
    // The trailing slash makes the icon path a folder, which must not count as an icon file.
    QTest::newRow("icon is a folder") << QStringLiteral("AppIcon.icns")
                                      << QStringList{icns + QLatin1Char('/')} << true << QString();
    // A null iconName is written as an integer CFBundleIconFile, so this is the row where the
    // value is not a string.
    QTest::newRow("no icon named") << QString() << QStringList{icns} << true << QString();
    // A non-null empty string is still written as a string value, unlike the null row above.
    QTest::newRow("empty name") << QStringLiteral("") << QStringList{icns} << true << QString();
    // With readableInfo false the file gets truncated XML, so no key can be read at all.
    QTest::newRow("unreadable Info.plist")
        << QStringLiteral("AppIcon.icns") << QStringList{icns} << false << QString();
    // The name comes from the bundle's own file: it never reaches outside Contents/Resources.
    QTest::newRow("name climbs out")
        << QStringLiteral("../../../Outside.icns")
        << QStringList{QStringLiteral("../Outside.icns"), QStringLiteral("Outside.icns")} << true
        << QString();
    // A subfolder in the name is expected to be refused, even though the file exists at
    // Contents/Resources/Icons/AppIcon.icns.
    QTest::newRow("name with folder")
        << QStringLiteral("Icons/AppIcon.icns")
        << QStringList{QStringLiteral("Contents/Resources/Icons/AppIcon.icns")} << true
        << QString();
}

void TestBundleInspector::iconFile() {
    QFETCH(QString, iconName);
    QFETCH(QStringList, files);
    QFETCH(bool, readableInfo);
    QFETCH(QString, expected);

    // A fresh temporary folder per row keeps the files of one row out of every other row.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The bundle sits one level down in Apps, so a name that climbs out of the bundle still lands
    // inside the temporary folder.
    const QString bundle = folder.filePath(QStringLiteral("Apps/Viewer.app"));
    QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents")));
    for (const QString &name : std::as_const(files)) {
        // cleanPath resolves "..", so "../Outside.icns" is made in Apps beside the bundle. It also
        // drops a trailing slash, which is why the folder test below looks at name, not path.
        const QString path = QDir::cleanPath(bundle + QLatin1Char('/') + name);
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // QFile does not create parent folders, so they are made first; opening for writing then
        // creates an empty file.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    PlistValue info = PlistValue::dictionary();
    // An identifier is written too, so the Info.plist is otherwise a usable bundle.
    info.setMember(QStringLiteral("CFBundleIdentifier"), PlistValue::string(QStringLiteral("t.v")));
    info.setMember(QStringLiteral("CFBundleIconFile"),
                   iconName.isNull() ? PlistValue::integer(1) : PlistValue::string(iconName));
    QFile infoFile(bundle + QStringLiteral("/Contents/Info.plist"));
    QVERIFY(infoFile.open(QIODevice::WriteOnly));
    // The unreadable case uses the same truncated XML as Garbage.app.
    infoFile.write(readableInfo ? info.toBinary() : QByteArray("<plist><dict><key>CFBundle"));
    // Closing flushes the file before the inspector reads it.
    infoFile.close();

    const LinuxBundleInspector inspector;
    const std::optional<QString> found = inspector.iconFile(bundle);
    QCOMPARE(found.has_value(), !expected.isNull());
    if (found) {
        // The result must be the bundle path as passed in, joined with the relative name, not a
        // resolved or cleaned form.
        QCOMPARE(*found, bundle + QLatin1Char('/') + expected);
        // A trailing slash on the bundle path must give the identical result.
        QCOMPARE(inspector.iconFile(bundle + QLatin1Char('/')), found);
    }
    // On every row, an empty path and a bundle folder that does not exist both give no value.
    QVERIFY(!inspector.iconFile(QString()));
    QVERIFY(!inspector.iconFile(folder.filePath(QStringLiteral("Apps/Missing.app"))));
}

MOORVANE_TEST_GUILESS_MAIN(TestBundleInspector)
#include "tst_bundle_inspector.moc"
