// Global shortcuts through a GlobalShortcuts portal of the test's own, on a session bus of the
// test's own: what the registry binds, and which of the portal's signals run an action.

#include "fakes/FakeUserDefaults.h"
#include "platform/linux/desktop/PortalShortcutRegistry.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

using moorvane::PortalShortcutRegistry;
using moorvane::fakes::FakeUserDefaults;
using moorvane::testing::PrivateSessionBus;
using Outcome = moorvane::platform::ShortcutRegistry::Outcome;
using Triggers = QMap<QString, QString>;

// One element of BindShortcuts' a(sa{sv}). Outside the anonymous namespace: QtDBus finds the
// fake portal's slot by the name of the argument's registered type.
struct FakeShortcut {
    // Name the portal reports back in its Activated and Deactivated signals.
    QString id;
    // Holds preferred_trigger and description, the two entries the fake portal reads.
    QVariantMap properties;
};

// Writes the pair as one D-Bus structure, so the list goes over the wire as a(sa{sv}); the field
// order must match operator>>.
QDBusArgument &operator<<(QDBusArgument &argument, const FakeShortcut &shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reads the structure back in the same order when the fake portal receives BindShortcuts.
const QDBusArgument &operator>>(const QDBusArgument &argument, FakeShortcut &shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Lets QVariant carry the type; the D-Bus registration happens in FakeShortcutPortal's
// constructor.
Q_DECLARE_METATYPE(FakeShortcut)

namespace {

// The desktop portal's well-known name, path and interface, under which the fake registers so the
// registry reaches it as it would a desktop's portal.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// A shortcut bound next to the others in many tests; settle() fires its release to learn that
// earlier signals have been handled.
const QString sentinel = QStringLiteral("sentinel");
const QString sentinelCombination = QStringLiteral("Ctrl+Alt+F20");
// What the portal must receive for sentinelCombination: modifiers in upper case, joined by "+".
const QString sentinelTrigger = QStringLiteral("CTRL+ALT+F20");

// When the portal sends a request's Response: real portals reply first, but a quick backend
// can make the answer overtake the reply; portals older than handle tokens pick the request's
// path themselves.
enum class Answer { beforeReturning, afterReturning, onItsOwnPath };

// Exported at each session's path; a Close call from the registry runs the callback, which records
// the path in the portal's closed list.
class FakeSession final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public:
    explicit FakeSession(std::function<void()> closed)
        : m_closed(std::move(closed)) {}

public Q_SLOTS:
    // Exported as the session's Close method through ExportAllSlots.
    void Close() { m_closed(); }

private:
    std::function<void()> m_closed;
};

// Fake GlobalShortcuts portal: QDBusContext gives each slot the calling message and lets it answer
// with an error. Public fields set how it behaves and record what it was asked, and every answer
// goes out as a Request Response signal on its own connection.
class FakeShortcutPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version CONSTANT)

public:
    // One accepted BindShortcuts call.
    struct Bind {
        QString session;
        Triggers triggers; // id: preferred trigger
        // In the order the shortcuts arrived.
        QStringList descriptions;
    };

    // The registrations let QtDBus match BindShortcuts' a(sa{sv}) argument to the slot's
    // QList<FakeShortcut>; they run before the object is exported in start().
    explicit FakeShortcutPortal(const QDBusConnection &bus)
        : m_bus(bus) {
        qDBusRegisterMetaType<FakeShortcut>();
        qDBusRegisterMetaType<QList<FakeShortcut>>();
    }

    // Exported as the interface's version property through ExportAllProperties.
    uint version() const { return 1; }

    // How it behaves.
    Answer answer = Answer::beforeReturning;
    // Response code for CreateSession: 0 means success, and the tests use 2 for a portal that
    // refuses.
    uint sessionResponse = 0;
    // Response code for BindShortcuts; the tests use 1 for a dialog the user cancelled.
    uint bindResponse = 0;
    // Sends session_handle as an object path instead of a string.
    bool sessionHandleAsObjectPath = false;
    // While set, BindShortcuts answers wait in m_held until releaseHeldAnswers().
    bool holdBindAnswers = false;

    // What it was asked.
    QStringList sessions;
    // Paths of the sessions the client closed, in order.
    QStringList closed;
    // Every accepted bind; refused repeats on one session are not added.
    QList<Bind> binds;

    // The session of the latest bind, or an empty string before any; the tests send their signals
    // to it.
    QString lastSession() const { return binds.isEmpty() ? QString() : binds.last().session; }

    // Signals come from the portal's own connection, so their sender is the portal; arguments are
    // the session path, the shortcut's id, a fixed timestamp of 1 and empty options.
    void emitShortcut(const QString &signal, const QString &session, const QString &id) {
        QDBusMessage message = QDBusMessage::createSignal(portalPath, shortcutsInterface, signal);
        message << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1)
                << QVariantMap();
        m_bus.send(message);
    }

    // Sends the held answers in the order they were held, then forgets them.
    void releaseHeldAnswers() {
        for (const QDBusMessage &message : std::as_const(m_held)) {
            m_bus.send(message);
        }
        m_held.clear();
    }

public Q_SLOTS:
    // The session path joins the caller's unique name and its session_handle_token; registering
    // fails if that path already exists, and the caller gets an error instead of a request.
    QDBusObjectPath CreateSession(const QVariantMap &options) {
        const QString session =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(callerElement(),
                     options.value(QStringLiteral("session_handle_token")).toString());
        // The callback captures the path so Close records which session ended; the object lives in
        // m_sessionObjects until the portal goes, and closing does not unregister it.
        auto object = std::make_unique<FakeSession>([this, session] { closed.append(session); });
        if (!m_bus.registerObject(session, object.get(), QDBusConnection::ExportAllSlots)) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Session exists"));
            return {};
        }
        m_sessionObjects.push_back(std::move(object));
        sessions.append(session);
        const QVariant handle = sessionHandleAsObjectPath
                                    ? QVariant::fromValue(QDBusObjectPath(session))
                                    : QVariant(session);
        // CreateSession answers are never held, only bind answers.
        return respond(options, sessionResponse, {{QStringLiteral("session_handle"), handle}},
                       false);
    }

    // Records the bind and answers through respond(); a session that has bound once gets an
    // AccessDenied error.
    QDBusObjectPath BindShortcuts(const QDBusObjectPath &session,
                                  const QList<FakeShortcut> &shortcuts, const QString &,
                                  const QVariantMap &options) {
        // Some portals let a session bind once only.
        for (const Bind &bind : std::as_const(binds)) {
            if (bind.session == session.path()) {
                sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Already bound"));
                return {};
            }
        }
        Bind bind{session.path(), {}, {}};
        for (const FakeShortcut &shortcut : shortcuts) {
            // Keyed by id in a QMap, so triggers compare in id order whatever order the registry
            // sent them in.
            bind.triggers.insert(
                shortcut.id,
                shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
            bind.descriptions.append(
                shortcut.properties.value(QStringLiteral("description")).toString());
        }
        binds.append(bind);
        // Answered through respond(), held back while holdBindAnswers is set.
        return respond(options, bindResponse, {}, holdBindAnswers);
    }

private:
    // The caller's unique name as an element of an object path.
    QString callerElement() const {
        // A unique name such as ":1.42" becomes "1_42": the leading colon is dropped and dots
        // become underscores.
        QString sender = message().service().mid(1);
        return sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    }

    // Builds the request path from the caller and the handle_token, or from an "ownN" counter the
    // client could not predict, sends or holds the Response on it, and returns the path as the
    // method's reply.
    QDBusObjectPath respond(const QVariantMap &options, uint response, const QVariantMap &results,
                            bool hold) {
        const QString token = answer == Answer::onItsOwnPath
                                  ? QStringLiteral("own%1").arg(++m_ownPaths)
                                  : options.value(QStringLiteral("handle_token")).toString();
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(callerElement(), token);
        QDBusMessage signal = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        // Holding takes precedence over the answer mode.
        if (hold) {
            m_held.append(signal);
        } else if (answer == Answer::beforeReturning) {
            m_bus.send(signal);
        } else {
            // Without a token to predict the path by, nobody can listen for an answer that
            // comes at once: such portals answered once their dialog was done.
            const int delayMs = answer == Answer::onItsOwnPath ? 300 : 0;
            // A zero-delay timer still runs only after this slot has returned and its reply has
            // gone out, so the answer follows the reply; 300 ms give the client time to listen on
            // the path it learns from that reply.
            QTimer::singleShot(delayMs, this, [this, signal] { m_bus.send(signal); });
        }
        return QDBusObjectPath(request);
    }

    // The portal's own connection, shared with PortalOnBus.
    QDBusConnection m_bus;
    // Owns every session object made; none is removed before the portal goes, so a reused session
    // path is refused.
    std::vector<std::unique_ptr<FakeSession>> m_sessionObjects;
    QList<QDBusMessage> m_held;
    // Counts the paths made up for onItsOwnPath, starting at own1.
    int m_ownPaths = 0;
};

// Each call makes a new connection named client-1, client-2 and so on, since connectToBus() with a
// name already in use hands back that connection.
QDBusConnection clientOf(const QString &address) {
    static int serial = 0;
    return QDBusConnection::connectToBus(address, QStringLiteral("client-%1").arg(++serial));
}

// The portal on a connection of its own, as the desktop's would be; it leaves the bus with it.
class PortalOnBus {
public:
    // The serial gives each portal a new connection name, so a restarted portal is a different
    // client on the bus.
    explicit PortalOnBus(const QString &address)
        : m_name(QStringLiteral("portal-%1").arg(++serial()))
        , m_bus(QDBusConnection::connectToBus(address, m_name))
        , m_portal(m_bus) {}
    // Unregisters the object before disconnecting; leaving the bus drops the portal's well-known
    // name, which followsARestartedPortal uses as the portal quitting.
    ~PortalOnBus() {
        m_bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(m_name);
    }
    PortalOnBus(const PortalOnBus &) = delete;
    PortalOnBus &operator=(const PortalOnBus &) = delete;

    // A portal without global shortcuts answers for other interfaces only.
    bool start(bool withShortcuts = true) {
        // Only one object is exported at the portal path; the plain QObject has no slots or
        // properties, so the shortcuts interface is missing. Fails if the path or the name is
        // already taken.
        QObject *const portal = withShortcuts ? &m_portal : &m_otherPortal;
        return m_bus.registerObject(portalPath, portal,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllProperties) &&
               m_bus.registerService(portalService);
    }

    FakeShortcutPortal &portal() { return m_portal; }

private:
    // Function-local static counter shared by all instances.
    static int &serial() {
        static int count = 0;
        return count;
    }

    QString m_name;
    QDBusConnection m_bus;
    FakeShortcutPortal m_portal;
    QObject m_otherPortal;
};

// The settings, the registry over them and what its actions did.
struct Client {
    // The registry is made only by start(), so a test can set up the portal and the settings
    // first.
    explicit Client(const QString &address)
        : bus(clientOf(address)) {}
    // The registry goes first, while its connection is still up to close its session.
    ~Client() {
        registry.reset();
        QDBusConnection::disconnectFromBus(bus.name());
    }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // Each call makes a new registry over the same settings, which is how
    // relaunchBindsWhatWasStored models quitting and starting again.
    void start() { registry = std::make_unique<PortalShortcutRegistry>(settings, bus); }

    // The action counts each run under name and notes whether any run happened off the main
    // thread.
    moorvane::platform::ShortcutRegistry::Action counter(const QString &name) {
        return [this, name] {
            ++fired[name];
            offMainThread =
                offMainThread || QThread::currentThread() != QCoreApplication::instance()->thread();
        };
    }

    // Returns false without setting the action when the combination is not recorded.
    bool attach(const QString &name, const QString &combination) {
        if (!registry->recordKeyCombination(name, combination).isRecorded()) {
            return false;
        }
        registry->setKeyUpAction(name, counter(name));
        return true;
    }

    QDBusConnection bus;
    FakeUserDefaults settings;
    std::unique_ptr<PortalShortcutRegistry> registry;
    // Runs per name; value() reads 0 for a name that never fired.
    QHash<QString, int> fired;
    bool offMainThread = false;
};

} // namespace

// Runs a private bus for the whole test case, with a new fake portal and client for each test.
class TestPortalShortcutRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bindsTheRecordedCombinations_data();
    void bindsTheRecordedCombinations();
    void firesOnRelease_data();
    void firesOnRelease();
    void bindsOnlyNamesWithActionAndCombination();
    void bindsInOneGoAndClosesWhenNothingIsLeft();
    void rebindsWithoutTheName_data();
    void rebindsWithoutTheName();
    void rebindsWithANewCombination();
    void showsReadableDescriptions();
    void ignoresSignalsNotMeantForIt_data();
    void ignoresSignalsNotMeantForIt();
    void changesWaitForThePortalsAnswer();
    void cancelledDialogIsNotShownAgain();
    void relaunchBindsWhatWasStored();
    void followsARestartedPortal();
    void recording_data();
    void recording();
    void unavailable_data();
    void unavailable();
    void withoutBus();

private:
    // Waits until the portal has bound its sessions' n-th set of shortcuts.
    bool waitForBinds(qsizetype count);
    // Once the sentinel's release has run, every signal the portal sent before has been seen.
    bool settle();

    // A dbus-daemon of the test's own, started once in initTestCase().
    PrivateSessionBus m_bus;
    // Empty when no bus could be started; init() then skips every test.
    QString m_address;
    std::unique_ptr<PortalOnBus> m_portalOnBus;
    std::unique_ptr<Client> m_client;
};

// Runs once before all tests, so every test shares one bus.
void TestPortalShortcutRegistry::initTestCase() {
    m_address = m_bus.start();
}

void TestPortalShortcutRegistry::init() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    // The portal is made but not started, so each test can set its behaviour before calling
    // start().
    m_portalOnBus = std::make_unique<PortalOnBus>(m_address);
    m_client = std::make_unique<Client>(m_address);
}

void TestPortalShortcutRegistry::cleanup() {
    // The client first, so its registry can close its session while the portal is still there.
    m_client.reset();
    m_portalOnBus.reset();
}

bool TestPortalShortcutRegistry::waitForBinds(qsizetype count) {
    // Waits up to qWaitFor's default timeout for at least count binds, then demands exactly count,
    // so an extra bind also fails.
    return QTest::qWaitFor([&] { return m_portalOnBus->portal().binds.size() >= count; }) &&
           m_portalOnBus->portal().binds.size() == count;
}

bool TestPortalShortcutRegistry::settle() {
    const int before = m_client->fired.value(sentinel);
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    // Signals from one connection arrive in the order sent, so once this release has run, every
    // signal the portal sent earlier has been handled; fails by timeout if the sentinel was never
    // bound.
    portal.emitShortcut(QStringLiteral("Deactivated"), portal.lastSession(), sentinel);
    return QTest::qWaitFor([&] { return m_client->fired.value(sentinel) > before; });
}

void TestPortalShortcutRegistry::bindsTheRecordedCombinations_data() {
    // The combination as the user records it, and the trigger the portal must receive for it.
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("handleAsPath"); // the session handle as an object path

    // The four rows for Ctrl+Alt+K cover the portal's answer modes and the handle form; letters
    // reach the portal in lower case.
    QTest::newRow("answer before the reply") << "Ctrl+Alt+K"
                                             << "CTRL+ALT+k" << Answer::beforeReturning << false;
    QTest::newRow("answer after the reply") << "Ctrl+Alt+K"
                                            << "CTRL+ALT+k" << Answer::afterReturning << false;
    QTest::newRow("portal picks the request path") << "Ctrl+Alt+K"
                                                   << "CTRL+ALT+k" << Answer::onItsOwnPath << false;
    QTest::newRow("session handle as object path")
        << "Ctrl+Alt+K"
        << "CTRL+ALT+k" << Answer::beforeReturning << true;
    QTest::newRow("function key alone") << "F5"
                                        << "F5" << Answer::beforeReturning << false;
    // Meta becomes LOGO, listed after SHIFT, and Num+5 becomes the keypad key KP_5.
    QTest::newRow("super and keypad") << "Meta+Shift+Num+5"
                                      << "SHIFT+LOGO+KP_5" << Answer::beforeReturning << false;
    // Punctuation is passed by name: "," becomes "comma".
    QTest::newRow("punctuation") << "Ctrl+Alt+,"
                                 << "CTRL+ALT+comma" << Answer::beforeReturning << false;
}

void TestPortalShortcutRegistry::bindsTheRecordedCombinations() {
    QFETCH(QString, combination);
    QFETCH(QString, trigger);
    QFETCH(Answer, answer);
    QFETCH(bool, handleAsPath);
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    // The answer mode and handle form must be set before start(), since the registry may talk to
    // the portal as soon as it starts.
    portal.answer = answer;
    portal.sessionHandleAsObjectPath = handleAsPath;
    QVERIFY(m_portalOnBus->start());
    const QString name = QStringLiteral("nextDock");

    m_client->start();
    QVERIFY(m_client->attach(name, combination));
    QVERIFY(waitForBinds(1));
    QCOMPARE(portal.binds.first().triggers, (Triggers{{name, trigger}}));
    QCOMPARE(portal.binds.first().descriptions, QStringList{name});
    // Exactly one session was made, and it is the one that was bound.
    QCOMPARE(portal.sessions, QStringList{portal.binds.first().session});
    // The registry keeps what the user recorded, as the X11 registry stores it.
    QCOMPARE(m_client->registry->keyCombination(name), combination);
    QCOMPARE(m_client->settings.value(QStringLiteral("shortcuts/nextDock")).toString(),
             combination);
    // Available once the bind has gone through.
    QVERIFY(m_client->registry->isAvailable());

    portal.emitShortcut(QStringLiteral("Deactivated"), portal.lastSession(), name);
    // A single release runs the action once.
    QTRY_COMPARE(m_client->fired.value(name), 1);
}

void TestPortalShortcutRegistry::firesOnRelease_data() {
    QTest::addColumn<QStringList>("sequence");
    QTest::addColumn<int>("fires");

    // Activated is the key going down, Deactivated it coming up; each row expects one run per
    // release, whatever came before.
    const QString pressed = QStringLiteral("Activated");
    const QString released = QStringLiteral("Deactivated");
    QTest::newRow("released") << QStringList{released} << 1;
    QTest::newRow("pressed, not released yet") << QStringList{pressed} << 0;
    QTest::newRow("pressed and released") << QStringList{pressed, released} << 1;
    QTest::newRow("held down") << QStringList{pressed, pressed, pressed, released} << 1;
    QTest::newRow("twice") << QStringList{pressed, released, pressed, released} << 2;
}

// The sentinel is attached as well, so settle() can show that no later run was still on its way.
void TestPortalShortcutRegistry::firesOnRelease() {
    QFETCH(QStringList, sequence);
    QFETCH(int, fires);
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString name = QStringLiteral("nextDock");
    m_client->start();
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));

    for (const QString &signal : std::as_const(sequence)) {
        portal.emitShortcut(signal, portal.lastSession(), name);
    }
    QVERIFY(settle());
    QCOMPARE(m_client->fired.value(name), fires);
    // Actions must run on the main thread.
    QVERIFY(!m_client->offMainThread);
}

// Three names each lack something a bind needs, so only the sentinel reaches the portal, and
// releases for the others run nothing.
void TestPortalShortcutRegistry::bindsOnlyNamesWithActionAndCombination() {
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString withoutAction = QStringLiteral("dock-A");
    const QString withoutCombination = QStringLiteral("dock-B");
    const QString cleared = QStringLiteral("dock-C");
    m_client->start();
    moorvane::platform::ShortcutRegistry &registry = *m_client->registry;
    QVERIFY(
        registry.recordKeyCombination(withoutAction, QStringLiteral("Ctrl+Alt+1")).isRecorded());
    // An action with no combination.
    registry.setKeyUpAction(withoutCombination, m_client->counter(withoutCombination));
    QVERIFY(m_client->attach(cleared, QStringLiteral("Ctrl+Alt+3")));
    // An empty combination clears the one recorded just before.
    QVERIFY(registry.recordKeyCombination(cleared, QString()).isRecorded());
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));
    QCOMPARE(portal.binds.first().triggers, (Triggers{{sentinel, sentinelTrigger}}));

    for (const QString &name : {withoutAction, withoutCombination, cleared}) {
        portal.emitShortcut(QStringLiteral("Deactivated"), portal.lastSession(), name);
    }
    QVERIFY(settle());
    // dock-A has no action to count, so only the other two are checked.
    QCOMPARE(m_client->fired.value(withoutCombination), 0);
    QCOMPARE(m_client->fired.value(cleared), 0);
}

// Three attaches in a row give one bind holding all three, and removing them one by one ends with
// the session closed and no new session or bind.
void TestPortalShortcutRegistry::bindsInOneGoAndClosesWhenNothingIsLeft() {
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    m_client->start();
    // As at start-up: the actions are attached one after another.
    QVERIFY(m_client->attach(QStringLiteral("nextDock"), QStringLiteral("Ctrl+Alt+0")));
    QVERIFY(m_client->attach(QStringLiteral("dock-A"), QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));
    QCOMPARE(portal.binds.first().triggers,
             (Triggers{{QStringLiteral("nextDock"), QStringLiteral("CTRL+ALT+0")},
                       {QStringLiteral("dock-A"), QStringLiteral("CTRL+ALT+1")},
                       {sentinel, sentinelTrigger}}));
    QVERIFY(settle());
    QCOMPARE(portal.sessions.size(), 1);

    const QString session = portal.lastSession();
    m_client->registry->removeAction(QStringLiteral("nextDock"));
    m_client->registry->reset(QStringLiteral("dock-A"));
    m_client->registry->removeAction(sentinel);
    // Removing the action, resetting the combination and removing the last action each take a name
    // away; with none left, the session is closed.
    QTRY_COMPARE(portal.closed, QStringList{session});
    QCOMPARE(portal.sessions.size(), 1);
    QCOMPARE(portal.binds.size(), 1);
}

void TestPortalShortcutRegistry::rebindsWithoutTheName_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("kept"); // the combination the name keeps

    // kept: removing the action leaves the combination stored, while reset and recording nothing
    // clear it.
    QTest::newRow("action removed") << "removeAction"
                                    << "Ctrl+Alt+2";
    QTest::newRow("combination reset") << "reset" << QString();
    QTest::newRow("nothing recorded") << "recordNothing" << QString();
}

// Taking one name away rebinds in a new session without it, and the old session is closed.
void TestPortalShortcutRegistry::rebindsWithoutTheName() {
    QFETCH(QString, change);
    QFETCH(QString, kept);
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString stays = QStringLiteral("nextDock");
    const QString goes = QStringLiteral("dock-A");
    m_client->start();
    QVERIFY(m_client->attach(stays, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(m_client->attach(goes, QStringLiteral("Ctrl+Alt+2")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));
    const QString first = portal.lastSession();

    if (change == QLatin1String("removeAction")) {
        m_client->registry->removeAction(goes);
    } else if (change == QLatin1String("reset")) {
        m_client->registry->reset(goes);
    } else {
        QVERIFY(m_client->registry->recordKeyCombination(goes, QString()).isRecorded());
    }
    QVERIFY(waitForBinds(2));
    const QString second = portal.lastSession();
    // A session binds only once on this portal, so each rebind needs a new session.
    QVERIFY(second != first);
    QCOMPARE(portal.closed, QStringList{first});
    QCOMPARE(portal.binds.last().triggers,
             (Triggers{{stays, QStringLiteral("CTRL+ALT+1")}, {sentinel, sentinelTrigger}}));
    QCOMPARE(m_client->registry->keyCombination(goes), kept);

    // The removed name no longer runs, even on the new session.
    portal.emitShortcut(QStringLiteral("Deactivated"), second, goes);
    // Signals on the closed session run nothing, even for a name still bound.
    portal.emitShortcut(QStringLiteral("Deactivated"), first, stays);
    QVERIFY(settle());
    QCOMPARE(m_client->fired.value(goes), 0);
    QCOMPARE(m_client->fired.value(stays), 0);
    // The kept name runs from the new session.
    portal.emitShortcut(QStringLiteral("Deactivated"), second, stays);
    QTRY_COMPARE(m_client->fired.value(stays), 1);
}

// Changing a combination rebinds in a new session with the new trigger and closes the old one.
void TestPortalShortcutRegistry::rebindsWithANewCombination() {
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString name = QStringLiteral("nextDock");
    m_client->start();
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(waitForBinds(1));

    QVERIFY(
        m_client->registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+2")).isRecorded());
    QVERIFY(waitForBinds(2));
    QCOMPARE(portal.binds.last().triggers, (Triggers{{name, QStringLiteral("CTRL+ALT+2")}}));
    QCOMPARE(portal.closed, QStringList{portal.binds.first().session});
}

// The desktop lists the shortcuts with the words it was given: the user's, not the names.
void TestPortalShortcutRegistry::showsReadableDescriptions() {
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString name = QStringLiteral("dock-3F2A0C1E-0000-4000-8000-000000000001");
    m_client->start();
    // Set before the name is attached, so the first bind already carries these words.
    m_client->registry->describe(name, QStringLiteral("Use Work"));
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(waitForBinds(1));
    QCOMPARE(portal.binds.first().descriptions, QStringList{QStringLiteral("Use Work")});

    // A renamed dock is bound again under its new name; the same words bind nothing.
    m_client->registry->describe(name, QStringLiteral("Use Office"));
    QVERIFY(waitForBinds(2));
    QCOMPARE(portal.binds.last().descriptions, QStringList{QStringLiteral("Use Office")});
    QCOMPARE(portal.binds.last().triggers, (Triggers{{name, QStringLiteral("CTRL+ALT+1")}}));
    // Repeating the same words must bind nothing; the 200 ms wait gives an unwanted bind time to
    // show.
    m_client->registry->describe(name, QStringLiteral("Use Office"));
    QTest::qWait(200);
    QCOMPARE(portal.binds.size(), 2);
}

void TestPortalShortcutRegistry::ignoresSignalsNotMeantForIt_data() {
    QTest::addColumn<QString>("source");

    // Each row sends one release for a bound name or from a path the registry must ignore; the
    // sentinel then shows that nothing ran.
    QTest::newRow("another session") << "session";
    QTest::newRow("another sender") << "sender";
    QTest::newRow("a shortcut it does not have") << "shortcut";
}

void TestPortalShortcutRegistry::ignoresSignalsNotMeantForIt() {
    QFETCH(QString, source);
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString name = QStringLiteral("nextDock");
    m_client->start();
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));

    const QString released = QStringLiteral("Deactivated");
    if (source == QLatin1String("session")) {
        // A session path the portal never made.
        portal.emitShortcut(released,
                            QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/x"), name);
    } else if (source == QLatin1String("shortcut")) {
        // A name the registry never bound.
        portal.emitShortcut(released, portal.lastSession(), QStringLiteral("dock-Z"));
    } else {
        // Any client may send a signal that looks like the portal's.
        QDBusConnection impostor = clientOf(m_address);
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, released);
        signal << QVariant::fromValue(QDBusObjectPath(portal.lastSession())) << name
               << qulonglong(1) << QVariantMap();
        QVERIFY(impostor.send(signal));
        // Once the bus has answered the impostor, it has passed the signal on before the
        // portal's next one.
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        // The round-trip ensures the bus has routed the impostor's signal before settle() sends
        // the portal's.
        QCOMPARE(impostor.call(ping).type(), QDBusMessage::ReplyMessage);
    }
    QVERIFY(settle());
    QCOMPARE(m_client->fired.value(name), 0);
    // Only the sentinel has an entry, so nothing else ran.
    QCOMPARE(m_client->fired.size(), 1); // the sentinel only

    portal.emitShortcut(released, portal.lastSession(), name);
    // The real portal's release still runs the action.
    QTRY_COMPARE(m_client->fired.value(name), 1);
}

void TestPortalShortcutRegistry::changesWaitForThePortalsAnswer() {
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    // Set before start(), so the first bind's answer is already held.
    portal.holdBindAnswers = true;
    QVERIFY(m_portalOnBus->start());
    m_client->start();
    QVERIFY(m_client->attach(QStringLiteral("nextDock"), QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(waitForBinds(1));

    // The user is still looking at the portal's dialog.
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QTest::qWait(200);
    QCOMPARE(portal.sessions.size(), 1);

    portal.holdBindAnswers = false;
    portal.releaseHeldAnswers();
    // Once answered, the registry binds again in a new session with both names and closes the
    // first one.
    QVERIFY(waitForBinds(2));
    QCOMPARE(portal.binds.last().triggers,
             (Triggers{{QStringLiteral("nextDock"), QStringLiteral("CTRL+ALT+1")},
                       {sentinel, sentinelTrigger}}));
    QCOMPARE(portal.closed, QStringList{portal.binds.first().session});
    QVERIFY(settle());
}

void TestPortalShortcutRegistry::cancelledDialogIsNotShownAgain() {
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    // 1 answers the bind as cancelled.
    portal.bindResponse = 1;
    QVERIFY(m_portalOnBus->start());
    m_client->start();
    QVERIFY(m_client->attach(QStringLiteral("nextDock"), QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(waitForBinds(1));
    // The cancel must not bring the dialog back on its own: no second bind within 200 ms, and the
    // registry still counts as available.
    QTest::qWait(200);
    QCOMPARE(portal.binds.size(), 1);
    QVERIFY(m_client->registry->isAvailable());

    // The next change asks again.
    portal.bindResponse = 0;
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(2));
}

void TestPortalShortcutRegistry::relaunchBindsWhatWasStored() {
    QVERIFY(m_portalOnBus->start());
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    const QString name = QStringLiteral("dock-A");
    m_client->start();
    QVERIFY(m_client->attach(name, QStringLiteral("Meta+1")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));
    const QString first = portal.lastSession();

    // Quitting closes the session; the combinations stay in the settings.
    m_client->registry.reset();
    QTRY_COMPARE(portal.closed, QStringList{first});
    m_client->start();
    // The new registry reads the stored combination before anything is defined or attached.
    QCOMPARE(m_client->registry->keyCombination(name), QStringLiteral("Meta+1"));
    m_client->registry->define(name);
    m_client->registry->setKeyUpAction(name, m_client->counter(name));
    // The sentinel gets only an action, yet it is bound below with its stored combination.
    m_client->registry->setKeyUpAction(sentinel, m_client->counter(sentinel));
    QVERIFY(waitForBinds(2));
    QVERIFY(portal.lastSession() != first);
    QCOMPARE(portal.binds.last().triggers,
             (Triggers{{name, QStringLiteral("LOGO+1")}, {sentinel, sentinelTrigger}}));

    portal.emitShortcut(QStringLiteral("Deactivated"), portal.lastSession(), name);
    QTRY_COMPARE(m_client->fired.value(name), 1);
}

void TestPortalShortcutRegistry::followsARestartedPortal() {
    QVERIFY(m_portalOnBus->start());
    const QString name = QStringLiteral("nextDock");
    m_client->start();
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QVERIFY(m_client->attach(sentinel, sentinelCombination));
    QVERIFY(waitForBinds(1));

    // The portal quits, and the session with it: nothing works until the next one, which
    // binds the shortcuts again.
    m_portalOnBus.reset();
    QTRY_VERIFY(!m_client->registry->isAvailable());
    m_portalOnBus = std::make_unique<PortalOnBus>(m_address);
    QVERIFY(m_portalOnBus->start());
    // The new portal is bound without any call from the test, with the same names and triggers.
    QVERIFY(waitForBinds(1));
    FakeShortcutPortal &portal = m_portalOnBus->portal();
    QCOMPARE(portal.binds.first().triggers,
             (Triggers{{name, QStringLiteral("CTRL+ALT+1")}, {sentinel, sentinelTrigger}}));
    QVERIFY(m_client->registry->isAvailable());
    portal.emitShortcut(QStringLiteral("Deactivated"), portal.lastSession(), name);
    QTRY_COMPARE(m_client->fired.value(name), 1);
}

void TestPortalShortcutRegistry::recording_data() {
    QTest::addColumn<QString>("combination");
    QTest::addColumn<Outcome>("outcome");
    // Both names have combinations in the settings before the registry starts.
    QTest::addColumn<QString>("stored"); // what nextDock has afterwards

    const QString before = QStringLiteral("Ctrl+Alt+1");
    QTest::newRow("letter") << "Ctrl+Alt+K" << Outcome::recorded << "Ctrl+Alt+K";
    QTest::newRow("function key alone") << "F5" << Outcome::recorded << "F5";
    // Recording a name's own combination again is not counted as taken.
    QTest::newRow("its own combination again") << before << Outcome::recorded << before;
    // Unusable: no modifier, Shift alone, more than one chord, a media key and an unknown key
    // name; the stored combination stays.
    QTest::newRow("no modifier") << "K" << Outcome::unusable << before;
    QTest::newRow("shift alone") << "Shift+K" << Outcome::unusable << before;
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+L" << Outcome::unusable << before;
    QTest::newRow("media key") << "Ctrl+Volume Up" << Outcome::unusable << before;
    QTest::newRow("not a key") << "Ctrl+Whatever" << Outcome::unusable << before;
    // Belongs to dock-A, which is defined below.
    QTest::newRow("another dock's") << "Ctrl+Alt+2" << Outcome::taken << before;
    // An empty combination clears the stored one.
    QTest::newRow("empty: cleared") << "" << Outcome::recorded << "";
}

void TestPortalShortcutRegistry::recording() {
    QFETCH(QString, combination);
    QFETCH(Outcome, outcome);
    QFETCH(QString, stored);
    QVERIFY(m_portalOnBus->start());
    const QString name = QStringLiteral("nextDock");
    m_client->settings.setValue(QStringLiteral("shortcuts/nextDock"), QStringLiteral("Ctrl+Alt+1"));
    m_client->settings.setValue(QStringLiteral("shortcuts/dock-A"), QStringLiteral("Ctrl+Alt+2"));
    m_client->start();
    // Defining both names makes their stored combinations known, so dock-A's can be found taken.
    m_client->registry->define(name);
    m_client->registry->define(QStringLiteral("dock-A"));

    const auto recording = m_client->registry->recordKeyCombination(name, combination);
    QCOMPARE(recording.outcome, outcome);
    // A reason is given exactly when the combination was not recorded.
    QCOMPARE(recording.reason.isEmpty(), outcome == Outcome::recorded);
    QCOMPARE(m_client->registry->keyCombination(name), stored);
}

void TestPortalShortcutRegistry::unavailable_data() {
    // none leaves the portal unstarted, so nobody owns the portal's name; other exports an object
    // without the shortcuts interface; refusing answers CreateSession with 2.
    QTest::addColumn<QString>("portal"); // none, without global shortcuts, refusing
    QTest::addColumn<QString>("reason");

    QTest::newRow("no portal") << "none"
                               << "offers applications no global shortcuts";
    QTest::newRow("portal without global shortcuts") << "other"
                                                     << "offers applications no global shortcuts";
    QTest::newRow("portal refuses a session") << "refusing"
                                              << "did not let Moorvane";
}

void TestPortalShortcutRegistry::unavailable() {
    QFETCH(QString, portal);
    QFETCH(QString, reason);
    if (portal == QLatin1String("other")) {
        QVERIFY(m_portalOnBus->start(false));
    } else if (portal == QLatin1String("refusing")) {
        m_portalOnBus->portal().sessionResponse = 2;
        QVERIFY(m_portalOnBus->start());
    }
    const QString name = QStringLiteral("nextDock");
    m_client->start();
    // Attaching still records the combination while the registry finds out the portal cannot help.
    QVERIFY(m_client->attach(name, QStringLiteral("Ctrl+Alt+1")));
    QTRY_VERIFY(!m_client->registry->isAvailable());
    QVERIFY2(m_client->registry->unavailableReason().contains(reason),
             qPrintable(m_client->registry->unavailableReason()));

    const auto recording =
        m_client->registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+2"));
    QCOMPARE(recording.outcome, Outcome::unavailable);
    // The recording's reason is the registry's own.
    QCOMPARE(recording.reason, m_client->registry->unavailableReason());
    // The refused recording leaves the old combination stored.
    QCOMPARE(m_client->registry->keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    // A deleted dock's combination is forgotten all the same.
    m_client->registry->reset(name);
    QCOMPARE(m_client->registry->keyCombination(name), QString());
}

void TestPortalShortcutRegistry::withoutBus() {
    FakeUserDefaults settings;
    // No bus listens at that path, so the connection never opens.
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/moorvane-bus"), QStringLiteral("nowhere"));
    PortalShortcutRegistry registry(settings, nowhere);
    // The registry is unavailable at once, with no wait.
    QVERIFY(!registry.isAvailable());
    QCOMPARE(registry.recordKeyCombination(QStringLiteral("nextDock"), QStringLiteral("Ctrl+Alt+1"))
                 .outcome,
             Outcome::unavailable);
}

MOORVANE_TEST_GUILESS_MAIN(TestPortalShortcutRegistry)
#include "tst_portal_shortcut_registry.moc"
