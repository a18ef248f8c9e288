// Where the strip puts its tiles, which slot a dragged tile's centre falls into, when the row
// overflows, and how the working order of a drag follows the pointer.

#include "support/TestRegistry.h"
#include "ui/strip/DockStripGeometry.h"
#include "ui/strip/StripDragController.h"

#include <QTest>

using namespace moorvane;
using namespace Qt::StringLiterals;

namespace {

// A row written as letters: "A" an application, "_" a spacer; each tile's id is its place.
QList<DockItem> row(const QString &shape) {
    // Each letter becomes one tile: a spacer carries no name, and an application is named by its
    // letter plus its place, such as "A0".
    QList<DockItem> items;
    for (qsizetype i = 0; i < shape.size(); ++i) {
        // Only data1 varies. It holds place + 1, which order() turns back into the place by
        // subtracting 1, so a row of n tiles carries 1 to n in data1.
        const QUuid id(static_cast<uint>(i + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        items.append(shape[i] == QLatin1Char('_')
                         ? DockItem::spacer(id)
                         : DockItem::application(id, std::nullopt, std::nullopt,
                                                 QString(shape[i]) + QString::number(i)));
    }
    return items;
}

// The order of a row as the places its tiles started at.
QList<int> order(const QList<DockItem> &items) {
    QList<int> places;
    for (const DockItem &item : items) {
        // A row still in build order reads back as 0, 1, 2 and so on, so a comparison with the
        // expected list shows where each starting tile ended up.
        places.append(static_cast<int>(item.id.data1) - 1);
    }
    return places;
}

} // namespace

// Data-driven cases for the strip geometry functions and the drag controller built on them. The
// expected positions follow from a leading inset of 8, an application advancing 64 points and a
// spacer advancing 36.
class TestDockStripGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void originX_data();
    void originX();
    void indexAtCenter_data();
    void indexAtCenter();
    void overflow_data();
    void overflow();
    // Each dragReorders row feeds a sequence of pointer translations through one controller before
    // the drag is ended.
    void dragReorders_data();
    void dragReorders();
    void dragOfAVanishedItemKeepsTheOrder();
    void endingADragHandsOverTheOrderOnce();
};

void TestDockStripGeometry::originX_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("place"); // -1: an id the row does not hold
    QTest::addColumn<qreal>("x");

    // With no tiles, the origin is just the leading inset of 8.
    QTest::newRow("empty row") << u""_s << -1 << 8.0;
    QTest::newRow("first tile") << u"AA"_s << 0 << 8.0;
    // Each application before the tile adds 64, so 8 + 64 = 72. A spacer adds 36, so "_A" puts its
    // application at 44.
    QTest::newRow("after an application") << u"AA"_s << 1 << 72.0;
    QTest::newRow("after a spacer") << u"_A"_s << 1 << 44.0;
    QTest::newRow("mixed") << u"A_A_A"_s << 4 << 8.0 + 64 + 36 + 64 + 36;
    // An id the row lacks gets the x just past the last tile, as if it were appended: 8 + 64 + 36
    // + 64 = 172.
    QTest::newRow("not in the row: past the end") << u"A_A"_s << -1 << 8.0 + 64 + 36 + 64;
}

void TestDockStripGeometry::originX() {
    QFETCH(QString, shape);
    QFETCH(int, place);
    QFETCH(qreal, x);
    const QList<DockItem> items = row(shape);
    // For place -1 a freshly created uuid is used, which no tile made by row() carries.
    const QUuid id = place < 0 ? QUuid::createUuid() : items[place].id;
    QCOMPARE(DockStripGeometry::originX(id, items), x);
}

void TestDockStripGeometry::indexAtCenter_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qsizetype>("index");

    // An application's centre is 28 into its tile (36 = 8 + 28, 100 = 72 + 28) and a spacer's is
    // 14. The expected slot is the last tile whose centre x has reached, and 0 when none has, so
    // 99 still gives 0 and 100 gives 1.
    QTest::newRow("empty row") << u""_s << 500.0 << qsizetype(0);
    QTest::newRow("left of everything") << u"AA"_s << -40.0 << qsizetype(0);
    QTest::newRow("left of the first centre") << u"AA"_s << 35.9 << qsizetype(0);
    QTest::newRow("on the first centre") << u"AA"_s << 36.0 << qsizetype(0);
    QTest::newRow("just short of the second centre") << u"AA"_s << 99.0 << qsizetype(0);
    QTest::newRow("on the second centre") << u"AA"_s << 100.0 << qsizetype(1);
    QTest::newRow("far right") << u"AAA"_s << 5000.0 << qsizetype(2);
    // In "_A" the spacer starts at 8 with its centre at 22, and the application starts at 44 with
    // its centre at 72.
    QTest::newRow("a spacer's centre is 14 in") << u"_A"_s << 22.0 << qsizetype(0);
    QTest::newRow("application after a spacer") << u"_A"_s << 72.0 << qsizetype(1);
    QTest::newRow("just short of it") << u"_A"_s << 71.9 << qsizetype(0);
    // In "A_" the spacer starts at 72, so its centre is at 86.
    QTest::newRow("spacer after an application") << u"A_"_s << 86.0 << qsizetype(1);
}

void TestDockStripGeometry::indexAtCenter() {
    QFETCH(QString, shape);
    QFETCH(qreal, x);
    QFETCH(qsizetype, index);
    QCOMPARE(DockStripGeometry::indexAtCenter(x, row(shape)), index);
}

void TestDockStripGeometry::overflow_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("others");
    QTest::addColumn<qreal>("rowWidth");
    QTest::addColumn<qreal>("contentWidth");
    QTest::addColumn<bool>("overflows");

    // Two applications and one folder: 112 of tiles, five gaps of 8, the folder's 56, two add
    // tiles of 52 and the divider's 9.
    QTest::newRow("fits exactly") << u"AA"_s << 1 << 337.0 << 321.0 << false;
    QTest::newRow("one point short") << u"AA"_s << 1 << 336.0 << 321.0 << true;
    // With no tiles, only the two add tiles, the divider and two gaps remain: 104 + 9 + 16 = 129.
    QTest::newRow("empty dock") << u""_s << 0 << 500.0 << 129.0 << false;
    // Two spacers of 28, four gaps of 8 and the 113 of add tiles and divider make 201, already
    // past a 200-point row.
    QTest::newRow("spacers are narrow") << u"__"_s << 0 << 200.0 << 56.0 + 32 + 113 << true;
}

void TestDockStripGeometry::overflow() {
    QFETCH(QString, shape);
    QFETCH(int, others);
    QFETCH(qreal, rowWidth);
    QFETCH(qreal, contentWidth);
    QFETCH(bool, overflows);
    // row(shape) is built twice, and both calls give identical tiles because ids depend only on
    // place.
    QCOMPARE(DockStripGeometry::stripContentWidth(row(shape), others), contentWidth);
    QCOMPARE(DockStripGeometry::overflows(row(shape), others, rowWidth), overflows);
    // An overflowing strip ends with 20 points of trailing padding instead of 8.
    QCOMPARE(DockStripGeometry::trailingPadding(overflows), overflows ? 20.0 : 8.0);
}

void TestDockStripGeometry::dragReorders_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("dragged");
    // The pointer's successive distances from where the drag began.
    QTest::addColumn<QList<qreal>>("path");
    QTest::addColumn<QList<int>>("result");

    // The dragged tile's centre is its rest centre plus the translation, and the tile moves to the
    // slot indexAtCenter gives for that centre in the current working order. 36 + 64 = 100 reaches
    // the second centre, while 36 + 63 = 99 does not.
    QTest::newRow("first 64 right: behind the second")
        << u"AA"_s << 0 << QList<qreal>{10, 40, 64} << QList<int>{1, 0};
    QTest::newRow("first 63 right: stays")
        << u"AA"_s << 0 << QList<qreal>{10, 40, 63} << QList<int>{0, 1};
    // The second tile's centre, 100 - 6 = 94, falls short of the centre at 100, so it takes slot
    // 0. Back at 0 its centre is 100 again, which is slot 1 of the working order [1, 0].
    QTest::newRow("second 6 left: already first")
        << u"AA"_s << 1 << QList<qreal>{-6} << QList<int>{1, 0};
    QTest::newRow("second 6 left and back: as it was")
        << u"AA"_s << 1 << QList<qreal>{-6, 0} << QList<int>{0, 1};
    QTest::newRow("first far left: stays first")
        << u"AAA"_s << 0 << QList<qreal>{-50, -500} << QList<int>{0, 1, 2};
    // Three tiles have centres 36, 100 and 164. Moving +100 gives 136, which is slot 1, and +5000
    // then gives slot 2, the last.
    QTest::newRow("first far right: last")
        << u"AAA"_s << 0 << QList<qreal>{100, 5000} << QList<int>{1, 2, 0};
    // Moving -60 gives 164 - 60 = 104, which is slot 1, and -5000 then gives slot 0.
    QTest::newRow("last far left: first")
        << u"AAA"_s << 2 << QList<qreal>{-60, -5000} << QList<int>{2, 0, 1};
    // The spacer's centre reaches 22 + 50 = 72 and meets the application's; 22 + 49 = 71 misses
    // it.
    QTest::newRow("spacer over an application at the application's centre")
        << u"_A"_s << 0 << QList<qreal>{50} << QList<int>{1, 0};
    QTest::newRow("spacer short of it") << u"_A"_s << 0 << QList<qreal>{49} << QList<int>{0, 1};
    // The spacer's centre is 14 points into it: 72 + 14 = 86, which the application's centre
    // (36 at rest) reaches after 50 points.
    QTest::newRow("application over a spacer")
        << u"A_A"_s << 0 << QList<qreal>{22, 50} << QList<int>{1, 0, 2};
    QTest::newRow("application short of a spacer's centre")
        << u"A_A"_s << 0 << QList<qreal>{22, 49} << QList<int>{0, 1, 2};
    // The middle tile (centre 100) stays put at +40 (centre 140) and goes first at -70 (centre
    // 30). At 0 its centre of 100 is slot 1 of [1, 0, 2], which restores the row.
    QTest::newRow("ends where it began")
        << u"AAA"_s << 1 << QList<qreal>{40, -70, 0} << QList<int>{0, 1, 2};
}

void TestDockStripGeometry::dragReorders() {
    QFETCH(QString, shape);
    QFETCH(int, dragged);
    QFETCH(QList<qreal>, path);
    QFETCH(QList<int>, result);

    // The draft is const, so the reordered list that endDrag returns is an order the controller
    // holds itself.
    const QList<DockItem> draft = row(shape);
    StripDragController drag;
    for (const qreal translation : path) {
        // Each translation is the distance from where the drag began, not from the previous step.
        drag.handleDrag(draft[dragged], translation, draft);
    }
    // While the drag is under way, draggingID names the dragged tile.
    QCOMPARE(drag.draggingID(), std::optional<QUuid>(draft[dragged].id));
    // The start x stays the tile's origin in the draft, however far the working order has moved
    // it.
    QCOMPARE(drag.dragStartX(), DockStripGeometry::originX(draft[dragged].id, draft));
    // Ending the drag hands over the working order and resets the controller, as the next checks
    // show.
    const std::optional<QList<DockItem>> committed = drag.endDrag();
    QVERIFY(committed.has_value());
    QCOMPARE(order(*committed), result);
    QVERIFY(!drag.isDragging());
    QCOMPARE(drag.dragTranslation(), 0.0);
}

void TestDockStripGeometry::dragOfAVanishedItemKeepsTheOrder() {
    const QList<DockItem> draft = row(QStringLiteral("AAA"));
    StripDragController drag;
    // Moving 10 right puts the first centre at 46, short of 100, so nothing moves.
    drag.handleDrag(draft[0], 10, draft);
    // A tile the working order no longer holds (another dock's, say) moves nothing.
    const DockItem stranger = row(QStringLiteral("AAAA"))[3];
    // Its id has 4 in data1, which no tile of the three-tile draft carries.
    drag.handleDrag(stranger, 500, draft);
    QCOMPARE(order(*drag.endDrag()), (QList<int>{0, 1, 2}));
}

void TestDockStripGeometry::endingADragHandsOverTheOrderOnce() {
    const QList<DockItem> draft = row(QStringLiteral("AA"));
    StripDragController drag;
    // With no drag under way, there is no order to hand over.
    QVERIFY(!drag.endDrag().has_value());
    // 64 right is exactly enough to reach the second centre, so this first call both starts the
    // drag and reorders.
    const StripDragController::Change first = drag.handleDrag(draft[0], 64, draft);
    QVERIFY(first.started);
    QVERIFY(first.reordered);
    // At 70 the centre is 106, which in the working order [1, 0] is slot 1. The tile is already
    // there, so nothing changes.
    const StripDragController::Change second = drag.handleDrag(draft[0], 70, draft);
    QVERIFY(!second.started);
    QVERIFY(!second.reordered);
    QVERIFY(drag.endDrag().has_value());
    // A second endDrag finds no drag and returns nothing.
    QVERIFY(!drag.endDrag().has_value());
}

MOORVANE_TEST_GUILESS_MAIN(TestDockStripGeometry)
#include "tst_dock_strip_geometry.moc"
