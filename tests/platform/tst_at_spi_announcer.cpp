// Announcements as a screen reader receives them from AtSpiAnnouncer, on a bus of the test's
// own standing in for the accessibility bus.

#include "platform/linux/desktop/AtSpiAnnouncer.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <QVariantMap>

using moorvane::AtSpiAnnouncer;
using moorvane::testing::PrivateSessionBus;

namespace {

// The object path and interface under which the Announcement signal is expected on the bus.
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString objectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

// Listens as a screen reader does: any sender, the object events' Announcement signal.
class ScreenReader final : public QObject {
    Q_OBJECT

public:
    struct Heard {
        QString detail;
        int politeness;
        int detail2;
        QString text;
    };

    // The connection is taken by value and kept, so the match rule added by listen lives as long
    // as this object.
    explicit ScreenReader(QDBusConnection bus)
        : m_bus(bus) {}

    // An empty service name matches any sender. Connecting fails, returning false, if the slot
    // signature does not match the signal's arguments.
    bool listen() {
        return m_bus.connect(QString(), rootPath, objectEvents, QStringLiteral("Announcement"),
                             this,
                             SLOT(announcement(QString, int, int, QDBusVariant, QVariantMap)));
    }

    // Filled by the slot in arrival order, which the tests read once QTRY_COMPARE sees the
    // expected count.
    QList<Heard> heard;

public Q_SLOTS:
    // The trailing map argument is accepted only so the signature matches, and is ignored. The
    // variant's payload is kept as text.
    void announcement(const QString &detail, int politeness, int detail2, const QDBusVariant &data,
                      const QVariantMap &) {
        heard.append({detail, politeness, detail2, data.variant().toString()});
    }

private:
    QDBusConnection m_bus;
};

} // namespace

class TestAtSpiAnnouncer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenReaderHearsTheText();
    void emptyTextIsNotSent();

private:
    // Owns the test's private bus for the whole test case. m_address stays empty when no bus could
    // be started, which each test checks before it runs.
    PrivateSessionBus m_bus;
    QString m_address;
};

void TestAtSpiAnnouncer::initTestCase() {
    // Registered so that QtDBus can deliver a QDBusVariant argument to the slot.
    qRegisterMetaType<QDBusVariant>();
    m_address = m_bus.start();
}

void TestAtSpiAnnouncer::screenReaderHearsTheText() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a bus.");
    }
    // The two distinct connection names give the reader and the announcer separate bus
    // connections, as two processes would have.
    ScreenReader reader(QDBusConnection::connectToBus(m_address, QStringLiteral("reader")));
    QVERIFY(reader.listen());
    AtSpiAnnouncer announcer(QDBusConnection::connectToBus(m_address, QStringLiteral("app")));

    const QString text = QStringLiteral("Moorvane could not apply this dock. “Work” is missing.");
    announcer.announce(text);
    QTRY_COMPARE(reader.heard.size(), 1);
    const ScreenReader::Heard &heard = reader.heard.constFirst();
    QCOMPARE(heard.text, text);
    QCOMPARE(heard.detail, QString());
    // Polite: after what the reader is saying, not over it.
    QCOMPARE(heard.politeness, 1);
    QCOMPARE(heard.detail2, 0);
}

void TestAtSpiAnnouncer::emptyTextIsNotSent() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a bus.");
    }
    ScreenReader reader(QDBusConnection::connectToBus(m_address, QStringLiteral("reader")));
    QVERIFY(reader.listen());
    AtSpiAnnouncer announcer(QDBusConnection::connectToBus(m_address, QStringLiteral("app")));
    announcer.announce(QString());
    announcer.announce(QStringLiteral("Saved"));
    // The empty text is announced first, so if it were sent it would be the first signal heard and
    // the text comparison below would fail.
    QTRY_COMPARE(reader.heard.size(), 1);
    QCOMPARE(reader.heard.constFirst().text, QStringLiteral("Saved"));
}

MOORVANE_TEST_MAIN(TestAtSpiAnnouncer)
#include "tst_at_spi_announcer.moc"
