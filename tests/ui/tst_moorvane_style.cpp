// MoorvaneStyle's table: its colours in each appearance, its eased animations, the content
// inset, and announcements reaching the screen reader.

#include "fakes/FakeAccessibilityAnnouncer.h"
#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace moorvane;
using platform::ColorScheme;
using Scheme = std::function<QColor(ColorScheme)>;

// Registered so a colour function and a scheme can be used as QTest data columns.
Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)

namespace {

// Takes alpha as a fraction; rgba(0, 0, 0, 0.08) is black at 8% opacity.
QColor rgba(int red, int green, int blue, double alpha = 1.0) {
    QColor color(red, green, blue);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Channels given as fractions from 0 to 1 instead of 0 to 255.
QColor unit(double red, double green, double blue) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue));
}

// Equal to within rounding of 8-bit channels.
bool near(const QColor &one, const QColor &other) {
    // The tolerance is one 8-bit step, 1/255 or about 0.0039, checked on red, green, blue and
    // alpha alike.
    const auto close = [](float a, float b) { return std::abs(a - b) <= 1.0f / 255.0f; };
    return close(one.redF(), other.redF()) && close(one.greenF(), other.greenF()) &&
           close(one.blueF(), other.blueF()) && close(one.alphaF(), other.alphaF());
}

} // namespace

class TestMoorvaneStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colorsPerScheme_data();
    void colorsPerScheme();
    void statusTintKeepsTheColour_data();
    void statusTintKeepsTheColour();
    void easedAnimations_data();
    void easedAnimations();
    void contentLeading();
    void announcementsReachTheScreenReader();
    void withoutScreenReaderNothingIsAnnounced();
};

void TestMoorvaneStyle::colorsPerScheme_data() {
    QTest::addColumn<Scheme>("color");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");

    // Fetched first because the statusNeutralFill row builds its expected colours from them with
    // withOpacity.
    const QColor primaryLight = MoorvaneStyle::primary(ColorScheme::light);
    const QColor primaryDark = MoorvaneStyle::primary(ColorScheme::dark);
    // Scheme wraps each static colour function, so one test body can call any of them for both
    // schemes.
    QTest::newRow("shelfFill") << Scheme(MoorvaneStyle::shelfFill) << QColor(0xEB, 0xEB, 0xEB)
                               << QColor(0x2A, 0x2A, 0x2C);
    QTest::newRow("shelfStroke") << Scheme(MoorvaneStyle::shelfStroke) << rgba(0, 0, 0, 0.08)
                                 << rgba(255, 255, 255, 0.09);
    QTest::newRow("windowFill") << Scheme(MoorvaneStyle::windowFill) << QColor(0xF5, 0xF5, 0xF5)
                                << QColor(0x1C, 0x1C, 0x1E);
    QTest::newRow("statusNeutralFill") << Scheme(MoorvaneStyle::statusNeutralFill)
                                       << MoorvaneStyle::withOpacity(primaryLight, 0.08)
                                       << MoorvaneStyle::withOpacity(primaryDark, 0.12);
    QTest::newRow("statusDirtyForeground") << Scheme(MoorvaneStyle::statusDirtyForeground)
                                           << unit(0.8, 0.47, 0.04) << unit(1.0, 0.78, 0.36);
    QTest::newRow("statusCurrentForeground") << Scheme(MoorvaneStyle::statusCurrentForeground)
                                             << unit(0.19, 0.66, 0.32) << unit(0.55, 0.88, 0.62);
    // The light row starts from red(light); the dark row starts from a base given as fractions, at
    // 0.18 opacity.
    QTest::newRow("errorFill") << Scheme(MoorvaneStyle::errorFill)
                               << MoorvaneStyle::withOpacity(MoorvaneStyle::red(ColorScheme::light),
                                                             0.08)
                               << MoorvaneStyle::withOpacity(unit(1.0, 0.38, 0.36), 0.18);
    // The semantic colours the others are made of: dark text in light, light text in dark.
    QTest::newRow("primary") << Scheme(MoorvaneStyle::primary) << rgba(0, 0, 0, 0.85)
                             << rgba(255, 255, 255, 0.85);
    QTest::newRow("red") << Scheme(MoorvaneStyle::red) << QColor(0xFF, 0x3B, 0x30)
                         << QColor(0xFF, 0x45, 0x3A);
}

void TestMoorvaneStyle::colorsPerScheme() {
    QFETCH(Scheme, color);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    // On failure, the message prints the actual colour in #AARRGGBB form.
    QVERIFY2(near(color(ColorScheme::light), light),
             qPrintable(color(ColorScheme::light).name(QColor::HexArgb)));
    QVERIFY2(near(color(ColorScheme::dark), dark),
             qPrintable(color(ColorScheme::dark).name(QColor::HexArgb)));
}

void TestMoorvaneStyle::statusTintKeepsTheColour_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<double>("opacity");
    QTest::newRow("light") << ColorScheme::light << 0.14;
    QTest::newRow("dark") << ColorScheme::dark << 0.22;
}

void TestMoorvaneStyle::statusTintKeepsTheColour() {
    QFETCH(ColorScheme, scheme);
    QFETCH(double, opacity);
    const QColor given = MoorvaneStyle::statusDirtyForeground(scheme);
    const QColor tint = MoorvaneStyle::statusTint(given, scheme);
    // The tint keeps the colour's red, green and blue and changes only its alpha.
    QCOMPARE(tint.rgb(), given.rgb());
    // The alpha is 0.14 in light and 0.22 in dark, within 0.005.
    QVERIFY(std::abs(static_cast<double>(tint.alphaF()) - opacity) < 0.005);
}

void TestMoorvaneStyle::easedAnimations_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("milliseconds");
    // which picks the motion: 0 is errorEnter, 1 is errorExit, 2 is chromeFade.
    QTest::newRow("errorEnter") << 0 << 300;
    QTest::newRow("errorExit") << 1 << 150;
    QTest::newRow("chromeFade") << 2 << 150;
}

void TestMoorvaneStyle::easedAnimations() {
    QFETCH(int, which);
    QFETCH(int, milliseconds);
    // Any value other than 0 or 1 selects chromeFade.
    const Motion &motion = which == 0   ? MoorvaneStyle::errorEnter()
                           : which == 1 ? MoorvaneStyle::errorExit()
                                        : MoorvaneStyle::chromeFade();
    QCOMPARE(motion.duration, std::chrono::milliseconds(milliseconds));
    // Ease-out: quick at first, slowing into the end, and never past it.
    const QEasingCurve &curve = motion.curve;
    QCOMPARE(curve.valueForProgress(0), 0.0);
    QCOMPARE(curve.valueForProgress(1), 1.0);
    // At a quarter of the time the curve is already past 35%, and at half past 65%.
    QVERIFY(curve.valueForProgress(0.25) > 0.35);
    QVERIFY(curve.valueForProgress(0.5) > 0.65);
    const qreal lastStep = curve.valueForProgress(1.0) - curve.valueForProgress(0.9);
    const qreal firstStep = curve.valueForProgress(0.1) - curve.valueForProgress(0.0);
    // The last tenth moves less than a quarter as far as the first tenth.
    QVERIFY(lastStep < firstStep / 4);
    qreal previous = 0;
    // 100 samples that never fall back and never pass 1.
    for (int step = 1; step <= 100; ++step) {
        const qreal value = curve.valueForProgress(step / 100.0);
        QVERIFY(value >= previous && value <= 1.0);
        previous = value;
    }
}

void TestMoorvaneStyle::contentLeading() {
    // The content inset is 20.
    QCOMPARE(MoorvaneStyle::contentLeading, 20);
}

void TestMoorvaneStyle::announcementsReachTheScreenReader() {
    fakes::FakeAccessibilitySettings settings;
    fakes::FakeAccessibilityAnnouncer announcer;
    // The Attachment gives the style these settings and this announcer for as long as it lives.
    const StyleEnvironment::Attachment desktop(&settings, &announcer);
    const QString message = QStringLiteral("Moorvane could not save the library.");
    MoorvaneStyle::announce(message);
    MoorvaneStyle::announce(QStringLiteral("Saved"));
    // Both messages arrive in the order they were announced.
    QCOMPARE(announcer.announcements, QStringList({message, QStringLiteral("Saved")}));
}

void TestMoorvaneStyle::withoutScreenReaderNothingIsAnnounced() {
    fakes::FakeAccessibilityAnnouncer announcer;
    {
        fakes::FakeAccessibilitySettings settings;
        // Destroyed at the end of this scope, before anything is announced.
        const StyleEnvironment::Attachment desktop(&settings, &announcer);
    }
    // Detached: the announcer is no longer asked.
    MoorvaneStyle::announce(QStringLiteral("Saved"));
    // Nothing was recorded after the attachment ended.
    QVERIFY(announcer.announcements.isEmpty());
}

MOORVANE_TEST_MAIN(TestMoorvaneStyle)
#include "tst_moorvane_style.moc"
