// The kit's springs: critically damped, the shape of the curve every spring animation follows,
// and the durations the named springs get from it.

#include "support/TestRegistry.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/Spring.h"

#include <QTest>
#include <cmath>
#include <numbers>

using namespace moorvane;

namespace {

// The textbook critically damped spring released from rest: x(t) = 1 − (1 + ωt)·e^(−ωt).
double expected(double response, double seconds) {
    const double omega = 2 * std::numbers::pi / response;
    return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
}

double seconds(std::chrono::milliseconds duration) {
    return static_cast<double>(duration.count()) / 1000.0;
}

} // namespace

class TestSpring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheCriticallyDampedEquation_data();
    void followsTheCriticallyDampedEquation();
    void neverOvershoots();
    void startsAtRest();
    void settles();
    void easingCurveIsTheSpring_data();
    void easingCurveIsTheSpring();
    void easingCurveRisesSteadilyToItsEnd();
    void settlingGrowsWithTheResponse();
    void namedSprings_data();
    void namedSprings();
};

void TestSpring::followsTheCriticallyDampedEquation_data() {
    QTest::addColumn<double>("response");
    QTest::newRow("press") << 0.22;
    QTest::newRow("icon chrome") << 0.3;
    QTest::newRow("default") << 0.35;
}

void TestSpring::followsTheCriticallyDampedEquation() {
    QFETCH(double, response);
    const Spring spring(response);
    for (double t = 0; t <= 1.0; t += 0.01) {
        QVERIFY2(std::abs(spring.position(t) - expected(response, t)) < 1e-12,
                 qPrintable(QStringLiteral("at %1 s").arg(t)));
    }
}

void TestSpring::neverOvershoots() {
    // A spring with less damping passes its target and comes back; this one never does.
    const Spring spring(0.35);
    double previous = 0;
    for (double t = 0; t <= 3.0; t += 0.001) {
        const double position = spring.position(t);
        QVERIFY(position <= 1.0);
        QVERIFY(position >= previous);
        previous = position;
    }
}

void TestSpring::startsAtRest() {
    // Released from rest: it gathers speed, so the start is flat (quadratic), not a jump.
    const Spring spring(0.35);
    QCOMPARE(spring.position(0), 0.0);
    const double early = spring.position(0.001);
    QVERIFY(early > 0);
    QVERIFY(early < 0.001);
}

void TestSpring::settles() {
    const Spring spring(0.35);
    const double settled = seconds(spring.settlingDuration());
    QVERIFY(spring.position(settled) > 0.998);
    // And not long after it had been far from its target.
    QVERIFY(spring.position(settled * 0.5) < 0.99);
}

void TestSpring::easingCurveIsTheSpring_data() {
    QTest::addColumn<double>("response");
    QTest::newRow("press") << 0.22;
    QTest::newRow("default") << 0.35;
}

void TestSpring::easingCurveIsTheSpring() {
    QFETCH(double, response);
    const Spring spring(response);
    const Motion motion = spring.motion();
    const double total = seconds(motion.duration);
    // Scaled so that the end is the target exactly; the millisecond rounding of the duration
    // is the only other difference.
    const double end = spring.position(total);
    for (double progress = 0; progress <= 1.0; progress += 0.05) {
        const double fromSpring = spring.position(progress * total) / end;
        QVERIFY2(std::abs(motion.curve.valueForProgress(progress) - fromSpring) < 0.01,
                 qPrintable(QStringLiteral("at %1").arg(progress)));
    }
}

void TestSpring::easingCurveRisesSteadilyToItsEnd() {
    const QEasingCurve curve = Spring(0.35).motion().curve;
    QCOMPARE(curve.valueForProgress(0), 0.0);
    QCOMPARE(curve.valueForProgress(1), 1.0);
    qreal previous = 0;
    for (int step = 1; step <= 1000; ++step) {
        const qreal value = curve.valueForProgress(step / 1000.0);
        QVERIFY(value >= previous);
        QVERIFY(value <= 1.0);
        previous = value;
    }
    // Most of the way there by the middle, as a spring is.
    QVERIFY(curve.valueForProgress(0.5) > 0.9);
}

void TestSpring::settlingGrowsWithTheResponse() {
    // A spring twice as slow takes twice as long.
    const double quick = seconds(Spring(0.2).settlingDuration());
    const double slow = seconds(Spring(0.4).settlingDuration());
    QVERIFY(std::abs(slow - 2 * quick) <= 0.002);
}

void TestSpring::namedSprings_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("response");
    QTest::newRow("defaultSpring") << 0 << 0.35;
    QTest::newRow("pressSpring") << 1 << 0.22;
    QTest::newRow("iconChromeSpring") << 2 << 0.3;
}

void TestSpring::namedSprings() {
    QFETCH(int, which);
    QFETCH(double, response);
    const Motion &motion = which == 0   ? MoorvaneStyle::defaultSpring()
                           : which == 1 ? MoorvaneStyle::pressSpring()
                                        : MoorvaneStyle::iconChromeSpring();
    const Spring spring(response);
    QCOMPARE(motion.duration, spring.settlingDuration());
    for (double progress = 0; progress <= 1.0; progress += 0.1) {
        QCOMPARE(motion.curve.valueForProgress(progress),
                 spring.motion().curve.valueForProgress(progress));
    }
}

MOORVANE_TEST_APPLESS_MAIN(TestSpring)
#include "tst_spring.moc"
