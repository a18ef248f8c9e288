#pragma once

#include "ui/settings/SettingsPane.h"

#include <QIcon>

class QPainter;

namespace moorvane {

// A pane's icon in the sidebar: its symbol in white, semibold, on a small rounded tile filled
// with a gradient of the pane's tint, in the appearance of the moment it is made.
class PaneTileIcon {
public:
    static QIcon icon(SettingsPane pane);
    static void paint(QPainter &painter, const QRectF &tile, SettingsPane pane);

    static constexpr int side = 20;
    static constexpr qreal cornerRadius = 5;
    static constexpr qreal symbolPoints = 11;
};

} // namespace moorvane
