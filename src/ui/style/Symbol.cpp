/*
 * Builds each symbol as filled vector outlines in a 20-unit square. Centre lines are stroked into
 * outlines with round caps and joins, then united, subtracted or intersected as paths, so a glyph
 * is always something to fill. SymbolGlyph::of works out the line width from the weight once and
 * passes it to the builder for that symbol. A filled symbol with a mark returns that mark
 * separately as its inset. The name table at the end is the only link between symbols and their
 * string names: nameOf, named and all each walk it in order.
 */
#include "ui/style/Symbol.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <array>
#include <cmath>
#include <utility>

namespace moorvane {

namespace {

// Line width, in box units, at each weight.
qreal lineWidth(QFont::Weight weight) {
    // The thresholds compare enum values, so a weight between the named ones takes the width of
    // the next lighter named one. ExtraBold and Black fall into the Bold branch, and Light or Thin
    // get the same 1.6 as Normal.
    if (weight >= QFont::Bold) {
        return 2.3;
    }
    if (weight >= QFont::DemiBold) {
        return 2.0;
    }
    if (weight >= QFont::Medium) {
        return 1.8;
    }
    return 1.6;
}

// Turns a centre line into the area a pen of `width` would cover. Round caps and joins round off
// the line ends and corners. simplified() merges the overlapping pieces the stroker leaves at
// joins, so later unions and subtractions work on a single outline.
QPainterPath outline(const QPainterPath &centreLine, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine).simplified();
}

// Only the first point starts the path, and each later point is joined to the one before. The path
// stays open, so outline() strokes it with two round ends. An empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF &point : points) {
        if (first) {
            path.moveTo(point);
            first = false;
        } else {
            path.lineTo(point);
        }
    }
    return path;
}

QPainterPath line(QPointF from, QPointF to, qreal width) {
    return outline(polyline({from, to}), width);
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A band centred on the circle of `radius`: the outer circle is radius + width/2 and the inner one
// is radius − width/2. For radius 8.4 and width 1.6 × 0.8 = 1.28, the band runs from 7.76 to 9.04.
QPainterPath ring(QPointF centre, qreal radius, qreal width) {
    return circle(centre, radius + width / 2).subtracted(circle(centre, radius - width / 2));
}

QPainterPath rounded(const QRectF &rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The same band for a rounded rectangle. The outer shape grows by half the width and its radius
// grows to match; the inner shape shrinks by half and its radius shrinks, clamped at 0. In
// questionApp, radius 4 and width 1.6 × 0.85 = 1.36 give an outer radius of 4.68 and an inner one
// of 3.32.
QPainterPath roundedFrame(const QRectF &rect, qreal radius, qreal width) {
    const qreal half = width / 2;
    return rounded(rect.adjusted(-half, -half, half, half), radius + half)
        .subtracted(
            rounded(rect.adjusted(half, half, -half, -half), std::max<qreal>(radius - half, 0)));
}

// The middle of the 20-unit box (SymbolGlyph::box). A circle around it with a radius of up to 10
// stays inside the square.
constexpr QPointF centre(10, 10);

// Two diagonals, from (from, from) to (to, to) and crossing the other way, united so the crossing
// is filled only once.
QPainterPath xmarkLines(qreal from, qreal to, qreal width) {
    return line({from, from}, {to, to}, width).united(line({to, from}, {from, to}, width));
}

// The disc is the body, and the bar and dot are the inset, so monochrome rendering cuts the mark
// out of the disc. The bar is 10% thicker than the weight's width, and the dot's radius is 0.68 of
// it: 1.088 at Normal.
SymbolGlyph exclamationCircle(qreal width) {
    return {circle(centre, 9),
            line({10, 5.4}, {10, 10.8}, width * 1.1).united(circle({10, 14.2}, width * 0.68))};
}

// The fixed 2.6-wide stroke adds 1.3 on every side of the triangle, so the body reaches past its
// corner points. The triangle's size never changes with the weight; only the mark inside it does.
SymbolGlyph exclamationTriangle(qreal width) {
    // The corners are rounded by the stroke around a smaller triangle.
    const QPolygonF corners({QPointF(10, 3.6), QPointF(17.4, 16.4), QPointF(2.6, 16.4)});
    QPainterPath triangle;
    triangle.addPolygon(corners);
    triangle.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(2.6);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath body = triangle.united(stroker.createStroke(triangle)).simplified();
    return {body, line({10, 7.6}, {10, 11.6}, width).united(circle({10, 14.3}, width * 0.62))};
}

SymbolGlyph questionApp(qreal width) {
    // The frame and the question mark both go into the body, with an empty inset, so they draw in
    // a single colour in every rendering, palette included.
    const QPainterPath frame = roundedFrame(QRectF(2.5, 2.5, 15, 15), 4, width * 0.85);
    QPainterPath hook;
    const QRectF bowl(10 - 2.6, 8.2 - 2.6, 5.2, 5.2);
    // The hook is an arc of the 5.2-unit circle centred at (10, 8.2). It starts at 165° and sweeps
    // −245° (negative runs clockwise in Qt), ending at −80°. From there a straight stem runs down
    // to (10, 11.6).
    hook.arcMoveTo(bowl, 165);
    hook.arcTo(bowl, 165, -245);
    hook.lineTo(10, 11.6);
    const QPainterPath mark = outline(hook, width * 0.9).united(circle({10, 14.4}, width * 0.58));
    return {frame.united(mark), {}};
}

// Every line is stroked at 0.75 of the weight's width and united into one path. The final
// intersection with the circle of radius + stroke/2 keeps the whole drawing within the ring's
// outer edge.
SymbolGlyph globe(qreal width) {
    const qreal stroke = width * 0.75;
    const qreal radius = 8.5;
    QPainterPath lines = ring(centre, radius, stroke);
    QPainterPath meridian;
    meridian.addEllipse(QRectF(10 - 3.8, 10 - radius, 7.6, 2 * radius));
    lines = lines.united(outline(meridian, stroke));
    lines = lines.united(line({10, 10 - radius}, {10, 10 + radius}, stroke));
    lines = lines.united(line({10 - radius, 10}, {10 + radius, 10}, stroke));
    for (const qreal y : {5.6, 14.4}) {
        // Half the length of the chord at height y, so each latitude line ends on the ring's
        // centre line. At y = 5.6, which is 4.4 from the centre, this is √(72.25 − 19.36) ≈ 7.27.
        const qreal half = std::sqrt(radius * radius - (y - 10) * (y - 10));
        lines = lines.united(line({10 - half, y}, {10 + half, y}, stroke));
    }
    return {lines.intersected(circle(centre, radius + stroke / 2)), {}};
}

// The gear ignores the weight. Each tooth is a rounded 3.5 × 4.6 bar spanning y −9.3 to −4.7. The
// transform rotates it in 45° steps about the origin, then moves it to the centre. Because 4.7 <
// 6.6, every tooth overlaps the disc and the union is one shape. The 2.7 circle is the inset, cut
// out as a hole in monochrome.
SymbolGlyph gear() {
    QPainterPath body = circle(centre, 6.6);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QTransform turn;
        turn.translate(10, 10);
        turn.rotate(tooth * 45.0);
        body = body.united(turn.map(rounded(QRectF(-1.75, -9.3, 3.5, 4.6), 0.9)));
    }
    return {body.simplified(), circle(centre, 2.7)};
}

// Two rows of five keys, 2.9 apart, plus a bar below them form the inset; the rounded case is the
// body. The keyboard looks the same at every weight.
SymbolGlyph keyboard() {
    QPainterPath keys;
    for (const qreal y : {6.4, 9.2}) {
        for (int column = 0; column < 5; ++column) {
            keys.addRoundedRect(QRectF(3.1 + column * 2.9, y, 2.0, 1.9), 0.5, 0.5);
        }
    }
    keys.addRoundedRect(QRectF(5.6, 12.1, 8.8, 1.8), 0.6, 0.6);
    return {rounded(QRectF(1, 4.5, 18, 11), 2.2), keys};
}

// The frames are drawn at 0.8 of the weight's width. The front display's bottom edge is at 15.4,
// so the stand's centre line at 17.8 leaves a gap below it.
SymbolGlyph twoDisplays(qreal width) {
    const qreal stroke = width * 0.8;
    const QRectF front(1.2, 6.2, 13, 9.2);
    const QRectF back(5.8, 2.2, 13, 9.2);
    const QPainterPath frontFrame = roundedFrame(front, 1.6, stroke);
    // The display behind shows only where the one in front does not cover it, with a gap.
    const QPainterPath backFrame =
        roundedFrame(back, 1.6, stroke)
            .subtracted(rounded(front.adjusted(-1.4, -1.4, 1.4, 1.4), 2.4));
    const QPainterPath stand = line({4.6, 17.8}, {10.8, 17.8}, stroke);
    return {frontFrame.united(backFrame).united(stand), {}};
}

// Head, neck, collar and needle overlap in y: the head ends at 4.2, the neck runs 3.6–8.8, the
// collar 8.2–11.1 and the needle starts at 11. addRect only adds the neck as another subpath, and
// the next united() merges it with the head.
SymbolGlyph pin() {
    QPainterPath body = rounded(QRectF(6, 1.6, 8, 2.6), 1.2);
    body.addRect(QRectF(7.3, 3.6, 5.4, 5.2));
    body = body.united(rounded(QRectF(4.4, 8.2, 11.2, 2.9), 1.3));
    body = body.united(line({10, 11}, {10, 18.4}, 1.4));
    return {body.simplified(), {}};
}

// The bar's round ends reach from 1.55 to 18.45, just inside the body's straight sides at 1.5 and
// 18.5. In monochrome, the cut therefore leaves only a 0.05-unit link between the top and bottom
// halves.
SymbolGlyph externalDrive() {
    QPainterPath marks = line({2.0, 10.4}, {18.0, 10.4}, 0.9);
    marks = marks.united(circle({15.2, 12.7}, 0.95));
    return {rounded(QRectF(1.5, 5.5, 17, 9), 2.4), marks};
}

// The order of this table is the order all() returns. A symbol left out of it still draws but has
// no name, and named() cannot find it.
const std::array<std::pair<Symbol, const char *>, 18> names{{
    {Symbol::checkmark, "checkmark"},
    {Symbol::plus, "plus"},
    {Symbol::minus, "minus"},
    {Symbol::xmark, "xmark"},
    {Symbol::chevronDown, "chevron.down"},
    {Symbol::space, "space"},
    {Symbol::xmarkCircleFill, "xmark.circle.fill"},
    {Symbol::minusCircle, "minus.circle"},
    {Symbol::ellipsisCircle, "ellipsis.circle"},
    {Symbol::exclamationmarkCircleFill, "exclamationmark.circle.fill"},
    {Symbol::exclamationmarkTriangleFill, "exclamationmark.triangle.fill"},
    {Symbol::questionmarkApp, "questionmark.app"},
    {Symbol::globe, "globe"},
    {Symbol::gearshapeFill, "gearshape.fill"},
    {Symbol::keyboardFill, "keyboard.fill"},
    {Symbol::display2, "display.2"},
    {Symbol::pinFill, "pin.fill"},
    {Symbol::externaldriveFill, "externaldrive.fill"},
}};

} // namespace

// The width is computed once here. The simple line symbols are built inline, and symbols with only
// a body return an empty inset. A value outside the enum falls through to two empty paths, which
// draw nothing.
SymbolGlyph SymbolGlyph::of(Symbol symbol, QFont::Weight weight) {
    const qreal width = lineWidth(weight);
    switch (symbol) {
    case Symbol::checkmark:
        return {outline(polyline({{4.2, 10.6}, {8.2, 14.6}, {15.8, 5.4}}), width), {}};
    case Symbol::plus:
        return {line({10, 3.5}, {10, 16.5}, width).united(line({3.5, 10}, {16.5, 10}, width)), {}};
    case Symbol::minus:
        return {line({3.5, 10}, {16.5, 10}, width), {}};
    case Symbol::xmark:
        return {xmarkLines(4.8, 15.2, width), {}};
    case Symbol::chevronDown:
        return {outline(polyline({{4, 7.2}, {10, 13.2}, {16, 7.2}}), width), {}};
    case Symbol::space:
        return {outline(polyline({{3, 9}, {3, 14}, {17, 14}, {17, 9}}), width), {}};
    case Symbol::xmarkCircleFill:
        // The inset's diagonals run 6.9–13.1, shorter than the plain xmark's 4.8–15.2, so they
        // stay well inside the disc of radius 9.
        return {circle(centre, 9), xmarkLines(6.9, 13.1, width)};
    case Symbol::minusCircle:
        return {ring(centre, 8.4, width * 0.8).united(line({6, 10}, {14, 10}, width)), {}};
    case Symbol::ellipsisCircle: {
        QPainterPath dots = ring(centre, 8.4, width * 0.8);
        for (const qreal x : {6.0, 10.0, 14.0}) {
            dots = dots.united(circle({x, 10}, width * 0.66));
        }
        return {dots, {}};
    }
    case Symbol::exclamationmarkCircleFill:
        return exclamationCircle(width);
    case Symbol::exclamationmarkTriangleFill:
        return exclamationTriangle(width);
    case Symbol::questionmarkApp:
        return questionApp(width);
    case Symbol::globe:
        return globe(width);
    case Symbol::gearshapeFill:
        return gear();
    case Symbol::keyboardFill:
        return keyboard();
    case Symbol::display2:
        return twoDisplays(width);
    case Symbol::pinFill:
        return pin();
    case Symbol::externaldriveFill:
        return externalDrive();
    }
    return {};
}

// A linear search of the table where the first match wins. A symbol not in the table gives an
// empty string.
QString SymbolGlyph::nameOf(Symbol symbol) {
    for (const auto &[each, name] : names) {
        if (each == symbol) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

// An exact, case-sensitive comparison with each table name. An unknown name gives nullopt.
std::optional<Symbol> SymbolGlyph::named(const QString &name) {
    for (const auto &[symbol, each] : names) {
        if (name == QLatin1String(each)) {
            return symbol;
        }
    }
    return std::nullopt;
}

QList<Symbol> SymbolGlyph::all() {
    QList<Symbol> symbols;
    for (const auto &[symbol, name] : names) {
        symbols.append(symbol);
    }
    return symbols;
}

} // namespace moorvane
