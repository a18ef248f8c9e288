// The pressable button: how far it shrinks while pressed by mouse or keyboard, when it does
// not, its focus ring, and what a screen reader meets.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/FocusRing.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/PressableButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace moorvane;

namespace {

// A small window: a text field first in the focus chain, then the button.
struct Host {
    // Members are constructed in declaration order, so the style attachment to the fake settings
    // exists before the window and button are built, and it is destroyed only after them.
    explicit Host(fakes::FakeAccessibilitySettings &settings)
        : desktop(&settings, nullptr) {
        auto *column = new QVBoxLayout(&window);
        // The 20 px margins leave room around the button, so the ring, which reaches 3 px past the
        // button on every side, stays inside the window and shows up in a grab.
        column->setContentsMargins(20, 20, 20, 20);
        // Children take the tab order in which they are made, so creating the field first puts it
        // just before the button: a Tab from the field lands on the button.
        field = new QLineEdit(&window);
        button = new PressableButton(&window);
        button->setIcon(SymbolIcon::icon(Symbol::plus));
        button->setIconSize(QSize(20, 20));
        // The button shows only an icon, so this name is all a screen reader can announce;
        // accessibleAsANamedButton checks it.
        button->setAccessibleName(QStringLiteral("Add Application"));
        column->addWidget(field);
        column->addWidget(button);
        // Showing and activating the window lets focus changes and key presses reach the widgets;
        // the tests wait on ready() before relying on that.
        window.show();
        window.activateWindow();
    }

    // Returns false if the window is not exposed in time; the tests that press, type or grab
    // pixels verify it before going on.
    bool ready() { return QTest::qWaitForWindowExposed(&window); }

    // Declared first so it outlives the window when the Host is destroyed.
    StyleEnvironment::Attachment desktop;
    QWidget window;
    // Owned by window through its parent, like button; neither is deleted here.
    QLineEdit *field;
    PressableButton *button;
};

} // namespace

class TestPressableButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pressedScale_data();
    void pressedScale();
    void pressSpringsBack();
    void reduceMotionNeverShrinks();
    void keyboardPressShrinksAndClicks();
    void focusRingOnlyForKeyboardFocus_data();
    void focusRingOnlyForKeyboardFocus();
    void staticButtonStillShowsItsRing();
    void focusRingSurroundsTheButton();
    void focusRingTakesNoClicks();
    void ringFollowsAButtonPlacedLater();
    void accessibleAsANamedButton();
};

// The press shrinks only when the button is not static and reduce motion is off. Only the
// "shrinks" row expects 0.96; every other row stays at 1.0.
void TestPressableButton::pressedScale_data() {
    QTest::addColumn<bool>("isStatic");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<qreal>("scale");

    QTest::newRow("shrinks") << false << false << 0.96;
    QTest::newRow("static") << true << false << 1.0;
    QTest::newRow("reduce motion") << false << true << 1.0;
    QTest::newRow("static under reduce motion") << true << true << 1.0;
}

// targetPressScale changes as soon as the press arrives, while pressScale moves toward it over
// time. That is why the target is compared at once and the drawn value with QTRY.
void TestPressableButton::pressedScale() {
    QFETCH(bool, isStatic);
    QFETCH(bool, reduceMotion);
    QFETCH(qreal, scale);

    fakes::FakeAccessibilitySettings settings;
    settings.setReduceMotion(reduceMotion);
    Host host(settings);
    QVERIFY(host.ready());
    // Set after the window is shown and before the press, so the press already sees the flag.
    host.button->setStatic(isStatic);
    const QPoint middle = host.button->rect().center();
    QTest::mousePress(host.button, Qt::LeftButton, {}, middle);
    QCOMPARE(host.button->targetPressScale(), scale);
    QTRY_COMPARE(host.button->pressScale(), scale);
    QTest::mouseRelease(host.button, Qt::LeftButton, {}, middle);
    // Release aims back at full size in every row, including the rows that never shrank.
    QCOMPARE(host.button->targetPressScale(), 1.0);
    QTRY_COMPARE(host.button->pressScale(), 1.0);
}

void TestPressableButton::pressSpringsBack() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    QList<qreal> drawn;
    QTest::mousePress(host.button, Qt::LeftButton, {}, host.button->rect().center());
    // The spring moves the label there: not at once, and through the values between.
    QVERIFY(host.button->pressScale() > PressableButton::pressedScale);
    // The spring may only approach the pressed scale, so the loop stops within 1e-6 of it. It
    // samples every 10 ms, and the 200-sample guard fails the test after roughly two seconds
    // instead of looping forever.
    while (host.button->pressScale() > PressableButton::pressedScale + 1e-6) {
        drawn.append(host.button->pressScale());
        QTest::qWait(10);
        QVERIFY(drawn.size() < 200);
    }
    // The first sample is already above the pressed scale, so more than one sample means the
    // shrink took several frames.
    QVERIFY(drawn.size() > 1);
    for (qsizetype index = 1; index < drawn.size(); ++index) {
        // Each sample is no larger than the one before it: on the way down the label never grows
        // back.
        QVERIFY(drawn.at(index) <= drawn.at(index - 1));
    }
    QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.button->rect().center());
    QTRY_COMPARE(host.button->pressScale(), 1.0);
}

void TestPressableButton::reduceMotionNeverShrinks() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    // The fake settings start with reduce motion off, so this press shrinks the button normally.
    QTest::mousePress(host.button, Qt::LeftButton, {}, host.button->rect().center());
    QTRY_COMPARE(host.button->pressScale(), PressableButton::pressedScale);
    // Turned on while the button is held: it is full size at once.
    settings.setReduceMotion(true);
    // QCOMPARE, not QTRY: the button must jump back to full size as the setting changes, with no
    // spring.
    QCOMPARE(host.button->pressScale(), 1.0);
    QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.button->rect().center());
    // The release must not start a spring either; the scale is already at rest at 1.0.
    QCOMPARE(host.button->pressScale(), 1.0);
}

void TestPressableButton::keyboardPressShrinksAndClicks() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    QSignalSpy clicks(host.button, &QAbstractButton::clicked);
    // Focus is placed on the field first so that the Tab below gives the button keyboard focus,
    // just as a user would move to it.
    host.field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(host.field, Qt::Key_Tab);
    QVERIFY(host.button->hasFocus());
    QTest::keyPress(host.button, Qt::Key_Space);
    QCOMPARE(host.button->targetPressScale(), PressableButton::pressedScale);
    QTest::keyRelease(host.button, Qt::Key_Space);
    // The click comes on release of Space, which is also when the button springs back.
    QCOMPARE(clicks.count(), 1);
    QTRY_COMPARE(host.button->pressScale(), 1.0);
}

// Every focus reason except the mouse counts as keyboard focus, including focus set by the
// program.
void TestPressableButton::focusRingOnlyForKeyboardFocus_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("ring");

    QTest::newRow("tab") << Qt::TabFocusReason << true;
    QTest::newRow("back tab") << Qt::BacktabFocusReason << true;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    QTest::newRow("program") << Qt::OtherFocusReason << true;
    QTest::newRow("mouse") << Qt::MouseFocusReason << false;
}

void TestPressableButton::focusRingOnlyForKeyboardFocus() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, ring);

    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    FocusRing *focusRing = host.button->focusRing();
    // No ring before the button has focus.
    QVERIFY(!focusRing->isShowing());
    host.button->setFocus(reason);
    QVERIFY(host.button->hasFocus());
    QCOMPARE(focusRing->isShowing(), ring);
    // Moving focus away hides the ring, whatever reason brought focus to the button.
    host.field->setFocus(Qt::TabFocusReason);
    QVERIFY(!focusRing->isShowing());
}

void TestPressableButton::staticButtonStillShowsItsRing() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    // Static only stops the shrink; the test expects the ring to appear on keyboard focus all the
    // same.
    host.button->setStatic(true);
    host.field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(host.field, Qt::Key_Tab);
    QVERIFY(host.button->focusRing()->isShowing());
}

void TestPressableButton::focusRingSurroundsTheButton() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    FocusRing *focusRing = host.button->focusRing();
    QCOMPARE(focusRing->shape(), MoorvaneFocusShape::rounded(8));
    // Both rectangles are mapped into window coordinates, so the comparison holds even if the ring
    // has a parent other than the button.
    const QRect button(host.button->mapTo(&host.window, QPoint(0, 0)), host.button->size());
    const QRect ring(focusRing->mapTo(&host.window, QPoint(0, 0)), focusRing->size());
    // For example, a 100×30 button at (20,20) has a ring at (17,17) that measures 106×36.
    QCOMPARE(ring, button.adjusted(-3, -3, 3, 3));

    // Drawn in the accent colour along its edge, and nothing inside.
    host.button->setFocus(Qt::TabFocusReason);
    QVERIFY(focusRing->isShowing());
    const QImage picture = host.window.grab().toImage();
    // ring.top() + 1 falls inside the stroke, in the 3 px band above the button.
    const QColor edge = picture.pixelColor(QPoint(button.center().x(), ring.top() + 1));
    QCOMPARE(edge.rgb(), MoorvaneStyle::accent().rgb());
    // ring.top() + 4 is button.top() + 1, the first row inside the button, so this checks that the
    // stroke does not reach into it.
    const QColor beside = picture.pixelColor(QPoint(button.center().x(), ring.top() + 4));
    QVERIFY(beside.rgb() != MoorvaneStyle::accent().rgb());

    // Moved with the button.
    host.button->move(host.button->pos() + QPoint(5, 0));
    // Checked right away: the ring follows a move of the button synchronously.
    QCOMPARE(focusRing->mapTo(&host.window, QPoint(0, 0)), ring.topLeft() + QPoint(5, 0));
}

void TestPressableButton::focusRingTakesNoClicks() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    QVERIFY(host.ready());
    QVERIFY(host.button->focusRing()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The ring lies over the button: a click in its middle reaches the button.
    QSignalSpy clicks(host.button, &QAbstractButton::clicked);
    const QPoint middle = host.button->mapTo(&host.window, host.button->rect().center());
    // The click goes through the window handle at window coordinates, so Qt hit-tests it. Without
    // the transparency attribute the ring, which covers the button, would take the click.
    QTest::mouseClick(host.window.windowHandle(), Qt::LeftButton, {}, middle);
    QCOMPARE(clicks.count(), 1);
}

void TestPressableButton::ringFollowsAButtonPlacedLater() {
    // Made first, laid out afterwards, as layouts do.
    fakes::FakeAccessibilitySettings settings;
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    // Created without a parent and only placed by the layout below, so the ring has to find its
    // position after the button is placed.
    auto *button = new PressableButton;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(30, 30, 30, 30);
    column->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FocusRing *ring = button->focusRing();
    // The ring reports the button it surrounds.
    QCOMPARE(ring->widget(), button);
    QCOMPARE(QRect(ring->mapTo(&window, QPoint(0, 0)), ring->size()),
             QRect(button->mapTo(&window, QPoint(0, 0)), button->size()).adjusted(-3, -3, 3, 3));
    // It goes with its button.
    const QPointer<FocusRing> watched(ring);
    delete button;
    // QPointer becomes null when the ring is destroyed; QTRY also allows the ring to go later in
    // the event loop instead of inside the delete.
    QTRY_VERIFY(!watched);
}

void TestPressableButton::accessibleAsANamedButton() {
    fakes::FakeAccessibilitySettings settings;
    Host host(settings);
    // No wait for exposure is needed here: the accessible interface is read from the widgets, not
    // from anything drawn.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(host.button);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Add Application"));
    QVERIFY(button->state().focusable);
    // The ring is no element of its own.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&host.window);
    // None of the window's accessible children may be the ring; only the button is announced.
    for (int index = 0; index < window->childCount(); ++index) {
        QVERIFY(window->child(index)->object() != host.button->focusRing());
    }
}

MOORVANE_TEST_MAIN(TestPressableButton)
#include "tst_pressable_button.moc"
