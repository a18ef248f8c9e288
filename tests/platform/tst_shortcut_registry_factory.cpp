// Which shortcut registry a session gets, and what a session without global shortcuts keeps.

#include "fakes/FakeUserDefaults.h"
#include "platform/linux/desktop/PortalShortcutRegistry.h"
#include "platform/linux/desktop/ShortcutRegistryFactory.h"
#include "platform/linux/desktop/UnavailableShortcutRegistry.h"
#include "platform/linux/desktop/X11ShortcutRegistry.h"
#include "support/PrivateSessionBus.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>

using moorvane::PortalShortcutRegistry;
using moorvane::ShortcutRegistryFactory;
using moorvane::UnavailableShortcutRegistry;
using moorvane::X11ShortcutRegistry;
using moorvane::fakes::FakeUserDefaults;
using moorvane::testing::PrivateSessionBus;
using Session = ShortcutRegistryFactory::Session;
using Outcome = moorvane::platform::ShortcutRegistry::Outcome;

using moorvane::testing::ScopedEnvironment;

namespace {

// What the desktop's portal offers, as far as the factory looks.
enum class Portal { globalShortcuts, otherInterfacesOnly, tooSlow };

// Stands in for the desktop portal's GlobalShortcuts interface. Because the object is exported
// with all its properties, reading the version property over D-Bus calls version(). That call
// first sleeps for the stall given to the constructor, so the "tooSlow" rows delay the answer by
// 1500 ms and the 0 ms rows answer at once.
class FakeShortcutsPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version CONSTANT)

public:
    explicit FakeShortcutsPortal(unsigned long stallMs)
        : m_stallMs(stallMs) {}

    uint version() const {
        // The sleep blocks the portal thread's event loop. Every D-Bus call to this object waits
        // until it ends, not only the version read.
        QThread::msleep(m_stallMs);
        return 1;
    }

private:
    unsigned long m_stallMs;
};

// The portal answers in a thread of its own: the factory waits for it on the main one.
class PortalThread final : public QThread {
public:
    PortalThread(const QString &address, Portal portal)
        : m_address(address)
        , m_portal(portal) {}
    // quit() ends exec() and wait() joins the thread. If registration failed, run() never entered
    // exec() and returns by itself, so wait() still finishes.
    ~PortalThread() override {
        quit();
        wait();
    }
    PortalThread(const PortalThread &) = delete;
    PortalThread &operator=(const PortalThread &) = delete;

    // Blocks until run() has tried to export the object and claim the name, then reports whether
    // both worked. Acquiring the semaphore orders the read of m_started after run() has written
    // it.
    bool startPortal() {
        start();
        m_ready.acquire();
        return m_started;
    }

protected:
    void run() override {
        // Each connection needs a name of its own. connectToBus() with a name that is already in
        // use hands back the existing connection instead of opening a fresh one.
        static std::atomic<int> serial = 0;
        const QString name = QStringLiteral("portal-%1").arg(++serial);
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
            // The object is created on this thread, so incoming D-Bus calls are served here. The
            // main thread can block inside the factory while this thread answers.
            FakeShortcutsPortal shortcuts(m_portal == Portal::tooSlow ? 1500 : 0);
            QObject other;
            // For "otherInterfacesOnly" a bare QObject is exported at the portal path. The path
            // and service name exist, but no GlobalShortcuts interface or version property does.
            QObject *const portal = m_portal == Portal::otherInterfacesOnly ? &other : &shortcuts;
            // The && skips claiming the service name when exporting the object fails, so the name
            // is never owned without an object behind it.
            m_started = bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                           portal, QDBusConnection::ExportAllProperties) &&
                        bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
            // Released before exec(), so startPortal() returns while the loop runs. It is also
            // released after a failure, so the main thread never hangs.
            m_ready.release();
            if (m_started) {
                exec();
            }
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    QString m_address;
    Portal m_portal;
    QSemaphore m_ready;
    // Written on the portal thread and read on the main thread.
    std::atomic<bool> m_started = false;
};

// A connection to a socket path that is not expected to exist, so it is never connected. It stands
// for a session without a bus.
QDBusConnection nowhere() {
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/moorvane-bus"),
                                         QStringLiteral("nowhere"));
}

} // namespace

class TestShortcutRegistryFactory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void session_data();
    void session();
    void waylandSessionKeepsWhatWasRecorded();
    void picksTheRegistry_data();
    void picksTheRegistry();

private:
    // One private session bus shared by every row. picksTheRegistry() starts it the first time a
    // row needs it.
    PrivateSessionBus m_bus;
};

// The rows show the rule. A non-empty Qt platform decides the session: "xcb" gives x11 even with
// WAYLAND_DISPLAY set, and "wayland-egl" gives wayland. With no platform, a Wayland display gives
// wayland, and anything else gives x11, even with no display at all.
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
    // session() is given the three values directly, so these rows need no environment changes.
    QCOMPARE(ShortcutRegistryFactory::session(qtPlatform, waylandDisplay, x11Display), expected);
}

// With WAYLAND_DISPLAY set, DISPLAY empty and no reachable bus, create() is expected to give an
// unavailable registry. That registry still reads and clears the stored combinations.
void TestShortcutRegistryFactory::waylandSessionKeepsWhatWasRecorded() {
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-0");
    const ScopedEnvironment noX11("DISPLAY", QByteArray());
    const QString name = QStringLiteral("nextDock");
    FakeUserDefaults settings;
    // The stored combination is keyed by "shortcuts/" followed by the shortcut's name.
    settings.setValue(QStringLiteral("shortcuts/nextDock"), QStringLiteral("Ctrl+Alt+1"));
    const auto registry = ShortcutRegistryFactory::create(settings, nowhere());

    QVERIFY(!registry->isAvailable());
    QVERIFY(registry->unavailableReason().contains(QStringLiteral("X11 session")));
    registry->define(name);
    // Registering an action is accepted, but calling it would fail the test.
    registry->setKeyUpAction(name, [] { QFAIL("Nothing fires without global shortcuts."); });
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    // Recording is refused with the registry's own reason. The stored "Ctrl+Alt+1" stays in place
    // instead of becoming "Ctrl+Alt+2".
    const auto recording = registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+2"));
    QCOMPARE(recording.outcome, Outcome::unavailable);
    QCOMPARE(recording.reason, registry->unavailableReason());
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    // Removing the action leaves the combination stored. Only reset() clears it, after which
    // keyCombination() returns an empty string.
    registry->removeAction(name);
    // A deleted dock's combination is forgotten all the same.
    registry->reset(name);
    QCOMPARE(registry->keyCombination(name), QString());
}

// Every Wayland row without a working portal expects the unavailable registry. The X11 row expects
// key grabs even though a working portal is present.
void TestShortcutRegistryFactory::picksTheRegistry_data() {
    QTest::addColumn<Session>("session");
    QTest::addColumn<std::optional<Portal>>("portal"); // none: nobody owns the portal's name
    QTest::addColumn<bool>("bus");
    QTest::addColumn<QString>("expected"); // the registry's class

    const std::optional<Portal> none;
    QTest::newRow("Wayland with the portal")
        << Session::wayland << std::optional(Portal::globalShortcuts) << true << "portal";
    QTest::newRow("Wayland, portal without global shortcuts")
        << Session::wayland << std::optional(Portal::otherInterfacesOnly) << true << "unavailable";
    QTest::newRow("Wayland, portal too slow to answer")
        << Session::wayland << std::optional(Portal::tooSlow) << true << "unavailable";
    QTest::newRow("Wayland without a portal") << Session::wayland << none << true << "unavailable";
    QTest::newRow("Wayland without a bus") << Session::wayland << none << false << "unavailable";
    // Key grabs work better than the portal where they work at all.
    QTest::newRow("X11 with the portal")
        << Session::x11 << std::optional(Portal::globalShortcuts) << true << "x11";
}

void TestShortcutRegistryFactory::picksTheRegistry() {
    QFETCH(Session, session);
    QFETCH(std::optional<Portal>, portal);
    QFETCH(bool, bus);
    QFETCH(QString, expected);
    // Only rows that need a bus start dbus-daemon, and only once, since the address stays set
    // afterwards. If start() also returns an empty address, the row is skipped.
    if (bus && m_bus.address().isEmpty() && m_bus.start().isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    const bool wayland = session == Session::wayland;
    const ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", wayland ? "wayland-0" : QByteArray());
    // An X display that is not there: the X11 registry says so for itself.
    const ScopedEnvironment x11Display("DISPLAY", wayland ? QByteArray() : ":75");
    // Declared before the client and the registry, so it is destroyed after them. The portal keeps
    // answering until the registry is gone.
    std::optional<PortalThread> thread;
    if (portal) {
        // Built in place because PortalThread can be neither copied nor moved.
        thread.emplace(m_bus.address(), *portal);
        QVERIFY(thread->startPortal());
    }
    // Each row gets a fresh client connection name, so a row never reuses an earlier row's
    // connection.
    static int serial = 0;
    const QDBusConnection client =
        bus ? QDBusConnection::connectToBus(m_bus.address(),
                                            QStringLiteral("factory-%1").arg(++serial))
            : nowhere();
    FakeUserDefaults settings;

    const auto registry = ShortcutRegistryFactory::create(settings, client);
    QString kind;
    // If none of the three casts matches, kind stays empty and the comparison below fails.
    if (dynamic_cast<PortalShortcutRegistry *>(registry.get())) {
        kind = QStringLiteral("portal");
        // A portal registry must report itself available. An unavailable one must name the X11
        // session in its reason. The X11 row checks only the type, since display ":75" does not
        // exist.
        QVERIFY(registry->isAvailable());
    } else if (dynamic_cast<UnavailableShortcutRegistry *>(registry.get())) {
        kind = QStringLiteral("unavailable");
        QVERIFY(registry->unavailableReason().contains(QStringLiteral("X11 session")));
    } else if (dynamic_cast<X11ShortcutRegistry *>(registry.get())) {
        kind = QStringLiteral("x11");
    }
    QCOMPARE(kind, expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestShortcutRegistryFactory)
#include "tst_shortcut_registry_factory.moc"
