/*
 * A fixed-size widget that paints one symbol through SymbolIcon::paint and repaints whenever the
 * style environment changes. It starts hidden from accessibility. setDescription both names it and
 * unhides it, so a screen reader meets it as a graphic, through the factory below, only once it
 * has a description.
 */
#include "ui/style/SymbolView.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/StyleEnvironment.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace moorvane {

namespace {

// A described symbol is an image to a screen reader.
QAccessibleInterface *describedSymbol(const QString &className, QObject *object) {
    // Qt asks the factory about objects of every class. It answers only for SymbolView widgets
    // that are not hidden; it returns null for everything else.
    if (className != QLatin1String(SymbolView::staticMetaObject.className()) || !object ||
        !object->isWidgetType()) {
        return nullptr;
    }
    auto *view = static_cast<QWidget *>(object);
    if (AccessibilityHiding::isHidden(view)) {
        return nullptr;
    }
    // Qt's accessibility cache owns the interfaces its factories make.
    return new QAccessibleWidget(view, QAccessible::Graphic);
}

} // namespace

SymbolView::SymbolView(Symbol symbol, qreal points, const SymbolStyle &style, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_points(points)
    , m_style(style) {
    // A function-local static runs the installation once per process, however many views are
    // created.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(describedSymbol);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled)
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AccessibilityHiding::hide(this);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void SymbolView::setDescription(const QString &description) {
    // An empty description hides the view from screen readers again.
    AccessibilityHiding::setHidden(this, description.isEmpty());
    setAccessibleName(description);
}

QSize SymbolView::sizeHint() const {
    const int side = SymbolIcon::sideFor(m_points);
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A disabled view fades to the same opacity the icon engine uses for its disabled mode.
    if (!isEnabled()) {
        painter.setOpacity(SymbolIcon::disabledOpacity);
    }
    SymbolIcon::paint(painter, rect(), m_symbol, m_style);
}

} // namespace moorvane
