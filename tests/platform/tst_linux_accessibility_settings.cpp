// The desktop's animation preference as LinuxAccessibilitySettings reads it from a settings
// portal of the test's own, on a session bus of the test's own.

#include "platform/linux/desktop/LinuxAccessibilitySettings.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>
#include <optional>

using moorvane::LinuxAccessibilitySettings;
using moorvane::testing::PrivateSessionBus;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString animationGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationKey = QStringLiteral("enable-animations");

class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~ScopedEnvironment() { set(m_old); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    void set(const std::optional<QByteArray> &value) {
        if (value) {
            qputenv(m_name, *value);
        } else {
            qunsetenv(m_name);
        }
    }

    const char *m_name;
    std::optional<QByteArray> m_old;
};

// What the fake portal answers; the test sets it while the portal runs in its own thread.
struct PortalBehaviour {
    QMutex mutex;
    std::optional<QVariant> animations; // absent: the portal does not know the key
    bool hasReadOne = true;             // false: a portal older than version 2
    unsigned long stallMs = 0;          // a portal too busy to answer in time
    std::atomic<int> reads = 0;
};

class FakePortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(PortalBehaviour &behaviour)
        : m_behaviour(behaviour) {}

    void announce(const QString &group, const QString &key, const QVariant &value) {
        Q_EMIT SettingChanged(group, key, QDBusVariant(value));
    }

public Q_SLOTS:
    QDBusVariant ReadOne(const QString &group, const QString &key) {
        if (!hasReadOne()) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
            return {};
        }
        return lookUp(group, key);
    }
    // The first version's answer: the value in a variant in a variant.
    QDBusVariant Read(const QString &group, const QString &key) {
        const QDBusVariant value = lookUp(group, key);
        return QDBusVariant(QVariant::fromValue(value));
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    bool hasReadOne() {
        const QMutexLocker lock(&m_behaviour.mutex);
        return m_behaviour.hasReadOne;
    }

    QDBusVariant lookUp(const QString &group, const QString &key) {
        ++m_behaviour.reads;
        std::optional<QVariant> value;
        unsigned long stall = 0;
        {
            const QMutexLocker lock(&m_behaviour.mutex);
            value = m_behaviour.animations;
            stall = m_behaviour.stallMs;
        }
        if (stall > 0) {
            QThread::msleep(stall);
        }
        if (group != animationGroup || key != animationKey || !value) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(*value);
    }

    PortalBehaviour &m_behaviour;
};

// The portal answers in a thread of its own: the settings object waits for it on the main one.
class PortalThread final : public QThread {
public:
    PortalThread(const QString &address, PortalBehaviour &behaviour)
        : m_address(address)
        , m_behaviour(behaviour) {}
    ~PortalThread() override {
        quit();
        wait();
    }
    PortalThread(const PortalThread &) = delete;
    PortalThread &operator=(const PortalThread &) = delete;

    bool startPortal() {
        start();
        m_ready.acquire();
        return m_portal != nullptr;
    }

    void announce(const QString &group, const QString &key, const QVariant &value) {
        FakePortal *portal = m_portal;
        QMetaObject::invokeMethod(
            portal, [=] { portal->announce(group, key, value); }, Qt::BlockingQueuedConnection);
    }

protected:
    void run() override {
        static std::atomic<int> serial = 0;
        const QString name = QStringLiteral("portal-%1").arg(++serial);
        {
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
            FakePortal portal(m_behaviour);
            if (bus.registerObject(portalPath, &portal,
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllSignals) &&
                bus.registerService(portalService)) {
                m_portal = &portal;
            }
            m_ready.release();
            if (m_portal) {
                exec();
            }
            m_portal = nullptr;
            bus.unregisterObject(portalPath);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    QString m_address;
    PortalBehaviour &m_behaviour;
    QSemaphore m_ready;
    std::atomic<FakePortal *> m_portal = nullptr;
};

QDBusConnection clientOf(const QString &address) {
    static int serial = 0;
    return QDBusConnection::connectToBus(address, QStringLiteral("client-%1").arg(++serial));
}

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
    void keepsTheAnswer();
    void followsThePortalsChanges();
    void ignoresOtherSenders();
    void asksAgainAfterNoAnswer();

private:
    PrivateSessionBus m_bus;
    QString m_address;
};

void TestLinuxAccessibilitySettings::initTestCase() {
    qunsetenv("MOORVANE_REDUCE_MOTION");
    m_address = m_bus.start();
}

void TestLinuxAccessibilitySettings::withoutBus_data() {
    QTest::addColumn<std::optional<QByteArray>>("environment");
    QTest::addColumn<bool>("reduce");

    QTest::newRow("not set") << std::optional<QByteArray>() << false;
    QTest::newRow("1") << std::optional<QByteArray>("1") << true;
    QTest::newRow("0") << std::optional<QByteArray>("0") << false;
    QTest::newRow("empty") << std::optional<QByteArray>("") << false;
}

void TestLinuxAccessibilitySettings::withoutBus() {
    QFETCH(std::optional<QByteArray>, environment);
    QFETCH(bool, reduce);

    const ScopedEnvironment forced("MOORVANE_REDUCE_MOTION", environment);
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/moorvane-bus"), QStringLiteral("nowhere"));
    QVERIFY(!nowhere.isConnected());
    const LinuxAccessibilitySettings settings(nowhere);
    QCOMPARE(settings.reduceMotion(), reduce);
}

void TestLinuxAccessibilitySettings::withoutPortal() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), false);

    const ScopedEnvironment forced("MOORVANE_REDUCE_MOTION", QByteArray("1"));
    QCOMPARE(settings.reduceMotion(), true);
}

void TestLinuxAccessibilitySettings::readsThePortal_data() {
    QTest::addColumn<bool>("hasReadOne");
    QTest::addColumn<QVariant>("animations"); // invalid: the portal does not know the key
    QTest::addColumn<bool>("reduce");

    QTest::newRow("animations on") << true << QVariant(true) << false;
    QTest::newRow("animations off") << true << QVariant(false) << true;
    QTest::newRow("first version, animations on") << false << QVariant(true) << false;
    QTest::newRow("first version, animations off") << false << QVariant(false) << true;
    QTest::newRow("key unknown") << true << QVariant() << false;
    QTest::newRow("not a boolean") << true << QVariant(QStringLiteral("false")) << false;
}

void TestLinuxAccessibilitySettings::readsThePortal() {
    QFETCH(bool, hasReadOne);
    QFETCH(QVariant, animations);
    QFETCH(bool, reduce);
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }

    PortalBehaviour behaviour;
    behaviour.hasReadOne = hasReadOne;
    if (animations.isValid()) {
        behaviour.animations = animations;
    }
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());

    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), reduce);
}

void TestLinuxAccessibilitySettings::keepsTheAnswer() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.animations = false;
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());

    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), true);
    {
        const QMutexLocker lock(&behaviour.mutex);
        behaviour.animations = true;
    }
    QCOMPARE(settings.reduceMotion(), true);
    QCOMPARE(behaviour.reads.load(), 1);
}

void TestLinuxAccessibilitySettings::followsThePortalsChanges() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.animations = true;
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    const LinuxAccessibilitySettings settings(clientOf(m_address));
    QCOMPARE(settings.reduceMotion(), false);

    portal.announce(animationGroup, animationKey, false);
    QTRY_COMPARE(settings.reduceMotion(), true);

    // Other settings change on their own; the last word on animations stands.
    portal.announce(animationGroup, QStringLiteral("cursor-blink"), true);
    portal.announce(QStringLiteral("org.freedesktop.appearance"), animationKey, true);
    QTest::qWait(200);
    QCOMPARE(settings.reduceMotion(), true);

    portal.announce(animationGroup, animationKey, true);
    QTRY_COMPARE(settings.reduceMotion(), false);
    QCOMPARE(behaviour.reads.load(), 1);
}

void TestLinuxAccessibilitySettings::ignoresOtherSenders() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.animations = true;
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    const QDBusConnection client = clientOf(m_address);
    const LinuxAccessibilitySettings settings(client);
    QCOMPARE(settings.reduceMotion(), false);

    // Any client may send a signal that looks like the portal's.
    QDBusConnection impostor = clientOf(m_address);
    QDBusMessage signal =
        QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    signal << animationGroup << animationKey << QVariant::fromValue(QDBusVariant(false));
    QVERIFY(impostor.send(signal));
    // Once the bus has answered both, the signal has reached the settings' connection.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    QCOMPARE(impostor.call(ping).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(client.call(ping).type(), QDBusMessage::ReplyMessage);
    QTest::qWait(100);
    QCOMPARE(settings.reduceMotion(), false);

    portal.announce(animationGroup, animationKey, false);
    QTRY_COMPARE(settings.reduceMotion(), true);
}

void TestLinuxAccessibilitySettings::asksAgainAfterNoAnswer() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    PortalBehaviour behaviour;
    behaviour.animations = false;
    behaviour.stallMs = 1000;
    PortalThread portal(m_address, behaviour);
    QVERIFY(portal.startPortal());
    const LinuxAccessibilitySettings settings(clientOf(m_address));
    // The portal is still busy: motion for now, and the question stays open.
    QCOMPARE(settings.reduceMotion(), false);
    {
        const QMutexLocker lock(&behaviour.mutex);
        behaviour.stallMs = 0;
    }
    QTRY_COMPARE_WITH_TIMEOUT(settings.reduceMotion(), true, 5000);
}

QTEST_MAIN(TestLinuxAccessibilitySettings)
#include "tst_linux_accessibility_settings.moc"
