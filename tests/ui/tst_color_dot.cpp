// The colour dot: its fill, the faint ring inside its edge in each appearance, a repaint when
// the appearance changes while it is shown, and its absence for screen readers.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/ColorDot.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

using namespace moorvane;
using platform::ColorScheme;

Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)

namespace {

// A dot of 20 on a window of the kit's fill.
struct Host {
    explicit Host(ColorScheme scheme) {
        settings.setColorScheme(scheme);
        window.setFixedSize(40, 40);
        window.setAutoFillBackground(true);
        dot = new ColorDot(QColor(0x0A, 0x84, 0xFF), 20, &window);
        dot->move(10, 10);
        window.show();
    }

    bool ready() { return QTest::qWaitForWindowExposed(&window); }
    // The ring's pixel: on the dot's horizontal middle, half a point in from its left edge.
    QColor ringPixel() { return dot->grab().toImage().pixelColor(0, 10); }

    fakes::FakeAccessibilitySettings settings;
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    ColorDot *dot;
};

QColor over(const QColor &top, const QColor &bottom) {
    const float alpha = top.alphaF();
    const auto mix = [alpha](float upper, float lower) {
        return upper * alpha + lower * (1 - alpha);
    };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

int distance(const QColor &one, const QColor &other) {
    return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
           std::abs(one.blue() - other.blue());
}

} // namespace

class TestColorDot : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void filledWithItsColour();
    void ringInsideTheEdge_data();
    void ringInsideTheEdge();
    void appearanceChangeRepaintsIt();
    void hiddenFromScreenReaders();
};

void TestColorDot::filledWithItsColour() {
    Host host(ColorScheme::light);
    QVERIFY(host.ready());
    QCOMPARE(host.dot->size(), QSize(20, 20));
    const QImage face = host.dot->grab().toImage();
    QCOMPARE(face.pixelColor(10, 10), QColor(0x0A, 0x84, 0xFF));
    // Round: the corners are not the dot's.
    QVERIFY(face.pixelColor(0, 0) != QColor(0x0A, 0x84, 0xFF));
}

void TestColorDot::ringInsideTheEdge_data() {
    QTest::addColumn<ColorScheme>("scheme");
    QTest::newRow("light") << ColorScheme::light;
    QTest::newRow("dark") << ColorScheme::dark;
}

void TestColorDot::ringInsideTheEdge() {
    QFETCH(ColorScheme, scheme);
    Host host(scheme);
    QVERIFY(host.ready());
    const QColor ring = MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), 0.18);
    QCOMPARE(host.dot->ringColor(), ring);
    // The edge pixel is the ring over the fill, give or take the smoothing of the circle.
    const QColor expected = over(ring, host.dot->color());
    const QColor edge = host.ringPixel();
    QVERIFY2(distance(edge, expected) <= 24,
             qPrintable(edge.name() + QStringLiteral(" for ") + expected.name()));
    // Darker than the fill in light, lighter in dark.
    const int fill = host.dot->color().lightness();
    QCOMPARE(edge.lightness() > fill, scheme == ColorScheme::dark);
}

void TestColorDot::appearanceChangeRepaintsIt() {
    Host host(ColorScheme::light);
    QVERIFY(host.ready());
    const QColor lightRing = host.ringPixel();
    host.settings.setColorScheme(ColorScheme::dark);
    // The window itself repaints: what is on screen, not just what a new picture would show.
    QTRY_VERIFY(distance(host.window.grab().toImage().pixelColor(10, 20), lightRing) > 30);
}

void TestColorDot::hiddenFromScreenReaders() {
    Host host(ColorScheme::light);
    QAccessibleInterface *dot = QAccessible::queryAccessibleInterface(host.dot);
    QVERIFY(dot);
    QVERIFY(dot->state().invisible);
    QVERIFY(dot->text(QAccessible::Name).isEmpty());
}

MOORVANE_TEST_MAIN(TestColorDot)
#include "tst_color_dot.moc"
