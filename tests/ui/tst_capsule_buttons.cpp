// The accent and quiet capsule buttons: their size, fills, rings, shadows and focus rings in
// each appearance, pressed, hovered, and under reduce motion.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/AccentCapsuleButton.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/QuietCapsuleButton.h"
#include "ui/style/StyleEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>

using namespace moorvane;
using platform::ColorScheme;

Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)

namespace {

// The labels are shared by the host that builds the buttons and by the size and screen-reader
// checks, which measure and compare against the same strings.
const QString saveText = QStringLiteral("Save Changes");
const QString spacerText = QStringLiteral("Add Spacer");

// One window holds the accent capsule and then the quiet one in a row with 24-point margins and
// 12-point spacing. The scheme is set on the fake settings before either button exists.
struct Host {
    explicit Host(ColorScheme scheme = ColorScheme::light) {
        settings.setColorScheme(scheme);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(24, 24, 24, 24);
        row->setSpacing(12);
        accent = new AccentCapsuleButton(saveText, &window);
        quiet = new QuietCapsuleButton(spacerText, &window);
        row->addWidget(accent);
        row->addWidget(quiet);
        window.show();
    }

    // Tests that read sizes, pixels or colours call this first, and they fail at once if the
    // window never becomes exposed, because layout and painting only follow showing.
    bool ready() { return QTest::qWaitForWindowExposed(&window); }

    // Sends the enter or leave event straight to the widget instead of moving the real pointer, so
    // hover does not depend on where the mouse is. The enter point (2, 2) is given in the
    // widget's, the window's and the screen's coordinates.
    void hover(QWidget *target, bool over) {
        if (over) {
            QEnterEvent enter(QPointF(2, 2), target->mapTo(&window, QPointF(2, 2)),
                              target->mapToGlobal(QPointF(2, 2)));
            QApplication::sendEvent(target, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(target, &leave);
        }
    }

    // Members are built in declaration order: the settings exist before the attachment takes their
    // address, and both exist before the window and its buttons. Destruction runs the other way.
    fakes::FakeAccessibilitySettings settings;
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    AccentCapsuleButton *accent;
    QuietCapsuleButton *quiet;
};

// Alpha may differ by under 0.01, so small rounding in how an opacity such as 0.82 is stored does
// not fail a check. rgb() ignores alpha, so red, green and blue must match exactly.
bool near(const QColor &one, const QColor &other) {
    return std::abs(one.alphaF() - other.alphaF()) < 0.01f && one.rgb() == other.rgb();
}

} // namespace

class TestCapsuleButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void naturalSizeWithPadding();
    void accentFill();
    void accentDrawsWhiteOnTheAccent();
    void accentFocusRing();
    void quietFill();
    void quietRing_data();
    void quietRing();
    void quietRingFadesWithHover();
    void quietRingJumpsUnderReduceMotion();
    void quietShadows_data();
    void quietShadows();
    void shadowsDrawBelowTheCapsuleInLight();
    void bothShrinkWhilePressed();
    void namedForScreenReaders();
};

// Padding is added to the font's own metrics: the accent gets 28 on the text width and 14 on the
// line height, the quiet capsule 24 and 12. For example, a label 100 wide and 16 high gives 128 by
// 30 for the accent and 124 by 28 for the quiet capsule.
void TestCapsuleButtons::naturalSizeWithPadding() {
    Host host;
    QVERIFY(host.ready());
    const QFontMetrics accentMetrics(host.accent->font());
    QCOMPARE(host.accent->size(),
             QSize(accentMetrics.horizontalAdvance(saveText) + 28, accentMetrics.height() + 14));
    QCOMPARE(host.accent->font().weight(), QFont::DemiBold);
    const QFontMetrics quietMetrics(host.quiet->font());
    QCOMPARE(host.quiet->size(),
             QSize(quietMetrics.horizontalAdvance(spacerText) + 24, quietMetrics.height() + 12));
    QCOMPARE(host.quiet->font().weight(), QFont::Medium);
    // Both in the subheadline size, one line.
    QCOMPARE(host.accent->font().pixelSize(), host.quiet->font().pixelSize());
}

// The fill is the accent at 0.82 opacity only while the left button is held, and it is the plain
// accent again after the release.
void TestCapsuleButtons::accentFill() {
    Host host;
    QVERIFY(host.ready());
    QVERIFY(near(host.accent->fillColor(), MoorvaneStyle::accent()));
    QTest::mousePress(host.accent, Qt::LeftButton, {}, host.accent->rect().center());
    QVERIFY(
        near(host.accent->fillColor(), MoorvaneStyle::withOpacity(MoorvaneStyle::accent(), 0.82)));
    QTest::mouseRelease(host.accent, Qt::LeftButton, {}, host.accent->rect().center());
    QVERIFY(near(host.accent->fillColor(), MoorvaneStyle::accent()));
}

// Reads the painted face instead of properties. Pixel x 8 on the middle row must be exactly the
// accent, and somewhere between 14 in from either edge of that row there must be a pixel with
// lightness above 240.
void TestCapsuleButtons::accentDrawsWhiteOnTheAccent() {
    Host host;
    QVERIFY(host.ready());
    const QImage face = host.accent->grab().toImage();
    // The capsule's middle, left of the text, is the accent; the corners are outside it.
    const QPoint insideLeft(8, face.height() / 2);
    QCOMPARE(face.pixelColor(insideLeft).rgb(), MoorvaneStyle::accent().rgb());
    bool white = false;
    for (int x = 14; x < face.width() - 14 && !white; ++x) {
        white = face.pixelColor(x, face.height() / 2).lightness() > 240;
    }
    QVERIFY(white);
}

// Built in dark: the accent's ring must be the dark primary and the quiet button's ring the
// accent, and both keep the capsule shape.
void TestCapsuleButtons::accentFocusRing() {
    Host host(ColorScheme::dark);
    QVERIFY(host.ready());
    FocusRing *ring = host.accent->focusRing();
    QCOMPARE(ring->shape(), MoorvaneFocusShape::capsule());
    QCOMPARE(ring->color(), MoorvaneStyle::primary(ColorScheme::dark));
    QCOMPARE(host.quiet->focusRing()->shape(), MoorvaneFocusShape::capsule());
    QCOMPARE(host.quiet->focusRing()->color(), MoorvaneStyle::accent());
}

// The quiet fill is the dark primary at 0.06 opacity at rest and at 0.12 while pressed.
void TestCapsuleButtons::quietFill() {
    Host host(ColorScheme::dark);
    QVERIFY(host.ready());
    const QColor primary = MoorvaneStyle::primary(ColorScheme::dark);
    QVERIFY(near(host.quiet->fillColor(), MoorvaneStyle::withOpacity(primary, 0.06)));
    QTest::mousePress(host.quiet, Qt::LeftButton, {}, host.quiet->rect().center());
    QVERIFY(near(host.quiet->fillColor(), MoorvaneStyle::withOpacity(primary, 0.12)));
    QTest::mouseRelease(host.quiet, Qt::LeftButton, {}, host.quiet->rect().center());
}

// Light rings are black at 0.06 resting and 0.08 hovered; dark rings are white at 0.08 and 0.13.
void TestCapsuleButtons::quietRing_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<QColor>("resting");
    QTest::addColumn<QColor>("hovered");

    QTest::newRow("light") << ColorScheme::light << MoorvaneStyle::withOpacity(Qt::black, 0.06)
                           << MoorvaneStyle::withOpacity(Qt::black, 0.08);
    QTest::newRow("dark") << ColorScheme::dark << MoorvaneStyle::withOpacity(Qt::white, 0.08)
                          << MoorvaneStyle::withOpacity(Qt::white, 0.13);
}

// isHovering changes as soon as the event arrives, but the ring colour fades, so the hovered and
// resting colours are waited for with QTRY_VERIFY instead of read once.
void TestCapsuleButtons::quietRing() {
    QFETCH(ColorScheme, scheme);
    QFETCH(QColor, resting);
    QFETCH(QColor, hovered);

    Host host(scheme);
    QVERIFY(host.ready());
    QVERIFY(!host.quiet->isHovering());
    QVERIFY(near(host.quiet->ringColor(), resting));
    host.hover(host.quiet, true);
    QVERIFY(host.quiet->isHovering());
    QTRY_VERIFY(near(host.quiet->ringColor(), hovered));
    host.hover(host.quiet, false);
    QTRY_VERIFY(near(host.quiet->ringColor(), resting));
}

// Straight after the enter event, the ring's alpha must be more than 0.001 below the hovered 0.08,
// and it must then rise. A ring that jumped straight to its end would fail.
void TestCapsuleButtons::quietRingFadesWithHover() {
    Host host;
    QVERIFY(host.ready());
    host.hover(host.quiet, true);
    // Fading: on its way, not there yet.
    const float start = host.quiet->ringColor().alphaF();
    QVERIFY(start < 0.08f - 0.001f);
    QTRY_VERIFY(host.quiet->ringColor().alphaF() > start);
}

// Reduce motion is on before the window shows, and the hovered colour is read once with no
// waiting, so any fade at all would fail.
void TestCapsuleButtons::quietRingJumpsUnderReduceMotion() {
    Host host;
    host.settings.setReduceMotion(true);
    QVERIFY(host.ready());
    host.hover(host.quiet, true);
    QVERIFY(near(host.quiet->ringColor(), MoorvaneStyle::withOpacity(Qt::black, 0.08)));
}

// Expected shadow alphas: light has lift 0.06 and ambient 0.04 at rest, and 0.08 and 0.06 when
// hovered. Dark draws neither shadow, hovered or not.
void TestCapsuleButtons::quietShadows_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::addColumn<bool>("hovering");
    QTest::addColumn<double>("lift");
    QTest::addColumn<double>("ambient");

    QTest::newRow("light") << ColorScheme::light << false << 0.06 << 0.04;
    QTest::newRow("light, hovered") << ColorScheme::light << true << 0.08 << 0.06;
    QTest::newRow("dark") << ColorScheme::dark << false << 0.0 << 0.0;
    QTest::newRow("dark, hovered") << ColorScheme::dark << true << 0.0 << 0.0;
}

// Each alpha must lie within 0.005 of the row's value. The lift colour is checked to be black only
// when the row expects it drawn, so a zero alpha leaves its rgb unchecked.
void TestCapsuleButtons::quietShadows() {
    QFETCH(ColorScheme, scheme);
    QFETCH(bool, hovering);
    QFETCH(double, lift);
    QFETCH(double, ambient);

    Host host(scheme);
    QVERIFY(host.ready());
    host.hover(host.quiet, hovering);
    QVERIFY(std::abs(static_cast<double>(host.quiet->liftShadowColor().alphaF()) - lift) < 0.005);
    QVERIFY(std::abs(static_cast<double>(host.quiet->ambientShadowColor().alphaF()) - ambient) <
            0.005);
    if (lift > 0) {
        QCOMPARE(host.quiet->liftShadowColor().rgb(), QColor(Qt::black).rgb());
    }
}

// The lambda returns -1 when the window never shows, which fails both checks below. In dark the
// two points must have exactly equal lightness.
void TestCapsuleButtons::shadowsDrawBelowTheCapsuleInLight() {
    // The shadows reach below the button, onto the window around it.
    // How much darker than the window further down is the point just below the capsule.
    const auto darkeningBelow = [](ColorScheme scheme) {
        Host host(scheme);
        if (!host.ready()) {
            return -1;
        }
        const QImage picture = host.window.grab().toImage();
        const QPoint below = host.quiet->mapTo(
            &host.window, QPoint(host.quiet->width() / 2, host.quiet->height() + 1));
        const QPoint far = below + QPoint(0, 12);
        return picture.pixelColor(far).lightness() - picture.pixelColor(below).lightness();
    };
    QVERIFY(darkeningBelow(ColorScheme::light) > 0);
    QCOMPARE(darkeningBelow(ColorScheme::dark), 0);
}

// Both buttons go through their shared PressableButton base. The scale eases to 0.96 while pressed
// and back to 1.0 on release, so each value is waited for.
void TestCapsuleButtons::bothShrinkWhilePressed() {
    Host host;
    QVERIFY(host.ready());
    for (PressableButton *button : {static_cast<PressableButton *>(host.accent),
                                    static_cast<PressableButton *>(host.quiet)}) {
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_COMPARE(button->pressScale(), 0.96);
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_COMPARE(button->pressScale(), 1.0);
    }
    // Reduce motion is switched on a window already showing, so the buttons must follow the change
    // live. The quiet button's scale must then read 1.0 right after the press, with no waiting.
    host.settings.setReduceMotion(true);
    QTest::mousePress(host.quiet, Qt::LeftButton, {}, host.quiet->rect().center());
    QCOMPARE(host.quiet->pressScale(), 1.0);
    QTest::mouseRelease(host.quiet, Qt::LeftButton, {}, host.quiet->rect().center());
}

// Each button must report the Button role, and its accessible name must equal its label exactly.
void TestCapsuleButtons::namedForScreenReaders() {
    Host host;
    for (QWidget *button :
         {static_cast<QWidget *>(host.accent), static_cast<QWidget *>(host.quiet)}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(face->role(), QAccessible::Button);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(host.accent)->text(QAccessible::Name), saveText);
    QCOMPARE(QAccessible::queryAccessibleInterface(host.quiet)->text(QAccessible::Name),
             spacerText);
}

MOORVANE_TEST_MAIN(TestCapsuleButtons)
#include "tst_capsule_buttons.moc"
