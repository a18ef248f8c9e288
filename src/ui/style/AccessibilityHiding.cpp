/*
 * Hides any widget from screen readers through a dynamic property. The first setHidden registers a
 * factory; for a widget whose property is true, the factory returns an interface with no role, no
 * text and no children that reports invisible and unfocusable. isHidden reads the property back.
 */
#include "ui/style/AccessibilityHiding.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace moorvane {

namespace {

// Kept as a dynamic property on the widget itself, so the flag needs no separate registry.
constexpr const char *hiddenProperty = "moorvaneAccessibilityHidden";

class HiddenAccessible final : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::NoRole) {}

    // Invisible and unfocusable, so screen readers neither announce it nor move to it.
    QAccessible::State state() const override {
        QAccessible::State hidden = QAccessibleWidget::state();
        hidden.invisible = true;
        hidden.focusable = false;
        return hidden;
    }
    QString text(QAccessible::Text) const override { return {}; }
    // Reporting no children also takes the widget's whole subtree out of the accessibility tree.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// Returns null unless this is the object's own, most derived class and the property is true. Other
// widgets then fall through to the usual interfaces.
QAccessibleInterface *hiddenAccessible(const QString &className, QObject *object) {
    // Asked once per class of the object's ancestry, most derived first: answering the first
    // question is enough.
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()) ||
        !object->property(hiddenProperty).toBool()) {
        return nullptr;
    }
    // Qt's accessibility cache owns the interfaces its factories make.
    return new HiddenAccessible(static_cast<QWidget *>(object));
}

} // namespace

void AccessibilityHiding::setHidden(QWidget *widget, bool hidden) {
    // Registers the factory on the first call, even setHidden(false), and never again.
    static const bool installed = [] {
        QAccessible::installFactory(hiddenAccessible);
        return true;
    }();
    Q_UNUSED(installed)
    widget->setProperty(hiddenProperty, hidden);
}

bool AccessibilityHiding::isHidden(const QWidget *widget) {
    // A widget never given the property reads as not hidden, since an invalid variant converts to
    // false.
    return widget->property(hiddenProperty).toBool();
}

} // namespace moorvane
