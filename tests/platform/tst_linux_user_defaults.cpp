#include "platform/linux/system/LinuxUserDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using moorvane::LinuxUserDefaults;

// QSettings fixes the user's configuration folder the first time it is used in a process, so
// every case shares the one folder set up before any settings object exists.
class TestLinuxUserDefaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unsetKey();
    void valueOutlivesInstance_data();
    void valueOutlivesInstance();
    void laterValueReplacesEarlier();

private:
    QStringList settingsFiles() const {
        return QDir(m_config.filePath(QStringLiteral("Moorvane"))).entryList(QDir::Files);
    }

    QTemporaryDir m_config;
};

void TestLinuxUserDefaults::initTestCase() {
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestLinuxUserDefaults::unsetKey() {
    const LinuxUserDefaults defaults;
    QVERIFY(!defaults.value(QStringLiteral("neverSet")).isValid());
    QCOMPARE(defaults.boolValue(QStringLiteral("neverSet"), true), true);
    QCOMPARE(defaults.boolValue(QStringLiteral("neverSet"), false), false);
    QVERIFY(settingsFiles().isEmpty());
}

void TestLinuxUserDefaults::valueOutlivesInstance_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("whenAbsent"); // the default boolValue is asked with

    QTest::newRow("true over a false default") << "confirmSwitch" << QVariant(true) << false;
    QTest::newRow("false over a true default") << "quitApplications" << QVariant(false) << true;
    QTest::newRow("string") << "lastDock" << QVariant(QStringLiteral("Travail é")) << false;
    QTest::newRow("number") << "windowWidth" << QVariant(640) << false;
    QTest::newRow("key with a group") << "switching/quitOthers" << QVariant(true) << false;
}

void TestLinuxUserDefaults::valueOutlivesInstance() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, whenAbsent);
    LinuxUserDefaults writer;
    writer.setValue(key, value);
    // A new instance reads it while the writer still lives.
    const LinuxUserDefaults reader;
    QVERIFY(reader.value(key).isValid());
    QCOMPARE(reader.value(key).toString(), value.toString());
    if (value.typeId() == QMetaType::Bool) {
        QCOMPARE(reader.boolValue(key, whenAbsent), value.toBool());
    }
    // On disk at once, where XDG_CONFIG_HOME says: read within this process, the value could
    // come from memory that QSettings shares between its objects.
    const QStringList files = settingsFiles();
    QCOMPARE(files.size(), 1);
    QFile file(m_config.filePath(QStringLiteral("Moorvane/") + files.constFirst()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(key.section(QLatin1Char('/'), -1).toUtf8()));
}

void TestLinuxUserDefaults::laterValueReplacesEarlier() {
    LinuxUserDefaults first;
    first.setValue(QStringLiteral("replaced"), true);
    LinuxUserDefaults second;
    second.setValue(QStringLiteral("replaced"), false);
    QCOMPARE(LinuxUserDefaults().boolValue(QStringLiteral("replaced"), true), false);
}

MOORVANE_TEST_GUILESS_MAIN(TestLinuxUserDefaults)
#include "tst_linux_user_defaults.moc"
