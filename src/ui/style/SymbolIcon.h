#pragma once

#include "ui/style/Symbol.h"
#include "ui/style/ThemedColor.h"

#include <QIcon>

class QPainter;

namespace moorvane {

// How a symbol is drawn: in one colour (its inset cut out), in two (the inset in the first
// colour over the body in the second), or in its own colours (a warning triangle is yellow),
// at a weight that matches the text beside it.
struct SymbolStyle {
    enum class Rendering { monochrome, palette, multicolor };

    Rendering rendering = Rendering::monochrome;
    ThemedColor color = ThemedColor::primary();
    ThemedColor secondColor = ThemedColor::primary(0.18);
    QFont::Weight weight = QFont::Normal;
};

// Symbols as icons and as painting: vector outlines drawn at whatever size and pixel density
// they are asked for, tinted in the appearance of the moment they are drawn, and faded when
// their control is disabled.
class SymbolIcon {
public:
    static QIcon icon(Symbol symbol, const SymbolStyle &style = {});
    static void paint(QPainter &painter, const QRectF &rect, Symbol symbol,
                      const SymbolStyle &style = {});
    // The side of the square a symbol beside text of this many points fills.
    static int sideFor(qreal points);

    static constexpr qreal disabledOpacity = 0.35;
};

} // namespace moorvane
