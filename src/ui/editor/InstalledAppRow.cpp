/*
 * Draws one installed application as a button row with its icon at the leading edge and its name
 * after it. The row asks the icon service for the icon while painting and repaints when the
 * service reports that the icon for its path has arrived. The name is set as the button's text and
 * accessible name, and the path as its tooltip.
 */
#include "ui/editor/InstalledAppRow.h"

#include "ui/icons/AppIconService.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QPainter>

namespace moorvane {

InstalledAppRow::InstalledAppRow(const platform::InstalledApp &app, AppIconService *icons,
                                 QWidget *parent)
    : PressableButton(parent)
    , m_app(app)
    , m_icons(icons) {
    setStatic(false);
    setFocusShape(MoorvaneFocusShape::rounded(8));
    setText(app.name);
    setAccessibleName(app.name);
    setToolTip(app.path);
    setFont(SystemFont::forStyle(TextStyle::body));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With no icon service there is nothing to listen for, and paintLabel skips the icon.
    if (m_icons) {
        connect(m_icons, &AppIconService::iconArrived, this, [this](const QString &key) {
            // The service announces every icon it loads; only the one keyed by this row's path
            // causes a repaint.
            if (key == m_app.path) {
                update();
            }
        });
    }
}

QSize InstalledAppRow::sizeHint() const {
    const int nameWidth = fontMetrics().horizontalAdvance(text());
    // For example, a name 80 pixels wide gives 32 + 10 + 80 = 122 by 32 + 2 × 4 = 40.
    return {iconSide + iconToName + nameWidth, iconSide + 2 * verticalPadding};
}

void InstalledAppRow::paintLabel(QPainter &painter, const QRectF &rect) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The icon is centred vertically in the label rect, whatever the row's height.
    const QRectF iconRect(rect.left(), rect.center().y() - iconSide / 2.0, iconSide, iconSide);
    if (m_icons) {
        // Asked for on each paint; a disabled row draws the icon in its disabled mode.
        m_icons->iconForAppAt(m_app.path)
            .image.paint(&painter, iconRect.toRect(), Qt::AlignCenter,
                         isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const qreal nameLeft = iconRect.right() + iconToName;
    const QRectF nameRect(nameLeft, rect.top(), rect.right() - nameLeft, rect.height());
    painter.setFont(font());
    painter.setPen(MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()));
    // The name is cut with an ellipsis to the room left after the icon, so a long name never runs
    // past the row.
    painter.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, int(nameRect.width())));
}

} // namespace moorvane
