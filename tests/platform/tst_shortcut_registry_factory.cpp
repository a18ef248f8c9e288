// Which shortcut registry a session gets, and what a session without global shortcuts keeps.

#include "fakes/FakeUserDefaults.h"
#include "platform/linux/ShortcutRegistryFactory.h"

#include <QScopeGuard>
#include <QTest>

using moorvane::ShortcutRegistryFactory;
using moorvane::fakes::FakeUserDefaults;
using Session = ShortcutRegistryFactory::Session;
using Outcome = moorvane::platform::ShortcutRegistry::Outcome;

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnvironment() {
        if (m_wasSet) {
            qputenv(m_name, m_saved);
        } else {
            qunsetenv(m_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace

class TestShortcutRegistryFactory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void session_data();
    void session();
    void waylandSessionKeepsWhatWasRecorded();
};

void TestShortcutRegistryFactory::session_data() {
    QTest::addColumn<QString>("qtPlatform"); // empty: no GUI application
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("x11Display");
    QTest::addColumn<Session>("expected");

    QTest::newRow("X11 session") << "xcb" << QByteArray() << QByteArray(":0") << Session::x11;
    QTest::newRow("Qt on Wayland, Xwayland next to it")
        << "wayland" << QByteArray("wayland-0") << QByteArray(":0") << Session::wayland;
    QTest::newRow("Qt on Wayland with EGL")
        << "wayland-egl" << QByteArray("wayland-0") << QByteArray() << Session::wayland;
    QTest::newRow("Qt on Xwayland")
        << "xcb" << QByteArray("wayland-0") << QByteArray(":0") << Session::x11;
    QTest::newRow("no GUI, Wayland only")
        << QString() << QByteArray("wayland-0") << QByteArray() << Session::wayland;
    QTest::newRow("no GUI, X11") << QString() << QByteArray() << QByteArray(":1") << Session::x11;
    // The X11 registry tells for itself that there is no display.
    QTest::newRow("no display at all") << QString() << QByteArray() << QByteArray() << Session::x11;
}

void TestShortcutRegistryFactory::session() {
    QFETCH(QString, qtPlatform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, x11Display);
    QFETCH(Session, expected);
    QCOMPARE(ShortcutRegistryFactory::session(qtPlatform, waylandDisplay, x11Display), expected);
}

void TestShortcutRegistryFactory::waylandSessionKeepsWhatWasRecorded() {
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-0");
    const ScopedEnvironment noX11("DISPLAY", QByteArray());
    const QString name = QStringLiteral("nextDock");
    FakeUserDefaults settings;
    settings.setValue(QStringLiteral("shortcuts/nextDock"), QStringLiteral("Ctrl+Alt+1"));
    const auto registry = ShortcutRegistryFactory::create(settings);

    QVERIFY(!registry->isAvailable());
    QVERIFY(registry->unavailableReason().contains(QStringLiteral("X11 session")));
    registry->define(name);
    registry->setKeyUpAction(name, [] { QFAIL("Nothing fires without global shortcuts."); });
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    const auto recording = registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+2"));
    QCOMPARE(recording.outcome, Outcome::unavailable);
    QCOMPARE(recording.reason, registry->unavailableReason());
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    registry->removeAction(name);
    // A deleted dock's combination is forgotten all the same.
    registry->reset(name);
    QCOMPARE(registry->keyCombination(name), QString());
}

QTEST_GUILESS_MAIN(TestShortcutRegistryFactory)
#include "tst_shortcut_registry_factory.moc"
