// The desktop's appearance and accessibility preferences as LinuxAccessibilitySettings reads
// them from a settings portal of the test's own, on a session bus of the test's own, and the
// overrides for desktops that say nothing.

#include "fakes/FakeUserDefaults.h"
#include "platform/linux/desktop/LinuxAccessibilitySettings.h"
#include "support/PrivateSessionBus.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>
#include <optional>

using moorvane::LinuxAccessibilitySettings;
using moorvane::fakes::FakeUserDefaults;
using moorvane::platform::ColorScheme;
using moorvane::testing::PrivateSessionBus;
using SettingsTree = QMap<QString, QVariantMap>;
using OptionalScheme = std::optional<ColorScheme>;

// Lets QTest columns and QFETCH carry std::optional<ColorScheme>; QTest::addColumn needs a
// registered meta type for every column type.
Q_DECLARE_METATYPE(OptionalScheme)

using moorvane::testing::ScopedEnvironment;

namespace {

// PortalThread registers FakePortal on the private bus under this service name and object path, so
// a settings object built on that bus reaches the fake and not a real desktop portal.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// Matches FakePortal's Q_CLASSINFO interface; ignoresOtherSenders uses it to build a signal that
// is identical to the portal's except for its sender.
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
// The animations key is looked up in the interface group, while the colour scheme and contrast
// keys are looked up in the appearance group; otherSettingsChangeNothing swaps keys and groups to
// show the group matters.
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString animationKey = QStringLiteral("enable-animations");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString contrastKey = QStringLiteral("contrast");

// initTestCase unsets each of these so the developer's own environment cannot change an expected
// result; each data row then sets at most one of them through ScopedEnvironment.
const char *const overrideVariables[] = {"MOORVANE_REDUCE_MOTION", "MOORVANE_REDUCE_TRANSPARENCY",
                                         "MOORVANE_COLOR_SCHEME"};

// What the fake portal answers; the test sets it while the portal runs in its own thread.
struct PortalBehaviour {
    // Takes the lock because ReadAll copies settings on the portal thread; insert replaces an
    // existing key, which lets keepsTheAnswers change a value after the first read.
    void set(const QString &group, const QString &key, const QVariant &value) {
        const QMutexLocker lock(&mutex);
        settings[group].insert(key, value);
    }

    // Guards settings and stallMs only; reads is atomic and is counted outside the lock.
    QMutex mutex;
    SettingsTree settings;     // what the desktop knows
    unsigned long stallMs = 0; // a portal too busy to answer in time
    // One per ReadAll call, counted before any stall, so keepsTheAnswers and
    // followsThePortalsChanges can show that the settings object asked the portal exactly once.
    std::atomic<int> reads = 0;
};

// Exported by PortalThread with all its slots and signals; the class info turns ReadAll into a
// D-Bus method and SettingChanged into a D-Bus signal of the portal's Settings interface.
class FakePortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(PortalBehaviour &behaviour)
        : m_behaviour(behaviour) {}

    // Must run on the portal's own thread (PortalThread::announce sees to that), so the signal
    // goes out on the connection that owns the portal's service name.
    void announce(const QString &group, const QString &key, const QVariant &value) {
        Q_EMIT SettingChanged(group, key, QDBusVariant(value));
    }

public Q_SLOTS:
    // Copies the tree and the stall under the lock, then sleeps outside it, so the test can clear
    // stallMs while an earlier call is still sleeping. Only the requested groups that exist are
    // returned: asking for both groups when only the interface group is set gives a one-entry map,
    // with no error for the missing group.
    SettingsTree ReadAll(const QStringList &groups) {
        ++m_behaviour.reads;
        SettingsTree settings;
        unsigned long stall = 0;
        {
            const QMutexLocker lock(&m_behaviour.mutex);
            settings = m_behaviour.settings;
            stall = m_behaviour.stallMs;
        }
        if (stall > 0) {
            QThread::msleep(stall);
        }
        SettingsTree asked;
        for (const QString &group : groups) {
            if (settings.contains(group)) {
                asked.insert(group, settings.value(group));
            }
        }
        return asked;
    }

Q_SIGNALS:
    // The value travels as a D-Bus variant, the same way the impostor in ignoresOtherSenders wraps
    // it.
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    // Not owned: every test declares its PortalBehaviour before the PortalThread, so the behaviour
    // outlives the portal that reads it.
    PortalBehaviour &m_behaviour;
};

// The portal answers in a thread of its own: the settings object waits for it on the main one.
class PortalThread final : public QThread {
public:
    PortalThread(const QString &address, PortalBehaviour &behaviour)
        : m_address(address)
        , m_behaviour(behaviour) {}
    // Stops the portal's event loop and joins the thread, so the FakePortal inside run() and its
    // connection are gone before the behaviour is destroyed. If registration failed, run() never
    // reached exec() and wait() returns once it ends.
    ~PortalThread() override {
        quit();
        wait();
    }
    PortalThread(const PortalThread &) = delete;
    PortalThread &operator=(const PortalThread &) = delete;

    // Blocks until run() has either registered the portal or given up; on true the service name is
    // already owned, so a settings object built afterwards finds it.
    bool startPortal() {
        start();
        m_ready.acquire();
        return m_portal != nullptr;
    }

    // Runs FakePortal::announce on the portal thread and waits until the signal has been emitted.
    // It must be called from another thread and only after startPortal returned true, because
    // m_portal is read once here.
    void announce(const QString &group, const QString &key, const QVariant &value) {
        FakePortal *portal = m_portal;
        QMetaObject::invokeMethod(
            portal, [=] { portal->announce(group, key, value); }, Qt::BlockingQueuedConnection);
    }

protected:
    void run() override {
        // A fresh connection name for each portal: QDBusConnection names are process-wide, and
        // connectToBus with a name already in use would hand back the existing connection instead
        // of opening a new one.
        static std::atomic<int> serial = 0;
        const QString name = QStringLiteral("portal-%1").arg(++serial);
        {
            // The inner scope destroys the portal and this handle before disconnectFromBus. The
            // connection is created in this thread, so calls to the portal are delivered through
            // the exec() loop here.
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
            FakePortal portal(m_behaviour);
            if (bus.registerObject(portalPath, &portal,
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllSignals) &&
                bus.registerService(portalService)) {
                // Set only when both the object and the service name are registered; m_ready is
                // released either way, so startPortal never waits forever.
                m_portal = &portal;
            }
            m_ready.release();
            if (m_portal) {
                exec();
            }
            // Cleared because the local portal is about to be destroyed when the scope ends.
            m_portal = nullptr;
            bus.unregisterObject(portalPath);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    QString m_address;
    PortalBehaviour &m_behaviour;
    QSemaphore m_ready;
    // Atomic because it is written on the portal thread and read on the main thread in startPortal
    // and announce.
    std::atomic<FakePortal *> m_portal = nullptr;
};

// Each call opens a separately named connection, so the settings object, the impostor and any
// other client each have their own unique name on the bus.
QDBusConnection clientOf(const QString &address) {
    static int serial = 0;
    return QDBusConnection::connectToBus(address, QStringLiteral("client-%1").arg(++serial));
}

// Points at a socket path that does not exist, so the connection is never connected; withoutBus
// checks this before relying on it.
QDBusConnection nowhere() {
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/moorvane-bus"),
                                         QStringLiteral("nowhere"));
}

// Counts the change handler's calls.
struct ChangeCounter {
    // Replaces any handler the settings object already had; calls counts every invocation, and the
    // tests expect 0 or 1.
    explicit ChangeCounter(LinuxAccessibilitySettings &settings) {
        settings.setChangeHandler([this] { ++calls; });
    }
    int calls = 0;
};

} // namespace

class TestLinuxAccessibilitySettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void withoutBus_data();
    void withoutBus();
    void withoutPortal();
    void readsThePortal_data();
    void readsThePortal();
    void keepsTheAnswers();
    void followsThePortalsChanges_data();
    void followsThePortalsChanges();
    void otherSettingsChangeNothing();
    void ignoresOtherSenders();
    void asksAgainAfterNoAnswer();
    void overrides_data();
    void overrides();

private:
    // Started once for the whole test case; m_address stays empty when no session bus could be
    // started, and every bus test then skips.
    PrivateSessionBus m_bus;
    QString m_address;
};

// Unsets the overrides before anything reads them. SettingsTree is registered so QtDBus can
// marshal ReadAll's return value as a map of string to a map of string to variant.
void TestLinuxAccessibilitySettings::initTestCase() {
    for (const char *variable : overrideVariables) {
        qunsetenv(variable);
    }
    qDBusRegisterMetaType<SettingsTree>();
    m_address = m_bus.start();
}

// Shows that only the exact value "1" turns an override on ("0" and empty do not), and that scheme
// names are matched case-sensitively, so "Dark" gives no scheme.
void TestLinuxAccessibilitySettings::withoutBus_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<std::optional<QByteArray>>("value");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<OptionalScheme>("scheme");

    const OptionalScheme none;
    QTest::newRow("nothing set") << QByteArray("MOORVANE_REDUCE_MOTION")
                                 << std::optional<QByteArray>() << false << false << none;
    QTest::newRow("reduce motion 1") << QByteArray("MOORVANE_REDUCE_MOTION")
                                     << std::optional<QByteArray>("1") << true << false << none;
    QTest::newRow("reduce motion 0") << QByteArray("MOORVANE_REDUCE_MOTION")
                                     << std::optional<QByteArray>("0") << false << false << none;
    QTest::newRow("reduce motion empty") << QByteArray("MOORVANE_REDUCE_MOTION")
                                         << std::optional<QByteArray>("") << false << false << none;
    QTest::newRow("reduce transparency 1")
        << QByteArray("MOORVANE_REDUCE_TRANSPARENCY") << std::optional<QByteArray>("1") << false
        << true << none;
    QTest::newRow("dark") << QByteArray("MOORVANE_COLOR_SCHEME")
                          << std::optional<QByteArray>("dark") << false << false
                          << OptionalScheme(ColorScheme::dark);
    QTest::newRow("light") << QByteArray("MOORVANE_COLOR_SCHEME")
                           << std::optional<QByteArray>("light") << false << false
                           << OptionalScheme(ColorScheme::light);
    QTest::newRow("unknown scheme") << QByteArray("MOORVANE_COLOR_SCHEME")
                                    << std::optional<QByteArray>("Dark") << false << false << none;
}

void TestLinuxAccessibilitySettings::withoutBus() {
    QFETCH(QByteArray, variable);
    QFETCH(std::optional<QByteArray>, value);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, reduceTransparency);
    QFETCH(OptionalScheme, scheme);

    // An empty optional sets nothing; because initTestCase unset the variables, the row then runs
    // with none of them.
    const ScopedEnvironment forced(variable.constData(), value);
    const QDBusConnection bus = nowhere();
    QVERIFY(!bus.isConnected());
    // With no connection, only the environment can decide the three answers.
    const LinuxAccessibilitySettings settings(bus);
    QCOMPARE(settings.reduceMotion(), reduceMotion);
    QCOMPARE(settings.reduceTransparency(), reduceTransparency);
    QCOMPARE(settings.colorScheme(), scheme);
}

// The bus is up but nobody owns the portal name, so the answers fall back to no reduced motion, no
// reduced transparency and no scheme.
void TestLinuxAccessibilitySettings::withoutPortal() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), false);
    QCOMPARE(settings.reduceTransparency(), false);
    QCOMPARE(settings.colorScheme(), OptionalScheme());

    // Set after construction and still seen, so the environment is consulted on each call rather
    // than only when the object is built.
    const ScopedEnvironment forced("MOORVANE_REDUCE_MOTION", QByteArray("1"));
    QCOMPARE(settings.reduceMotion(), true);
}

// Rows map portal values to answers: animations false gives reduced motion, while the string
// "false" is ignored. A scheme of 1 means dark and 2 light, whether signed or unsigned; 0 or 7
// gives no scheme. Contrast 1 gives reduced transparency.
void TestLinuxAccessibilitySettings::readsThePortal_data() {
    // Invalid: the portal does not know the key.
    QTest::addColumn<QVariant>("animations");
    QTest::addColumn<QVariant>("colorScheme");
    QTest::addColumn<QVariant>("contrast");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<OptionalScheme>("scheme");

    const QVariant unknown;
    const OptionalScheme none;
    const OptionalScheme dark(ColorScheme::dark);
    const OptionalScheme light(ColorScheme::light);
    QTest::newRow("nothing known") << unknown << unknown << unknown << false << false << none;
    QTest::newRow("animations on")
        << QVariant(true) << unknown << unknown << false << false << none;
    QTest::newRow("animations off")
        << QVariant(false) << unknown << unknown << true << false << none;
    QTest::newRow("animations not a boolean")
        << QVariant(QStringLiteral("false")) << unknown << unknown << false << false << none;
    QTest::newRow("no scheme preference")
        << unknown << QVariant(0u) << unknown << false << false << none;
    QTest::newRow("prefers dark") << unknown << QVariant(1u) << unknown << false << false << dark;
    QTest::newRow("prefers light") << unknown << QVariant(2u) << unknown << false << false << light;
    QTest::newRow("scheme as a signed number")
        << unknown << QVariant(1) << unknown << false << false << dark;
    QTest::newRow("scheme out of range")
        << unknown << QVariant(7u) << unknown << false << false << none;
    QTest::newRow("normal contrast")
        << unknown << unknown << QVariant(0u) << false << false << none;
    QTest::newRow("high contrast") << unknown << unknown << QVariant(1u) << false << true << none;
    QTest::newRow("all three") << QVariant(false) << QVariant(1u) << QVariant(1u) << true << true
                               << dark;
}

void TestLinuxAccessibilitySettings::readsThePortal() {
    QFETCH(QVariant, animations);
    QFETCH(QVariant, colorScheme);
    QFETCH(QVariant, contrast);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, reduceTransparency);
    QFETCH(OptionalScheme, scheme);
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }

    PortalBehaviour behaviour;
    // An invalid QVariant row leaves the key out of the tree, so ReadAll's answer simply lacks it.
    if (animations.isValid()) {
        behaviour.set(interfaceGroup, animationKey, animations);
    }
    if (colorScheme.isValid()) {
        behaviour.set(appearanceGroup, colorSchemeKey, colorScheme);
    }
    if (contrast.isValid()) {
        behaviour.set(appearanceGroup, contrastKey, contrast);
    }
    // The portal is registered before the settings object is built, so its first question finds an
    // answer.
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());

    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), reduceMotion);
    QCOMPARE(settings.reduceTransparency(), reduceTransparency);
    QCOMPARE(settings.colorScheme(), scheme);
}

void TestLinuxAccessibilitySettings::keepsTheAnswers() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, false);
    behaviour.set(appearanceGroup, colorSchemeKey, 1u);
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());

    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), true);
    // Changed after the first read; the unchanged results below show that the first answer is kept
    // and the portal is not asked again.
    behaviour.set(interfaceGroup, animationKey, true);
    behaviour.set(appearanceGroup, colorSchemeKey, 2u);
    QCOMPARE(settings.reduceMotion(), true);
    QCOMPARE(settings.colorScheme(), OptionalScheme(ColorScheme::dark));
    QCOMPARE(settings.reduceTransparency(), false);
    // One question to the portal answers all three.
    QCOMPARE(behaviour.reads.load(), 1);
}

// Each row starts from the neutral values set in the test (animations on, scheme 0, contrast 0)
// and announces a single change away from them.
void TestLinuxAccessibilitySettings::followsThePortalsChanges_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<OptionalScheme>("scheme");

    QTest::newRow("animations off")
        << interfaceGroup << animationKey << QVariant(false) << true << false << OptionalScheme();
    QTest::newRow("dark") << appearanceGroup << colorSchemeKey << QVariant(1u) << false << false
                          << OptionalScheme(ColorScheme::dark);
    QTest::newRow("light") << appearanceGroup << colorSchemeKey << QVariant(2u) << false << false
                           << OptionalScheme(ColorScheme::light);
    QTest::newRow("high contrast")
        << appearanceGroup << contrastKey << QVariant(1u) << false << true << OptionalScheme();
}

void TestLinuxAccessibilitySettings::followsThePortalsChanges() {
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, reduceTransparency);
    QFETCH(OptionalScheme, scheme);
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, true);
    behaviour.set(appearanceGroup, colorSchemeKey, 0u);
    behaviour.set(appearanceGroup, contrastKey, 0u);
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    LinuxAccessibilitySettings settings(clientOf(m_address));
    ChangeCounter changes(settings);
    QCOMPARE(settings.reduceMotion(), false);

    // Returns once the portal has emitted; QTRY_COMPARE then waits for the signal to reach the
    // settings object and its handler.
    portal.announce(group, key, value);
    QTRY_COMPARE(changes.calls, 1);
    QCOMPARE(settings.reduceMotion(), reduceMotion);
    QCOMPARE(settings.reduceTransparency(), reduceTransparency);
    QCOMPARE(settings.colorScheme(), scheme);

    // The same value again is no change.
    portal.announce(group, key, value);
    QTest::qWait(100);
    QCOMPARE(changes.calls, 1);
    // Still one read, so the new value came from the signal and not from a fresh ReadAll.
    QCOMPARE(behaviour.reads.load(), 1);
}

// Announces an unrelated key, and two right keys in the wrong groups; all three must be ignored.
// The fixed 200 ms wait is there because nothing observable is expected to happen.
void TestLinuxAccessibilitySettings::otherSettingsChangeNothing() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, false);
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    LinuxAccessibilitySettings settings(clientOf(m_address));
    ChangeCounter changes(settings);
    QCOMPARE(settings.reduceMotion(), true);

    portal.announce(interfaceGroup, QStringLiteral("cursor-blink"), true);
    portal.announce(appearanceGroup, animationKey, true);
    portal.announce(interfaceGroup, colorSchemeKey, 1u);
    QTest::qWait(200);
    QCOMPARE(settings.reduceMotion(), true);
    QCOMPARE(settings.colorScheme(), OptionalScheme());
    QCOMPARE(changes.calls, 0);
}

void TestLinuxAccessibilitySettings::ignoresOtherSenders() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, true);
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    // Kept as its own handle so it can be pinged below; it is the connection the settings object
    // listens on.
    const QDBusConnection client = clientOf(m_address);
    const LinuxAccessibilitySettings settings(client);
    QCOMPARE(settings.reduceMotion(), false);

    // Any client may send a signal that looks like the portal's.
    QDBusConnection impostor = clientOf(m_address);
    QDBusMessage signal =
        QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    // Same path, interface, member and arguments as the portal's own signal; only the sender
    // differs, since this connection does not own the portal's service name.
    signal << interfaceGroup << animationKey << QVariant::fromValue(QDBusVariant(false));
    QVERIFY(impostor.send(signal));
    // Once the bus has answered both, the signal has reached the settings' connection.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QCOMPARE(impostor.call(ping).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(client.call(ping).type(), QDBusMessage::ReplyMessage);
    // Extra time for the signal to pass through the main thread's event loop to the settings
    // object.
    QTest::qWait(100);
    QCOMPARE(settings.reduceMotion(), false);

    // The genuine announcement right afterwards shows the settings object was listening all along.
    portal.announce(interfaceGroup, animationKey, false);
    QTRY_COMPARE(settings.reduceMotion(), true);
}

void TestLinuxAccessibilitySettings::asksAgainAfterNoAnswer() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, false);
    behaviour.set(appearanceGroup, colorSchemeKey, 1u);
    // ReadAll copies this value when it starts, so the first question sleeps a full second
    // whatever the test does afterwards.
    behaviour.stallMs = 1000;
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    const LinuxAccessibilitySettings settings(clientOf(m_address));
    // The portal is still busy: motion and the palette's appearance for now, and the question
    // stays open.
    QCOMPARE(settings.reduceMotion(), false);
    {
        const QMutexLocker lock(&behaviour.mutex);
        // Under the lock because the portal thread reads stallMs at the start of each ReadAll.
        behaviour.stallMs = 0;
    }
    // Polls for up to five seconds until an answer from the portal reaches the settings object.
    QTRY_COMPARE_WITH_TIMEOUT(settings.reduceMotion(), true, 5000);
    QCOMPARE(settings.colorScheme(), OptionalScheme(ColorScheme::dark));
}

// Rows show the priority: values stored in the defaults override the portal, the environment
// overrides the stored values, and an unknown stored scheme such as "sepia" falls back to the
// portal's dark.
void TestLinuxAccessibilitySettings::overrides_data() {
    // What the desktop says: animations off, dark, high contrast.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<std::optional<QByteArray>>("value");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<OptionalScheme>("scheme");

    const std::optional<QByteArray> unset;
    const OptionalScheme dark(ColorScheme::dark);
    const OptionalScheme light(ColorScheme::light);
    QTest::newRow("nothing stored")
        << QVariantMap() << QByteArray("MOORVANE_COLOR_SCHEME") << unset << true << true << dark;
    QTest::newRow("settings decide")
        << QVariantMap{{QStringLiteral("reduceMotion"), false},
                       {QStringLiteral("reduceTransparency"), false},
                       {QStringLiteral("colorScheme"), QStringLiteral("light")}}
        << QByteArray("MOORVANE_COLOR_SCHEME") << unset << false << false << light;
    QTest::newRow("unknown stored scheme")
        << QVariantMap{{QStringLiteral("colorScheme"), QStringLiteral("sepia")}}
        << QByteArray("MOORVANE_COLOR_SCHEME") << unset << true << true << dark;
    QTest::newRow("environment before settings")
        << QVariantMap{{QStringLiteral("colorScheme"), QStringLiteral("light")}}
        << QByteArray("MOORVANE_COLOR_SCHEME") << std::optional<QByteArray>("dark") << true << true
        << dark;
    QTest::newRow("environment forces reduced motion")
        << QVariantMap{{QStringLiteral("reduceMotion"), false}}
        << QByteArray("MOORVANE_REDUCE_MOTION") << std::optional<QByteArray>("1") << true << true
        << dark;
}

void TestLinuxAccessibilitySettings::overrides() {
    QFETCH(QVariantMap, stored);
    QFETCH(QByteArray, variable);
    QFETCH(std::optional<QByteArray>, value);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, reduceTransparency);
    QFETCH(OptionalScheme, scheme);
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.set(interfaceGroup, animationKey, false);
    behaviour.set(appearanceGroup, colorSchemeKey, 1u);
    behaviour.set(appearanceGroup, contrastKey, 1u);
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());

    // Copies the row's values into the fake defaults before the settings object is built with a
    // pointer to them.
    FakeUserDefaults defaults;
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
        defaults.setValue(entry.key(), entry.value());
    }
    const ScopedEnvironment forced(variable.constData(), value);
    const LinuxAccessibilitySettings settings(clientOf(m_address), &defaults);
    QCOMPARE(settings.reduceMotion(), reduceMotion);
    QCOMPARE(settings.reduceTransparency(), reduceTransparency);
    QCOMPARE(settings.colorScheme(), scheme);
}

MOORVANE_TEST_MAIN(TestLinuxAccessibilitySettings)
#include "tst_linux_accessibility_settings.moc"
