// The blurred background: its materials in each appearance, and reduce transparency switching
// it to the window background while it is shown, and back.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/VisualEffectBackground.h"

#include <QAccessible>
#include <QTest>

using namespace moorvane;
using platform::ColorScheme;
using Material = VisualEffectBackground::Material;
using Blending = VisualEffectBackground::BlendingMode;

// Registers ColorScheme for the scheme column of the data table.
Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)

namespace {

struct Host {
    // A black window under the background makes any see-through material sample darker than the
    // opaque window fill.
    explicit Host(ColorScheme scheme = ColorScheme::light) {
        settings.setColorScheme(scheme);
        window.resize(120, 80);
        QPalette black = window.palette();
        black.setColor(QPalette::Window, Qt::black);
        window.setPalette(black);
        window.setAutoFillBackground(true);
        // Parented to window, which owns and deletes it; sized to cover the whole window so the
        // centre pixel samples it.
        background =
            new VisualEffectBackground(Material::hudWindow, Blending::withinWindow, &window);
        background->setGeometry(window.rect());
        window.show();
    }

    // Waits until the window is exposed, so grabs show painted content.
    bool ready() { return QTest::qWaitForWindowExposed(&window); }
    // Centre pixel of the 120 by 80 window.
    QColor middle() { return window.grab().toImage().pixelColor(60, 40); }

    fakes::FakeAccessibilitySettings settings;
    // Declared after settings and before window, so the widgets see the fake settings for their
    // whole life.
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    VisualEffectBackground *background;
};

} // namespace

class TestVisualEffectBackground : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void materials_data();
    void materials();
    void reduceTransparencyWhileShown();
    void materialChangedWhileReduced();
    void decorationOnly();
};

void TestVisualEffectBackground::materials_data() {
    QTest::addColumn<ColorScheme>("scheme");
    // The material is carried as an int and cast back in the test.
    QTest::addColumn<int>("material");
    QTest::addColumn<bool>("seeThrough");

    QTest::newRow("heads-up, light") << ColorScheme::light << int(Material::hudWindow) << true;
    QTest::newRow("heads-up, dark") << ColorScheme::dark << int(Material::hudWindow) << true;
    QTest::newRow("popover") << ColorScheme::light << int(Material::popover) << true;
    QTest::newRow("window, light")
        << ColorScheme::light << int(Material::windowBackground) << false;
    QTest::newRow("window, dark") << ColorScheme::dark << int(Material::windowBackground) << false;
}

void TestVisualEffectBackground::materials() {
    QFETCH(ColorScheme, scheme);
    QFETCH(int, material);
    QFETCH(bool, seeThrough);

    Host host(scheme);
    host.background->setMaterial(static_cast<Material>(material));
    const QColor color = host.background->materialColor();
    // An alpha under 255 marks a see-through material.
    QCOMPARE(color.alpha() < 255, seeThrough);
    // Of the appearance: light over light windows, dark over dark ones.
    QCOMPARE(color.lightness() > 128, scheme == ColorScheme::light);
    if (!seeThrough) {
        QCOMPARE(color, MoorvaneStyle::windowFill(scheme));
    }
}

void TestVisualEffectBackground::reduceTransparencyWhileShown() {
    Host host;
    QVERIFY(host.ready());
    // See-through: the black window shows through the light material.
    const QColor seeThrough = host.middle();
    QVERIFY(seeThrough.lightness() < MoorvaneStyle::windowFill(ColorScheme::light).lightness());
    QCOMPARE(host.background->shownMaterial(), Material::hudWindow);

    host.settings.setReduceTransparency(true);
    // The shown material switches at once, while the requested one is kept.
    QCOMPARE(host.background->shownMaterial(), Material::windowBackground);
    QCOMPARE(host.background->material(), Material::hudWindow);
    // QTRY waits for the repaint to show up in the grab.
    QTRY_COMPARE(host.middle(), MoorvaneStyle::windowFill(ColorScheme::light));

    host.settings.setReduceTransparency(false);
    QCOMPARE(host.background->shownMaterial(), Material::hudWindow);
    // Turning reduction off restores the same see-through pixel as before.
    QTRY_COMPARE(host.middle(), seeThrough);
}

void TestVisualEffectBackground::materialChangedWhileReduced() {
    Host host;
    host.settings.setReduceTransparency(true);
    // A material set while reduced is remembered, but it only appears once reduction ends.
    host.background->setMaterial(Material::popover);
    QCOMPARE(host.background->shownMaterial(), Material::windowBackground);
    host.settings.setReduceTransparency(false);
    QCOMPARE(host.background->shownMaterial(), Material::popover);
}

void TestVisualEffectBackground::decorationOnly() {
    Host host;
    // Purely decorative: hidden from assistive technology.
    QVERIFY(QAccessible::queryAccessibleInterface(host.background)->state().invisible);
}

MOORVANE_TEST_MAIN(TestVisualEffectBackground)
#include "tst_visual_effect_background.moc"
