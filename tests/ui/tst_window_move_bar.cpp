// Moving and resizing a window that draws its own title bar: the move bar, the clicks it
// leaves to the window's buttons, and the resizable side edges. The offscreen platform cannot
// move windows itself, so the bar and the edges follow the pointer as they do on desktops that
// cannot either.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/WindowConfigurator.h"
#include "ui/style/WindowControlButton.h"
#include "ui/style/WindowControls.h"
#include "ui/style/WindowEdgeResizer.h"
#include "ui/style/WindowMoveBar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace moorvane;

namespace {

// A window with a move bar along its whole top row, under the window's buttons.
struct Host {
    Host() {
        window.setGeometry(200, 200, 400, 120);
        window.setMinimumWidth(300);
        window.setMaximumWidth(500);
        bar = new WindowMoveBar(&window);
        bar->setGeometry(0, 0, 400, 30);
        configurator = new WindowConfigurator(bar);
        window.show();
    }

    bool ready() {
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([this] { return configurator->controls() != nullptr; });
    }

    WindowControlButton *close() const {
        const WindowControls *controls = configurator->controls();
        return controls ? controls->closeButton() : nullptr;
    }
    WindowControlButton *zoom() const {
        const WindowControls *controls = configurator->controls();
        return controls ? controls->zoomButton() : nullptr;
    }
    QWidget *edge(const char *name) const {
        return window.findChild<QWidget *>(QString::fromLatin1(name));
    }

    // Presses at `from` (in window coordinates), moves the pointer by `by` on the screen and
    // lets go there, as a user's drag: where the pointer is in the window at the end depends
    // on how the window moved under it.
    void drag(const QPoint &from, const QPoint &by) {
        QWindow *handle = window.windowHandle();
        const QPoint end = window.mapToGlobal(from) + by;
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + by);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, window.mapFromGlobal(end));
    }

    fakes::FakeAccessibilitySettings settings;
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    QWidget window;
    WindowMoveBar *bar;
    WindowConfigurator *configurator;
};

} // namespace

class TestWindowMoveBar : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void dragMovesTheWindow();
    void clicksNearTheButtonsReachThem_data();
    void clicksNearTheButtonsReachThem();
    void barLeavesTheButtonsAlone();
    void noElementForScreenReaders();
    void sideEdgesResize_data();
    void sideEdgesResize();
    void fixedWidthHasNoEdges();
};

void TestWindowMoveBar::dragMovesTheWindow() {
    Host host;
    QVERIFY(host.ready());
    const QPoint before = host.window.geometry().topLeft();
    host.drag(QPoint(200, 15), QPoint(30, 10));
    QCOMPARE(host.window.geometry().topLeft(), before + QPoint(30, 10));
    QVERIFY(!host.bar->isMovingWindow());
}

void TestWindowMoveBar::clicksNearTheButtonsReachThem_data() {
    QTest::addColumn<QPoint>("point");
    // The close circle spans 7 to 19 across and 9 to 21 down.
    QTest::newRow("middle") << QPoint(13, 15);
    QTest::newRow("4 left") << QPoint(3, 15);
    QTest::newRow("3 above") << QPoint(13, 6);
    QTest::newRow("3 right, before the next") << QPoint(22, 15);
}

void TestWindowMoveBar::clicksNearTheButtonsReachThem() {
    QFETCH(QPoint, point);
    Host host;
    QVERIFY(host.ready());
    QVERIFY(host.close());
    QSignalSpy clicks(host.close(), &QAbstractButton::clicked);
    const QPoint before = host.window.geometry().topLeft();
    QTest::mousePress(host.window.windowHandle(), Qt::LeftButton, {}, point);
    QTest::mouseMove(host.window.windowHandle(), point + QPoint(1, 0));
    QCOMPARE(host.window.geometry().topLeft(), before);
    QVERIFY(!host.bar->isMovingWindow());
    QTest::mouseRelease(host.window.windowHandle(), Qt::LeftButton, {}, point);
    QCOMPARE(clicks.count(), 1);
}

void TestWindowMoveBar::barLeavesTheButtonsAlone() {
    Host host;
    QVERIFY(host.ready());
    // Within 4 points of a button's square the bar answers nothing; beyond, it does.
    const WindowControlButton *close = host.close();
    const WindowControlButton *zoom = host.zoom();
    QVERIFY(close && zoom);
    const QRect square(close->pos(), close->size());
    QVERIFY(!host.bar->handles(square.center()));
    QVERIFY(!host.bar->handles(square.topRight() + QPoint(4, 0)));
    QVERIFY(host.bar->handles(
        QPoint(host.configurator->controls()->zoomButton()->geometry().right() + 5, 15)));
    QVERIFY(host.bar->handles(QPoint(300, 15)));
}

void TestWindowMoveBar::noElementForScreenReaders() {
    Host host;
    QVERIFY(QAccessible::queryAccessibleInterface(host.bar)->state().invisible);
    QCOMPARE(host.bar->focusPolicy(), Qt::NoFocus);
}

void TestWindowMoveBar::sideEdgesResize_data() {
    QTest::addColumn<QByteArray>("edge");
    QTest::addColumn<int>("by");
    QTest::addColumn<QRect>("frame");

    QTest::newRow("right, wider") << QByteArray("RightResizeEdge") << 40
                                  << QRect(200, 200, 440, 120);
    QTest::newRow("right, narrower")
        << QByteArray("RightResizeEdge") << -60 << QRect(200, 200, 340, 120);
    QTest::newRow("right, past the maximum")
        << QByteArray("RightResizeEdge") << 120 << QRect(200, 200, 500, 120);
    QTest::newRow("left, wider") << QByteArray("LeftResizeEdge") << -30
                                 << QRect(170, 200, 430, 120);
    QTest::newRow("left, past the minimum")
        << QByteArray("LeftResizeEdge") << 250 << QRect(300, 200, 300, 120);
}

void TestWindowMoveBar::sideEdgesResize() {
    QFETCH(QByteArray, edge);
    QFETCH(int, by);
    QFETCH(QRect, frame);

    Host host;
    QVERIFY(host.ready());
    QWidget *strip = host.edge(edge.constData());
    QVERIFY(strip);
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->cursor().shape(), Qt::SizeHorCursor);
    QCOMPARE(strip->height(), host.window.height());
    const QPoint on = strip->mapTo(&host.window, QPoint(1, 60));
    QCOMPARE(host.window.childAt(on), strip);
    host.drag(on, QPoint(by, 0));
    QCOMPARE(host.window.geometry(), frame);
}

void TestWindowMoveBar::fixedWidthHasNoEdges() {
    Host host;
    host.window.setFixedWidth(400);
    QVERIFY(host.ready());
    QTRY_VERIFY(!host.edge("RightResizeEdge")->isVisible());
    QVERIFY(!host.edge("LeftResizeEdge")->isVisible());
}

MOORVANE_TEST_MAIN(TestWindowMoveBar)
#include "tst_window_move_bar.moc"
