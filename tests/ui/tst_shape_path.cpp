// The kit's outlines: continuous corners that ease into the edges, and the capsules and
// circles focus rings and buttons use.

#include "support/TestRegistry.h"
#include "ui/style/ShapePath.h"

#include <QTest>

using namespace moorvane;

class TestShapePath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void continuousCornersFillTheRect();
    void continuousCornersEaseIntoTheEdges();
    void tooLargeARadiusStaysRound();
    void capsuleAndCircle();
};

void TestShapePath::continuousCornersFillTheRect() {
    const QRectF rect(10, 20, 100, 50);
    const QPainterPath path = ShapePath::roundedRect(rect, 10);
    QCOMPARE(path.boundingRect(), rect);
    QVERIFY(path.contains(rect.center()));
    // Mirror images at every corner.
    for (const QPointF &corner :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        const QPointF inward((rect.center().x() - corner.x()) > 0 ? 1 : -1,
                             (rect.center().y() - corner.y()) > 0 ? 1 : -1);
        QVERIFY(!path.contains(corner + inward * 1.0));
        QVERIFY(path.contains(corner + inward * 5.0));
    }
}

void TestShapePath::continuousCornersEaseIntoTheEdges() {
    const QRectF rect(0, 0, 100, 50);
    const QPainterPath continuous = ShapePath::roundedRect(rect, 10);
    QPainterPath circular;
    circular.addRoundedRect(rect, 10, 10);
    // A circular corner meets the edge one radius in; a continuous one leaves it earlier and
    // more gently, so just past one radius it is already a little below the edge.
    const QPointF justPast(10.5, 0.05);
    QVERIFY(circular.contains(justPast));
    QVERIFY(!continuous.contains(justPast));
    // Well along the edge both are straight.
    QVERIFY(continuous.contains(QPointF(20, 0.05)));
}

void TestShapePath::tooLargeARadiusStaysRound() {
    const QRectF rect(0, 0, 60, 20);
    const QPainterPath path = ShapePath::roundedRect(rect, 14);
    QCOMPARE(path.boundingRect(), rect);
    QVERIFY(path.contains(QPointF(30, 10)));
    QVERIFY(!path.contains(QPointF(0.5, 0.5)));
}

void TestShapePath::capsuleAndCircle() {
    const QRectF wide(0, 0, 80, 20);
    const QPainterPath capsule = ShapePath::capsule(wide);
    QCOMPARE(capsule.boundingRect(), wide);
    // Round ends: the end's middle is in, its corner out.
    QVERIFY(capsule.contains(QPointF(1, 10)));
    QVERIFY(!capsule.contains(QPointF(1, 1)));
    const QPainterPath circle = ShapePath::circle(wide);
    QCOMPARE(circle.boundingRect(), QRectF(30, 0, 20, 20));
}

MOORVANE_TEST_APPLESS_MAIN(TestShapePath)
#include "tst_shape_path.moc"
