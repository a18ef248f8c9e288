// The command line's calls to a running application that does not answer: each ends within
// its wait, saying so, and never reads as a success. A stand-in for the application sits on a
// bus of the test's own, on a thread of its own, since this thread waits inside each call.

#include "bus/AutomationBus.h"
#include "cli/BusDockActions.h"
#include "core/json/LibraryCodec.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QtTest>
#include <future>
#include <mutex>
#include <thread>

using namespace moorvane;
using moorvane::testing::PrivateSessionBus;

namespace {

const QUuid answeredDock =
    QUuid::fromString(QStringLiteral("6F1F1C52-0C55-4F45-9D59-3E2D8B0C2F11"));
constexpr qint64 applicationPid = 4242;
constexpr int queryWait = 300;
constexpr int changeWait = 600;

// An application that has stopped answering: it takes every call and replies to none, except
// a switch to answeredDock, which it makes at once. One that ends instead ends as soon as it
// is called, without a reply.
class StalledAutomation final : public QDBusVirtualObject {
public:
    explicit StalledAutomation(QEventLoop &loop, bool endsOnCall)
        : m_loop(loop)
        , m_endsOnCall(endsOnCall) {}

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (m_endsOnCall) {
            QMetaObject::invokeMethod(
                &m_loop, [this] { m_loop.quit(); }, Qt::QueuedConnection);
            return true;
        }
        if (message.member() == QLatin1String("UseDock") &&
            message.arguments().value(0).toString() == LibraryCodec::formatUuid(answeredDock)) {
            connection.send(message.createReply({AutomationBus::switchedOutcome, QString()}));
        }
        return true;
    }

private:
    QEventLoop &m_loop;
    bool m_endsOnCall;
};

// The stand-in's thread: its own connection and event loop, until stop().
class StandIn {
public:
    bool start(const QString &address, bool endsOnCall = false) {
        std::promise<bool> started;
        std::future<bool> ready = started.get_future();
        m_thread = std::thread([this, address, endsOnCall, &started] {
            QEventLoop loop;
            StalledAutomation automation(loop, endsOnCall);
            bool ok = false;
            {
                QDBusConnection bus =
                    QDBusConnection::connectToBus(address, QStringLiteral("stand-in"));
                ok = bus.registerService(AutomationBus::serviceName) &&
                     bus.registerVirtualObject(AutomationBus::objectPath, &automation);
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_loop = &loop;
            }
            started.set_value(ok);
            loop.exec();
            {
                // An application that ended on its own is no longer there to be stopped.
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_loop = nullptr;
            }
            QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        });
        return ready.get();
    }

    void stop() {
        if (!m_thread.joinable()) {
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (QEventLoop *loop = m_loop) {
                QMetaObject::invokeMethod(
                    loop, [loop] { loop->quit(); }, Qt::QueuedConnection);
            }
        }
        m_thread.join();
    }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    QEventLoop *m_loop = nullptr;
};

enum class Call { useAnswered, use, next, focus, capture, import, docks, quit };

} // namespace

Q_DECLARE_METATYPE(Call)

class TestBusDockActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void callsEndWithinTheirWait_data();
    void callsEndWithinTheirWait();
    void anApplicationThatEndsMidCallIsSaidToHaveEnded_data();
    void anApplicationThatEndsMidCallIsSaidToHaveEnded();

private:
    PrivateSessionBus m_bus;
    StandIn m_standIn;
    StandIn m_ending;
    QString m_address;
    bool m_ready = false;
};

void TestBusDockActions::initTestCase() {
    const QString address = m_bus.start();
    m_address = address;
    if (address.isEmpty()) {
        return;
    }
    // The command's own connection is the session bus; it must be this one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    m_ready = m_standIn.start(address);
}

void TestBusDockActions::cleanupTestCase() {
    m_standIn.stop();
    m_ending.stop();
}

void TestBusDockActions::callsEndWithinTheirWait_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("expected"); // empty: success
    const QString changeUnknown = QStringLiteral("whether the change was made is not known");
    const QString tryAgain = QStringLiteral("Try again in a moment");

    QTest::newRow("a switch that is answered") << Call::useAnswered << QString();
    QTest::newRow("use") << Call::use << changeUnknown;
    QTest::newRow("next") << Call::next << changeUnknown;
    QTest::newRow("focus") << Call::focus << changeUnknown;
    QTest::newRow("capture") << Call::capture << changeUnknown;
    QTest::newRow("import") << Call::import << changeUnknown;
    QTest::newRow("the docks' names") << Call::docks << tryAgain;
    QTest::newRow("quit") << Call::quit << tryAgain;
}

void TestBusDockActions::callsEndWithinTheirWait() {
    QFETCH(Call, call);
    QFETCH(QString, expected);
    if (!m_ready) {
        QSKIP("Needs dbus-daemon for a bus.");
    }
    BusDockActions actions(applicationPid, queryWait, changeWait);
    QVERIFY(actions.connect().ok());

    const auto switched = [](const std::optional<SwitchOutcome> &reply) {
        if (!reply) {
            return QStringLiteral("no reply");
        }
        return reply->kind() == SwitchOutcome::Kind::switched ? QString() : reply->message();
    };
    const auto result = [](const auto &stored) { return stored.ok() ? QString() : stored.error(); };
    QString outcome;
    switch (call) {
    case Call::useAnswered:
        outcome = switched(actions.useDock(answeredDock));
        break;
    case Call::use:
        outcome = switched(actions.useDock(QUuid::createUuid()));
        break;
    case Call::next:
        outcome = switched(actions.useNextDock());
        break;
    case Call::focus:
        outcome = switched(actions.focusChanged(QUuid::createUuid()));
        break;
    case Call::capture:
        outcome = result(actions.captureDock(QStringLiteral("Work")));
        break;
    case Call::import:
        outcome = result(actions.importDocks(QByteArrayLiteral("{}"), QStringLiteral("a.json")));
        break;
    case Call::docks:
        outcome = result(actions.docks());
        break;
    case Call::quit:
        outcome = result(actions.quit());
        break;
    }

    if (expected.isEmpty()) {
        QCOMPARE(outcome, QString());
        return;
    }
    QVERIFY2(outcome.contains(QStringLiteral("does not answer")), qPrintable(outcome));
    QVERIFY2(outcome.contains(QString::number(applicationPid)), qPrintable(outcome));
    QVERIFY2(outcome.contains(expected), qPrintable(outcome));
}

// An application killed while a command waits for it: the command says it ended, not that it
// gave no reply within a wait it never waited.
void TestBusDockActions::anApplicationThatEndsMidCallIsSaidToHaveEnded_data() {
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("expected");
    QTest::newRow("use") << Call::use
                         << QStringLiteral("Moorvane ended before it answered, so whether the "
                                           "change was made is not known.");
    QTest::newRow("the docks' names")
        << Call::docks << QStringLiteral("Moorvane ended before it answered.");
}

void TestBusDockActions::anApplicationThatEndsMidCallIsSaidToHaveEnded() {
    QFETCH(Call, call);
    QFETCH(QString, expected);
    if (!m_ready) {
        QSKIP("Needs dbus-daemon for a bus.");
    }
    m_standIn.stop();
    QVERIFY(m_ending.start(m_address, true));
    // Waits far longer than the test runs: only the application's end can close the call.
    BusDockActions actions(applicationPid, 100'000, 100'000);
    QVERIFY(actions.connect().ok());

    const QString outcome = call == Call::use ? actions.useDock(QUuid::createUuid()).message()
                                              : actions.docks().error();

    m_ending.stop();
    QCOMPARE(outcome, expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestBusDockActions)
#include "tst_bus_dock_actions.moc"
