// Contextual icon chrome: what a view looks like shown and hidden, and how it moves between
// the two.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/ContextualIconChrome.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QTest>

using namespace moorvane;

namespace {

// A red square on a white window.
class Badge final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Fills its whole rect with red, so any red in a window grab comes from this view and pure
    // white means none of it was drawn there.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// An 80 by 80 white window with a 40 by 40 badge at (20, 20), so the badge's centre is (40, 40) in
// window coordinates. The chrome wraps the badge and starts hidden, as hiddenDrawsNothing checks.
struct Host {
    Host() {
        window.resize(80, 80);
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        badge = new Badge(&window);
        badge->setGeometry(20, 20, 40, 40);
        chrome = new ContextualIconChrome(badge, false);
        window.show();
    }

    bool ready() { return QTest::qWaitForWindowExposed(&window); }
    // Grabs the whole window on each call, so every check sees what is painted at that moment.
    QColor at(const QPoint &point) { return window.grab().toImage().pixelColor(point); }

    fakes::FakeAccessibilitySettings settings;
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    Badge *badge;
    ContextualIconChrome *chrome;
};

} // namespace

class TestContextualIconChrome : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void hiddenAndShownLooks_data();
    void hiddenAndShownLooks();
    void hiddenDrawsNothing();
    void shownDrawsTheView();
    void halfwayIsSmallerFainterAndBlurred();
    void animatedChangeFollowsTheSpring();
    void unanimatedChangeJumps();
    void reduceMotionJumps();
};

// The two ends of the change: shown is full opacity, full scale and no blur; hidden is zero
// opacity, a quarter of the size and a blur radius of 4.
void TestContextualIconChrome::hiddenAndShownLooks_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("blur");

    QTest::newRow("shown") << true << 1.0 << 1.0 << 0.0;
    QTest::newRow("hidden") << false << 0.0 << 0.25 << 4.0;
}

// With false as the second argument the change jumps straight to its end, so exact comparisons
// need no waiting and no exposed window.
void TestContextualIconChrome::hiddenAndShownLooks() {
    QFETCH(bool, visible);
    QFETCH(qreal, opacity);
    QFETCH(qreal, scale);
    QFETCH(qreal, blur);

    Host host;
    host.chrome->setChromeVisible(visible, false);
    QCOMPARE(host.chrome->isChromeVisible(), visible);
    QCOMPARE(host.chrome->chromeOpacity(), opacity);
    QCOMPARE(host.chrome->chromeScale(), scale);
    QCOMPARE(host.chrome->chromeBlurRadius(), blur);
}

void TestContextualIconChrome::hiddenDrawsNothing() {
    Host host;
    QVERIFY(host.ready());
    QCOMPARE(host.at(QPoint(40, 40)), QColor(Qt::white));
}

// Both the centre and (21, 21), one point inside the badge's top-left corner, must be pure red, so
// the view is drawn at full size and opacity with no blur softening its edge.
void TestContextualIconChrome::shownDrawsTheView() {
    Host host;
    QVERIFY(host.ready());
    host.chrome->setChromeVisible(true, false);
    QCOMPARE(host.at(QPoint(40, 40)), QColor(Qt::red));
    QCOMPARE(host.at(QPoint(21, 21)), QColor(Qt::red));
}

// Waits until presence is between 0.3 and 0.9, mid-way. The centre is then red mixed with white,
// so red exceeds green and green is above 0. The final QTRY_COMPARE lets the change finish before
// the host is destroyed.
void TestContextualIconChrome::halfwayIsSmallerFainterAndBlurred() {
    Host host;
    QVERIFY(host.ready());
    host.chrome->setChromeVisible(true, true);
    QTRY_VERIFY(host.chrome->presence() > 0.3 && host.chrome->presence() < 0.9);
    const QImage picture = host.window.grab().toImage();
    const QColor centre = picture.pixelColor(40, 40);
    // Faint red in the middle, nothing yet at the view's own corner.
    QVERIFY(centre.red() > centre.green());
    QVERIFY(centre.green() > 0);
    QCOMPARE(picture.pixelColor(20, 20), QColor(Qt::white));
    QTRY_COMPARE(host.chrome->presence(), 1.0);
}

// Right after an animated show the flag already reads visible while presence is still below 1. The
// loop polls every 10 ms until it reaches exactly 1.0, and a hide started from there must still be
// above 0 straight after the call.
void TestContextualIconChrome::animatedChangeFollowsTheSpring() {
    Host host;
    QVERIFY(host.ready());
    host.chrome->setChromeVisible(true, true);
    QVERIFY(host.chrome->isChromeVisible());
    QVERIFY(host.chrome->presence() < 1.0);
    qreal previous = host.chrome->presence();
    while (host.chrome->presence() < 1.0) {
        QTest::qWait(10);
        // Critically damped: on its way, never past the end.
        QVERIFY(host.chrome->presence() >= previous);
        QVERIFY(host.chrome->presence() <= 1.0);
        previous = host.chrome->presence();
    }
    host.chrome->setChromeVisible(false, true);
    QVERIFY(host.chrome->presence() > 0.0);
    QTRY_COMPARE(host.chrome->presence(), 0.0);
}

void TestContextualIconChrome::unanimatedChangeJumps() {
    Host host;
    host.chrome->setChromeVisible(true, false);
    QCOMPARE(host.chrome->presence(), 1.0);
    host.chrome->setChromeVisible(false, false);
    QCOMPARE(host.chrome->presence(), 0.0);
}

// Reduce motion overrides the animated flag, so presence must be 1.0 in the same call.
void TestContextualIconChrome::reduceMotionJumps() {
    Host host;
    host.settings.setReduceMotion(true);
    host.chrome->setChromeVisible(true, true);
    QCOMPARE(host.chrome->presence(), 1.0);
}

MOORVANE_TEST_MAIN(TestContextualIconChrome)
#include "tst_contextual_icon_chrome.moc"
