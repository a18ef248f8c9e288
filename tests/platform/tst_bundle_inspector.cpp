#include "platform/linux/system/LinuxBundleInspector.h"
#include "plist/PlistValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using moorvane::LinuxBundleInspector;
using moorvane::PlistValue;

namespace {

enum class InfoFormat { xml, binary };

PlistValue infoWithIdentifier(const PlistValue &identifier) {
    PlistValue info = PlistValue::dictionary();
    info.setMember(QStringLiteral("CFBundleName"), PlistValue::string(QStringLiteral("Sample")));
    info.setMember(QStringLiteral("CFBundleIdentifier"), identifier);
    return info;
}

} // namespace

class TestBundleInspector : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bundleIdentifier_data();
    void bundleIdentifier();
    void displayName_data();
    void displayName();

private:
    // Makes name/Contents/Info.plist holding the bytes (no Info.plist for null bytes).
    void makeBundle(const QString &name, const QByteArray &info);

    QTemporaryDir m_folder;
};

void TestBundleInspector::makeBundle(const QString &name, const QByteArray &info) {
    const QString contents = m_folder.filePath(name + QStringLiteral("/Contents"));
    QVERIFY(QDir().mkpath(contents));
    if (info.isNull()) {
        return;
    }
    QFile file(contents + QStringLiteral("/Info.plist"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(info), info.size());
}

void TestBundleInspector::initTestCase() {
    QVERIFY(m_folder.isValid());
    const PlistValue safari =
        infoWithIdentifier(PlistValue::string(QStringLiteral("com.apple.Safari")));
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
    makeBundle(QStringLiteral("Garbage.app"), QByteArray("<plist><dict><key>CFBundle"));
    makeBundle(QStringLiteral("ArrayRoot.app"),
               PlistValue::array({PlistValue::string(QStringLiteral("com.example"))}).toXml());
    makeBundle(QStringLiteral("NumericId.app"), infoWithIdentifier(PlistValue::integer(7)).toXml());
    makeBundle(QStringLiteral("NoId.app"), PlistValue::dictionary().toBinary());
    QVERIFY(
        QDir().mkpath(m_folder.filePath(QStringLiteral("InfoIsFolder.app/Contents/Info.plist"))));
    QFile plainFile(m_folder.filePath(QStringLiteral("Document.app")));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(m_folder.filePath(QStringLiteral("Safari.app")),
                        m_folder.filePath(QStringLiteral("Linked.app"))));
}

void TestBundleInspector::bundleIdentifier_data() {
    QTest::addColumn<QString>("name");     // inside the temporary folder
    QTest::addColumn<QString>("expected"); // null: none

    QTest::newRow("xml info") << QStringLiteral("Safari.app") << QStringLiteral("com.apple.Safari");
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
    QTest::newRow("inside a bundle") << QStringLiteral("Safari.app/Contents") << QString();
}

void TestBundleInspector::bundleIdentifier() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const LinuxBundleInspector inspector;
    const std::optional<QString> identifier =
        inspector.bundleIdentifier(m_folder.path() + QLatin1Char('/') + name);
    QCOMPARE(identifier.has_value(), !expected.isNull());
    if (identifier) {
        QCOMPARE(*identifier, expected);
    }
    QVERIFY(!inspector.bundleIdentifier(QString()));
}

void TestBundleInspector::displayName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("application") << QStringLiteral("/Applications/Safari.app")
                                 << QStringLiteral("Safari.app");
    QTest::newRow("trailing slash") << QStringLiteral("/Applications/Visual Studio Code.app/")
                                    << QStringLiteral("Visual Studio Code.app");
    QTest::newRow("slashes") << QStringLiteral("/Users/me/Downloads//")
                             << QStringLiteral("Downloads");
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    QTest::newRow("root slashes") << QStringLiteral("//") << QStringLiteral("/");
    QTest::newRow("relative") << QStringLiteral("Notes.txt") << QStringLiteral("Notes.txt");
    QTest::newRow("unicode") << QStringLiteral("/Users/me/Téléchargements")
                             << QStringLiteral("Téléchargements");
    QTest::newRow("empty") << QString() << QString();
}

void TestBundleInspector::displayName() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(LinuxBundleInspector().displayName(path), expected);
}

QTEST_GUILESS_MAIN(TestBundleInspector)
#include "tst_bundle_inspector.moc"
