// Starting at login: the sentence for each status of the login item, turning it on and off
// (and asking the system nothing when it is already as wanted), and telling a start at login
// from the command line.

#include "core/lifecycle/LaunchAtLoginService.h"
#include "core/lifecycle/LoginLaunchDetector.h"
#include "fakes/FakeLoginItemRegistry.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace moorvane;
using Status = platform::LoginItemRegistry::Status;

// Each check has a _data slot whose rows QtTest feeds one at a time to the slot of the same name.
class LaunchAtLoginTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusInWords_data();
    void statusInWords();
    void setEnabled_data();
    void setEnabled();
    void refusalIsReported_data();
    void refusalIsReported();
    void loginLaunch_data();
    void loginLaunch();
};

// One row per named status, plus a value cast from 7, which must fall back to the unknown
// sentence. In these rows, only Status::enabled gives isEnabled true.
void LaunchAtLoginTest::statusInWords_data() {
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("not registered")
        << Status::notRegistered << false << "Moorvane does not open when you log in.";
    QTest::newRow("enabled") << Status::enabled << true << "Moorvane opens when you log in.";
    QTest::newRow("requires approval")
        << Status::requiresApproval << false
        << QStringLiteral(
               "macOS waits for your approval in System Settings → General → Login Items.");
    QTest::newRow("not found") << Status::notFound << false
                               << "macOS cannot find the login item. Put Moorvane in the "
                                  "Applications folder, then try again.";
    QTest::newRow("unknown") << Status::unknown << false << "Login status is not known.";
    QTest::newRow("a value from a newer system")
        << static_cast<Status>(7) << false << "Login status is not known.";
}

// status() must hand back exactly the value the registry reports, even one outside the enum's
// names.
void LaunchAtLoginTest::statusInWords() {
    QFETCH(Status, status);
    QFETCH(bool, enabled);
    QFETCH(QString, sentence);
    fakes::FakeLoginItemRegistry registry;
    registry.setStatus(status);
    const LaunchAtLoginService service(registry);
    QCOMPARE(service.statusDescription(), sentence);
    QCOMPARE(service.isEnabled(), enabled);
    QCOMPARE(service.status(), status);
}

void LaunchAtLoginTest::setEnabled_data() {
    QTest::addColumn<Status>("before");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<int>("registerCalls");
    QTest::addColumn<int>("unregisterCalls");

    // Already as wanted: the system is not asked.
    QTest::newRow("on when enabled") << Status::enabled << true << 0 << 0;
    QTest::newRow("off when not registered") << Status::notRegistered << false << 0 << 0;
    // Every other status is asked, even one that is off in practice.
    QTest::newRow("on when not registered") << Status::notRegistered << true << 1 << 0;
    QTest::newRow("on when not found") << Status::notFound << true << 1 << 0;
    QTest::newRow("on when awaiting approval") << Status::requiresApproval << true << 1 << 0;
    QTest::newRow("on when unknown") << Status::unknown << true << 1 << 0;
    QTest::newRow("off when enabled") << Status::enabled << false << 0 << 1;
    QTest::newRow("off when not found") << Status::notFound << false << 0 << 1;
    QTest::newRow("off when awaiting approval") << Status::requiresApproval << false << 0 << 1;
    QTest::newRow("off when unknown") << Status::unknown << false << 0 << 1;
}

// setEnabled returns nullopt on success. The registry's call counts show whether it was asked at
// all, and in every row isEnabled afterwards must equal the wanted state.
void LaunchAtLoginTest::setEnabled() {
    QFETCH(Status, before);
    QFETCH(bool, wanted);
    QFETCH(int, registerCalls);
    QFETCH(int, unregisterCalls);
    fakes::FakeLoginItemRegistry registry;
    registry.setStatus(before);
    LaunchAtLoginService service(registry);

    QCOMPARE(service.setEnabled(wanted), std::nullopt);
    QCOMPARE(registry.registerCalls(), registerCalls);
    QCOMPARE(registry.unregisterCalls(), unregisterCalls);
    QCOMPARE(service.isEnabled(), wanted);
}

// Each row starts from the state opposite the wanted one, so the registry really is asked.
void LaunchAtLoginTest::refusalIsReported_data() {
    QTest::addColumn<Status>("before");
    QTest::addColumn<bool>("wanted");

    QTest::newRow("turning on") << Status::notRegistered << true;
    QTest::newRow("turning off") << Status::enabled << false;
}

// With a failure set, setEnabled returns the registry's reason unchanged and the status stays as
// it was. The single call counted shows the refusal is not retried.
void LaunchAtLoginTest::refusalIsReported() {
    QFETCH(Status, before);
    QFETCH(bool, wanted);
    const QString reason = QStringLiteral("Moorvane cannot write its login item: no space");
    fakes::FakeLoginItemRegistry registry;
    registry.setStatus(before);
    registry.setFailure(reason);
    LaunchAtLoginService service(registry);

    QCOMPARE(service.setEnabled(wanted), std::optional<QString>(reason));
    QCOMPARE(service.status(), before);
    QCOMPARE(registry.registerCalls() + registry.unregisterCalls(), 1);
}

// The first argument is treated as the program, so the flag counts only in a later position and
// only as an exact match. The flag alone, the flag with "=no", the flag in capitals, or the flag
// without its first character all give false.
void LaunchAtLoginTest::loginLaunch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("atLogin");

    const QString program = QStringLiteral("/usr/bin/moorvane-app");
    const QString flag = platform::LoginItemRegistry::loginLaunchArgument;
    QTest::newRow("started by the user") << QStringList{program} << false;
    QTest::newRow("started by the login item") << QStringList{program, flag} << true;
    QTest::newRow("flag among others")
        << QStringList{program, QStringLiteral("-platform"), QStringLiteral("xcb"), flag} << true;
    QTest::newRow("no arguments at all") << QStringList{} << false;
    QTest::newRow("a program of that name") << QStringList{flag} << false;
    QTest::newRow("something like it")
        << QStringList{program, flag + QStringLiteral("=no"), flag.toUpper(), flag.mid(1)} << false;
}

void LaunchAtLoginTest::loginLaunch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, atLogin);
    // An empty list gives false rather than failing.
    QCOMPARE(LoginLaunchDetector::launchedAtLogin(arguments), atLogin);
}

MOORVANE_TEST_GUILESS_MAIN(LaunchAtLoginTest)
#include "tst_launch_at_login.moc"
