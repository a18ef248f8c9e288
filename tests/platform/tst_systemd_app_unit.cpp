/*
 * Checks that SystemdAppUnit::applicationId pulls an application ID out of the text of a process's
 * cgroup file, or yields none. Each data row pairs a cgroup text with the expected ID, and a null
 * QString stands for std::nullopt. The test function fetches both and compares them with the
 * function's result.
 */
#include "platform/linux/apps/SystemdAppUnit.h"
#include "support/TestRegistry.h"

#include <QTest>

using moorvane::SystemdAppUnit;

class TestSystemdAppUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applicationId_data();
    void applicationId();
};

void TestSystemdAppUnit::applicationId_data() {
    QTest::addColumn<QByteArray>("cgroup"); // the text of /proc/PID/cgroup
    QTest::addColumn<QString>("expected");  // null: none

    // Shared prefix for most rows: the unified-hierarchy line ("0::") down to the user manager's
    // app.slice. Each row appends only a unit name and, usually, the newline.
    const QByteArray apps = "0::/user.slice/user-1000.slice/user@1000.service/app.slice/";
    QTest::newRow("GNOME's scope") << apps + "app-gnome-org.gnome.Nautilus-4242.scope\n"
                                   << "org.gnome.Nautilus";
    QTest::newRow("scope without launcher") << apps + "app-org.kde.konsole-a1b2c3.scope\n"
                                            << "org.kde.konsole";
    // Unit names escape a dash as \x2d, and the expected ID has it decoded. The plain dash before
    // 17 still splits off the random part.
    QTest::newRow("escaped dashes") << apps + "app-gnome-my\\x2dtool\\x2d2-17.scope\n"
                                    << "my-tool-2";
    // Several escapes may spell the bytes of one UTF-8 character, so they must be joined and
    // decoded as UTF-8 to give the expected text.
    QTest::newRow("escaped UTF-8") << apps + "app-gnome-caf\\xc3\\xa9-17.scope\n"
                                   << QStringLiteral("caf\u00e9");
    QTest::newRow("service with instance") << apps + "app-gnome-org.gnome.Calendar@a1b2.service\n"
                                           << "org.gnome.Calendar";
    QTest::newRow("service alone") << apps + "app-org.example.Daemon.service\n"
                                   << "org.example.Daemon";
    QTest::newRow("service of a launcher") << apps + "app-flatpak-org.example.Chat@7.service\n"
                                           << "org.example.Chat";
    // Only the "1:name=systemd" and "0::" lines are read here. The cpu line names another app
    // first and the last line stops at user.slice, so only the middle line yields the ID.
    QTest::newRow("legacy hierarchies")
        << QByteArray("12:cpu,cpuacct:/app-gnome-wrong-1.scope\n"
                      "1:name=systemd:/user.slice/user-1000.slice/user@1000.service/app.slice/"
                      "app-gnome-firefox-99.scope\n0::/user.slice\n")
        << "firefox";
    QTest::newRow("no newline at the end") << apps + "app-gnome-gedit-5.scope"
                                           << "gedit";

    // From here on, every row expects no ID.
    QTest::newRow("a login session")
        << QByteArray("0::/user.slice/user-1000.slice/session-2.scope\n") << QString();
    QTest::newRow("the applications' slice")
        << QByteArray("0::/user.slice/user-1000.slice/user@1000.service/app.slice\n") << QString();
    // The last path component lacks the app- prefix, so the app slice above it does not count.
    QTest::newRow("a terminal's tab") << apps + "app-org.gnome.Terminal.slice/vte-spawn-1.scope\n"
                                      << QString();
    // A controller line of another kind is ignored even when it names an app scope.
    QTest::newRow("another controller only")
        << QByteArray("4:memory:/app-gnome-gedit-5.scope\n") << QString();
    // A scope needs a random part after the ID and has at most launcher, ID and random part, so
    // four dash-separated parts are refused. A service allows at most launcher and ID, so three
    // parts are refused.
    QTest::newRow("scope without its random part") << apps + "app-firefox.scope\n" << QString();
    QTest::newRow("scope of too many parts") << apps + "app-a-b-c-d.scope\n" << QString();
    QTest::newRow("service of too many parts") << apps + "app-a-b-c.service\n" << QString();
    // A \x escape needs two hexadecimal digits; a short or non-hexadecimal one makes the whole
    // name refused rather than kept as written.
    QTest::newRow("cut escape") << apps + "app-gnome-foo\\x2-1.scope\n" << QString();
    QTest::newRow("not hexadecimal") << apps + "app-gnome-foo\\xzz-1.scope\n" << QString();
    QTest::newRow("empty ID") << apps + "app-gnome--1.scope\n" << QString();
    QTest::newRow("not an application's") << apps + "dbus-:1.2-org.gnome.Shell@0.service\n"
                                          << QString();
    QTest::newRow("root") << QByteArray("0::/\n") << QString();
    // Empty input, with no line at all, also yields none.
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestSystemdAppUnit::applicationId() {
    QFETCH(QByteArray, cgroup);
    QFETCH(QString, expected);
    // QCOMPARE needs both sides as std::optional<QString>, so a null expected becomes
    // std::nullopt.
    QCOMPARE(SystemdAppUnit::applicationId(cgroup),
             expected.isNull() ? std::nullopt : std::optional<QString>(expected));
}

MOORVANE_TEST_APPLESS_MAIN(TestSystemdAppUnit)
#include "tst_systemd_app_unit.moc"
