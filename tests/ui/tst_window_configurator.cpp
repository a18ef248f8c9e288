// The window configurator: the once-per-run compaction of a restored frame, the borderless
// window with Moorvane's own buttons, and the window fill following the appearance while the
// window is open.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/FocusRing.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/WindowConfigurator.h"
#include "ui/style/WindowControlButton.h"
#include "ui/style/WindowControls.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace moorvane;
using platform::ColorScheme;

namespace {

// A window as the application makes one: some content, the configurator, then shown.
struct Host {
    // The geometry is set before show and the configurator is made from the content widget; the
    // default 780 by 160 frame is small enough for the frame checks in the other tests.
    explicit Host(const QRect &frame = QRect(100, 120, 780, 160)) {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        content = new QLabel(QStringLiteral("Work"), &window);
        column->addWidget(content);
        window.setGeometry(frame);
        configurator = new WindowConfigurator(content);
        window.show();
    }

    // True once the window is on screen and the configurator has made its controls; until
    // configuration runs, controls() stays null.
    bool configured() {
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([this] { return configurator->controls() != nullptr; });
    }

    // Declared first so it exists before desktop, which holds its address; members are destroyed
    // in reverse, so the window goes before the attachment and settings.
    fakes::FakeAccessibilitySettings settings;
    // Points the style environment at the fake settings for this Host's lifetime, so a scheme
    // change on settings reaches the window.
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    QLabel *content;
    WindowConfigurator *configurator;
};

} // namespace

// QTest runs the slots in declaration order in one process, which the first test depends on: no
// other Host may have been configured before it.
class TestWindowConfigurator : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // First: the compaction happens once per process run.
    void compactsTheFirstRestoredFrameOnly();
    void configuresOnTheNextTurn();
    void borderlessWithItsOwnButtons();
    void buttonsForScreenReadersAndKeyboard();
    void closeMinimizeAndZoom();
    void marksShowWhileThePointerIsOver();
    void windowFillFollowsTheAppearance();
};

void TestWindowConfigurator::compactsTheFirstRestoredFrameOnly() {
    // Fails if any configured Host came earlier in this process, since nothing here resets the
    // flag.
    QVERIFY(!WindowConfigurator::didCompactRestoredFrame());
    Host first(QRect(100, 120, 780, 500));
    QVERIFY(first.configured());
    QVERIFY(WindowConfigurator::didCompactRestoredFrame());
    // Same left edge, width and top edge; the bottom moved up.
    QCOMPARE(first.window.geometry(), QRect(100, 120, 780, 168));

    // A second window with a different frame keeps it exactly: the 500-high frame is not compacted
    // again.
    Host second(QRect(140, 160, 780, 500));
    QVERIFY(second.configured());
    QCOMPARE(second.window.geometry(), QRect(140, 160, 780, 500));
}

// No Host and no show: right after construction there are neither controls nor the frameless flag,
// and QTRY_VERIFY spins the event loop until the configurator has done its work.
void TestWindowConfigurator::configuresOnTheNextTurn() {
    QWidget window;
    auto *configurator = new WindowConfigurator(&window);
    QVERIFY(!configurator->controls());
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(configurator->controls());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestWindowConfigurator::borderlessWithItsOwnButtons() {
    Host host;
    QVERIFY(host.configured());
    QVERIFY(host.window.isVisible());
    QVERIFY(host.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    WindowControls *controls = host.configurator->controls();
    QVERIFY(controls);
    // In the 78 by 30 area at the top left, above the content.
    QCOMPARE(controls->geometry(), QRect(0, 0, 78, 30));
    // (13, 15) lies inside the close circle, so the topmost widget there is the button, not the
    // content label under the controls.
    QCOMPARE(host.window.childAt(QPoint(13, 15)), controls->closeButton());
    // Circles 12 across, 8 apart, the first 7 from the left, centred in the row.
    const QList<WindowControlButton *> buttons{controls->closeButton(), controls->minimizeButton(),
                                               controls->zoomButton()};
    // Close at 7, minimise at 27, zoom at 47: each step of 20 is the 12-wide circle plus the 8
    // gap.
    int expectedLeft = 7;
    for (WindowControlButton *button : buttons) {
        // circle() is in the button's coordinates; adding pos() puts it in the controls'
        // coordinates, which match the window's because the controls sit at (0, 0).
        const QRectF circle = button->circle().translated(button->pos());
        QCOMPARE(circle, QRectF(expectedLeft, 9, 12, 12));
        expectedLeft += 20;
    }
}

void TestWindowConfigurator::buttonsForScreenReadersAndKeyboard() {
    Host host;
    QVERIFY(host.configured());
    WindowControls *controls = host.configurator->controls();
    QVERIFY(controls);
    const QList<std::pair<QWidget *, QString>> named{
        {controls->closeButton(), QStringLiteral("Close")},
        {controls->minimizeButton(), QStringLiteral("Minimize")},
        {controls->zoomButton(), QStringLiteral("Zoom")}};
    for (const auto &[button, name] : named) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), name);
        // Tab focus is required, not only click focus, so the keyboard can reach each button.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }
    // Focus is given with the tab reason, as keyboard navigation would give it.
    controls->zoomButton()->setFocus(Qt::TabFocusReason);
    QVERIFY(controls->zoomButton()->focusRing()->isShowing());
    QCOMPARE(controls->zoomButton()->focusRing()->shape(), MoorvaneFocusShape::circle());
}

void TestWindowConfigurator::closeMinimizeAndZoom() {
    Host host;
    QVERIFY(host.configured());
    WindowControls *controls = host.configurator->controls();
    QVERIFY(controls);
    // Zoom toggles, so the second click leaves the maximised state; QTRY_VERIFY waits because the
    // window state may change only after further events.
    controls->zoomButton()->click();
    QTRY_VERIFY(host.window.isMaximized());
    controls->zoomButton()->click();
    QTRY_VERIFY(!host.window.isMaximized());
    controls->minimizeButton()->click();
    QTRY_VERIFY(host.window.isMinimized());
    // Restored first so the close button is clicked on a normal window.
    host.window.showNormal();
    controls->closeButton()->click();
    QTRY_VERIFY(!host.window.isVisible());
}

void TestWindowConfigurator::marksShowWhileThePointerIsOver() {
    Host host;
    QVERIFY(host.configured());
    WindowControls *controls = host.configurator->controls();
    QVERIFY(controls);
    QVERIFY(!controls->closeButton()->showsMark());
    // The pointer comes onto the minimise button: Qt enters the buttons' area with it.
    QEnterEvent enter(QPointF(30, 15), QPointF(30, 15), controls->mapToGlobal(QPointF(30, 15)));
    QApplication::sendEvent(controls, &enter);
    // All three buttons show their marks, not only the one under the pointer.
    QVERIFY(controls->closeButton()->showsMark());
    QVERIFY(controls->minimizeButton()->showsMark());
    QVERIFY(controls->zoomButton()->showsMark());
    // A plain Leave without a position clears the marks of the whole group.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(controls, &leave);
    QVERIFY(!controls->closeButton()->showsMark());
}

void TestWindowConfigurator::windowFillFollowsTheAppearance() {
    Host host;
    QVERIFY(host.configured());
    // Inside the 780 by 160 window and below the 30-high controls row; the label does not fill its
    // own background, so the grab reads the window fill.
    const QPoint inside(400, 100);
    QCOMPARE(host.window.grab().toImage().pixelColor(inside),
             MoorvaneStyle::windowFill(ColorScheme::light));

    // The fake's change goes through the style environment attachment, and the palette follows
    // later, so QTRY_COMPARE waits for it before the grab.
    host.settings.setColorScheme(ColorScheme::dark);
    QTRY_COMPARE(host.window.palette().color(QPalette::Window),
                 MoorvaneStyle::windowFill(ColorScheme::dark));
    QCOMPARE(host.window.grab().toImage().pixelColor(inside),
             MoorvaneStyle::windowFill(ColorScheme::dark));
    // The scheme change leaves the window visible.
    QVERIFY(host.window.isVisible());

    // Switching back shows the fill follows the appearance in both directions.
    host.settings.setColorScheme(ColorScheme::light);
    QTRY_COMPARE(host.window.palette().color(QPalette::Window),
                 MoorvaneStyle::windowFill(ColorScheme::light));
}

// The moc output is included after, because the Q_OBJECT class is declared in this .cpp file.
MOORVANE_TEST_MAIN(TestWindowConfigurator)
#include "tst_window_configurator.moc"
