/*
 * Draws symbols for Qt in two ways. SymbolIcon::paint fills a glyph into a square centred in any
 * rectangle. SymbolIcon::icon wraps that same call in a QIconEngine, so widgets that take a QIcon
 * get vector drawing at every size and density. The engine keeps only the symbol and its style, so
 * themed colours are resolved each time it paints, in the appearance of that moment.
 */
#include "ui/style/SymbolIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace moorvane {

namespace {

// A symbol's square is a little larger than the text's point size, as the platform's are: the
// symbol's strokes then line up with the letters beside it.
constexpr qreal sidePerPoint = 1.25;

// The colours of the multicolor rendering: the two warning symbols get fixed system colours, and
// every other symbol keeps the style's colour.
ThemedColor ownColor(Symbol symbol, const ThemedColor &otherwise) {
    switch (symbol) {
    case Symbol::exclamationmarkTriangleFill:
        return ThemedColor::system(SystemColor::yellow);
    case Symbol::exclamationmarkCircleFill:
        return ThemedColor::system(SystemColor::red);
    default:
        return otherwise;
    }
}

class SymbolEngine final : public QIconEngine {
public:
    SymbolEngine(Symbol symbol, const SymbolStyle &style)
        : m_symbol(symbol)
        , m_style(style) {}

    // In the disabled mode the painter's existing opacity is multiplied, so an icon already drawn
    // translucent fades further. save() and restore() keep this change from leaking into the
    // caller's painter. The on and off states look the same.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        if (mode == QIcon::Disabled) {
            painter->setOpacity(painter->opacity() * SymbolIcon::disabledOpacity);
        }
        SymbolIcon::paint(*painter, rect, m_symbol, m_style);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt asks for `size` in device pixels, for a display of `scale` device pixels per point.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Drawn at the display's own density, never enlarged from a smaller picture.
        QPixmap pixmap(size);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The pixmap has `size` device pixels, but once the ratio is set the painter works in
        // device-independent units. A 40×40 pixmap at scale 2 is therefore painted into a 20×20
        // rectangle at full pixel density.
        paint(&painter, QRect(QPoint(0, 0), pixmap.deviceIndependentSize().toSize()), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new SymbolEngine(m_symbol, m_style); }

    QString iconName() override { return SymbolGlyph::nameOf(m_symbol); }

private:
    Symbol m_symbol;
    SymbolStyle m_style;
};

} // namespace

QIcon SymbolIcon::icon(Symbol symbol, const SymbolStyle &style) {
    // The icon owns its engine.
    return QIcon(new SymbolEngine(symbol, style));
}

void SymbolIcon::paint(QPainter &painter, const QRectF &rect, Symbol symbol,
                       const SymbolStyle &style) {
    const SymbolGlyph glyph = SymbolGlyph::of(symbol, style.weight);
    // The glyph fills the largest square centred in the rectangle. For example, a 30×20 rectangle
    // gets a 20-unit square offset 5 from the left, scaled by 20/20 = 1.
    const qreal side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / SymbolGlyph::box, side / SymbolGlyph::box);
    switch (style.rendering) {
    case SymbolStyle::Rendering::monochrome:
        // The inset is cut out, so whatever lies behind shows through the mark.
        painter.fillPath(glyph.body.subtracted(glyph.inset), style.color.resolved());
        break;
    case SymbolStyle::Rendering::palette:
        // With no inset, palette fills the whole body in the first colour. Otherwise the body
        // minus the mark takes the second colour and the mark takes the first. The two fills never
        // overlap, so a translucent second colour does not show under the mark.
        if (glyph.inset.isEmpty()) {
            painter.fillPath(glyph.body, style.color.resolved());
        } else {
            painter.fillPath(glyph.body.subtracted(glyph.inset), style.secondColor.resolved());
            painter.fillPath(glyph.inset, style.color.resolved());
        }
        break;
    case SymbolStyle::Rendering::multicolor:
        painter.fillPath(glyph.body.subtracted(glyph.inset),
                         ownColor(symbol, style.color).resolved());
        break;
    }
    painter.restore();
}

// Rounds to the nearest whole pixel. 13 points give 16.25, so 16; 10 points give 12.5, which
// rounds away from zero to 13.
int SymbolIcon::sideFor(qreal points) {
    return static_cast<int>(std::lround(points * sidePerPoint));
}

} // namespace moorvane
