/*
 * Draws a pane's sidebar tile: a rounded rectangle shaded top to bottom from a lighter to a darker
 * tint, with the symbol centred in white. paint scales the corner and symbol by the tile's width
 * against the 20-point side, and icon packs 1× and 2× renderings into one QIcon.
 */
#include "ui/settings/PaneTileIcon.h"

#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace moorvane {

void PaneTileIcon::paint(QPainter &painter, const QRectF &tile, SettingsPane pane) {
    const QColor tint =
        systemColor(SettingsPanes::tint(pane), StyleEnvironment::instance().colorScheme());
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, tint.lighter(118));
    gradient.setColorAt(1, tint.darker(108));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The corner scales with the tile: a 40-wide tile gets a radius of 5 × 40 / 20 = 10.
    shape.addRoundedRect(tile, cornerRadius * tile.width() / side,
                         cornerRadius * tile.height() / side);
    painter.fillPath(shape, gradient);
    const qreal symbolSide = SymbolIcon::sideFor(symbolPoints) * tile.width() / side;
    const QRectF symbolRect(tile.center().x() - symbolSide / 2, tile.center().y() - symbolSide / 2,
                            symbolSide, symbolSide);
    SymbolIcon::paint(painter, symbolRect, SettingsPanes::symbol(pane),
                      {.color = ThemedColor::white(), .weight = QFont::DemiBold});
    painter.restore();
}

QIcon PaneTileIcon::icon(SettingsPane pane) {
    QIcon icon;
    // Drawn for ordinary and doubled pixel densities, never enlarged.
    for (const int scale : {1, 2}) {
        // At scale 2 the pixmap is 40 × 40 pixels. With its pixel ratio set, it is still 20 × 20
        // in logical units, so paint draws the same logical tile at double detail.
        QPixmap pixmap(side * scale, side * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, side, side), pane);
        painter.end();
        // The tile keeps its own colours on a selected row: Qt would tint it otherwise.
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

} // namespace moorvane
