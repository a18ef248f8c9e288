// The style kit's environment: the appearance from the desktop or the palette, the motion and
// transparency preferences, and word of their changes while windows are open.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace moorvane;
using platform::ColorScheme;

namespace {

// Copies the current application palette and changes only the window and window-text roles, so
// roles such as Highlight carry over. A light window with dark text reads as light, and the
// reverse reads as dark.
QPalette paletteOf(const QColor &window, const QColor &text) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

} // namespace

// Every test works on the one StyleEnvironment::instance(). Without init and cleanup, an attached
// desktop or a changed palette would leak into the next test.
class TestStyleEnvironment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutDesktopThePaletteDecides();
    void paletteChangeIsReported();
    void statedSchemeWins();
    void statedSchemeRepaintsTheApplication();
    void agreeingPaletteIsLeftAlone();
    void preferencesFollowTheDesktop();
    void motionIsDroppedUnderReduceMotion();
    void detachedDesktopIsNoLongerFollowed();

private:
    // The application palette from before the test, put back by cleanup.
    QPalette m_original;
};

// Starts each test from a light palette, a 0xEE grey window with black text, so the tests can
// assume light when nothing else is stated.
void TestStyleEnvironment::init() {
    m_original = QApplication::palette();
    QApplication::setPalette(paletteOf(QColor(0xEE, 0xEE, 0xEE), Qt::black));
}

// Detaches whatever is still attached, including the direct attach() in
// detachedDesktopIsNoLongerFollowed, then puts the palette back.
void TestStyleEnvironment::cleanup() {
    StyleEnvironment::instance().detach();
    QApplication::setPalette(m_original);
}

// With no desktop attached, the scheme is read from the application palette and both preferences
// are off.
void TestStyleEnvironment::withoutDesktopThePaletteDecides() {
    StyleEnvironment &environment = StyleEnvironment::instance();
    QCOMPARE(environment.colorScheme(), ColorScheme::light);
    QCOMPARE(environment.reduceMotion(), false);
    QCOMPARE(environment.reduceTransparency(), false);
    // Setting a dark palette flips the scheme without any call on the environment.
    QApplication::setPalette(paletteOf(QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0)));
    QCOMPARE(environment.colorScheme(), ColorScheme::dark);
}

void TestStyleEnvironment::paletteChangeIsReported() {
    QSignalSpy changes(&StyleEnvironment::instance(), &StyleEnvironment::changed);
    QApplication::setPalette(paletteOf(QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0)));
    // Light to dark is exactly one change.
    QCOMPARE(changes.count(), 1);
    // A new palette of the same appearance is no change of appearance.
    QApplication::setPalette(paletteOf(QColor(0x30, 0x30, 0x30), QColor(0xF0, 0xF0, 0xF0)));
    QCOMPARE(changes.count(), 1);
}

void TestStyleEnvironment::statedSchemeWins() {
    fakes::FakeAccessibilitySettings settings;
    // Attaches the fake settings for this scope. The second argument is left null.
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    QSignalSpy changes(&StyleEnvironment::instance(), &StyleEnvironment::changed);
    // A dark scheme stated by the desktop overrides the light palette from init, and it counts as
    // one change.
    settings.setColorScheme(ColorScheme::dark);
    QCOMPARE(StyleEnvironment::instance().colorScheme(), ColorScheme::dark);
    QCOMPARE(changes.count(), 1);
    // With nullopt the desktop states nothing, so the light palette decides again, which is a
    // second change.
    settings.setColorScheme(std::nullopt);
    QCOMPARE(StyleEnvironment::instance().colorScheme(), ColorScheme::light);
    QCOMPARE(changes.count(), 2);
}

void TestStyleEnvironment::statedSchemeRepaintsTheApplication() {
    // A Qt theme that knows no dark mode: the kit gives Qt's own widgets a dark palette, and
    // the desktop's palette back when the desktop returns to light.
    const QPalette desktopPalette = QApplication::palette();
    fakes::FakeAccessibilitySettings settings;
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    settings.setColorScheme(ColorScheme::dark);
    const QPalette shown = QApplication::palette();
    // schemeOf classifies any palette; here it classifies the one the kit installed.
    QCOMPARE(StyleEnvironment::schemeOf(shown), ColorScheme::dark);
    QCOMPARE(shown.color(QPalette::Window), MoorvaneStyle::windowFill(ColorScheme::dark));
    // The desktop's accent stays.
    QCOMPARE(shown.color(QPalette::Highlight), desktopPalette.color(QPalette::Highlight));

    // Going back to light restores the desktop's own window colour rather than some other light
    // palette.
    settings.setColorScheme(ColorScheme::light);
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             desktopPalette.color(QPalette::Window));
}

void TestStyleEnvironment::agreeingPaletteIsLeftAlone() {
    const QPalette dark = paletteOf(QColor(0x10, 0x10, 0x10), QColor(0xE0, 0xE0, 0xE0));
    QApplication::setPalette(dark);
    fakes::FakeAccessibilitySettings settings;
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    settings.setColorScheme(ColorScheme::dark);
    // The dark palette already agrees with the stated scheme, so its 0x10 window colour is kept
    // rather than replaced by the kit's dark fill.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x10, 0x10));
}

void TestStyleEnvironment::preferencesFollowTheDesktop() {
    fakes::FakeAccessibilitySettings settings;
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    QSignalSpy changes(&StyleEnvironment::instance(), &StyleEnvironment::changed);
    // Each preference change from the desktop is mirrored immediately and reported as its own
    // change.
    settings.setReduceMotion(true);
    QCOMPARE(StyleEnvironment::instance().reduceMotion(), true);
    QCOMPARE(changes.count(), 1);
    settings.setReduceTransparency(true);
    QCOMPARE(StyleEnvironment::instance().reduceTransparency(), true);
    QCOMPARE(changes.count(), 2);
}

void TestStyleEnvironment::motionIsDroppedUnderReduceMotion() {
    fakes::FakeAccessibilitySettings settings;
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    const Motion &spring = MoorvaneStyle::defaultSpring();
    // unlessReduced returns the motion with its duration while motion is allowed, and returns
    // nothing once reduce motion is on.
    const std::optional<Motion> allowed = StyleEnvironment::instance().unlessReduced(spring);
    QVERIFY(allowed);
    QCOMPARE(allowed->duration, spring.duration);
    settings.setReduceMotion(true);
    QVERIFY(!StyleEnvironment::instance().unlessReduced(spring));
}

void TestStyleEnvironment::detachedDesktopIsNoLongerFollowed() {
    fakes::FakeAccessibilitySettings settings;
    // Attached directly, without an Attachment, so only detach() ends the following.
    StyleEnvironment::instance().attach(&settings, nullptr);
    settings.setReduceMotion(true);
    StyleEnvironment::instance().detach();
    // Detaching removes the change handler it had installed on the settings.
    QVERIFY(!settings.hasChangeHandler());
    // reduceMotion falls back to false even though the settings still say true.
    QCOMPARE(StyleEnvironment::instance().reduceMotion(), false);
}

MOORVANE_TEST_MAIN(TestStyleEnvironment)
#include "tst_style_environment.moc"
