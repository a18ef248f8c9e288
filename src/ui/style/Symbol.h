#pragma once

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <optional>

namespace moorvane {

// The symbols Moorvane's windows show, of its own drawing, each under the platform's name for
// it ("xmark.circle.fill").
enum class Symbol {
    checkmark,
    plus,
    minus,
    xmark,
    chevronDown,
    space,
    xmarkCircleFill,
    minusCircle,
    ellipsisCircle,
    exclamationmarkCircleFill,
    exclamationmarkTriangleFill,
    questionmarkApp,
    globe,
    gearshapeFill,
    keyboardFill,
    display2,
    pinFill,
    externaldriveFill,
};

// One symbol as vector outlines in a square of `box` units, for any size. A filled symbol
// with a mark inside it ("xmark.circle.fill") has the mark as its inset: cut out of the body
// when drawn in one colour, drawn over it in another when drawn in two. Heavier weights draw
// thicker lines, as the weight of the text beside them does.
struct SymbolGlyph {
    QPainterPath body;
    QPainterPath inset;

    static constexpr qreal box = 20;

    static SymbolGlyph of(Symbol symbol, QFont::Weight weight = QFont::Normal);
    static QString nameOf(Symbol symbol);
    static std::optional<Symbol> named(const QString &name);
    static QList<Symbol> all();
};

} // namespace moorvane
