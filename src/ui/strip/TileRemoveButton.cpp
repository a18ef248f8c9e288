/*
 * Implements the removal cross: a fixed 40-point pressable button that never takes keyboard focus
 * and ignores the mouse until setShowing(true). ContextualIconChrome shows and hides it, with or
 * without animation. A custom accessible interface, registered once, makes the button invisible to
 * screen readers and drops its press action while it is not showing. Presses count only in the
 * top-right 24-point corner, where the cross is painted.
 */
#include "ui/strip/TileRemoveButton.h"

#include "ui/style/ContextualIconChrome.h"
#include "ui/style/SymbolIcon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace moorvane {

namespace {

// The button as Qt's own buttons are for screen readers, but absent while it is hidden.
class RemoveButtonAccessible final : public QAccessibleWidget {
public:
    explicit RemoveButtonAccessible(TileRemoveButton *button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    // Reports invisible and unfocusable while not showing, so screen readers skip it.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!button()->isShowing()) {
            state.invisible = true;
            state.focusable = false;
        }
        return state;
    }
    QStringList actionNames() const override {
        return button()->isShowing() ? QStringList{pressAction()} : QStringList{};
    }
    // Checks showing again, so an action requested after the button hid does nothing.
    void doAction(const QString &action) override {
        if (action == pressAction() && button()->isShowing()) {
            button()->click();
        }
    }

private:
    TileRemoveButton *button() const { return static_cast<TileRemoveButton *>(widget()); }
};

QAccessibleInterface *removeButtonAccessible(const QString &className, QObject *object) {
    // Compares with TileRemoveButton's own class name, so only objects whose most derived class is
    // TileRemoveButton match, which the cast below relies on.
    if (className != QLatin1String(TileRemoveButton::staticMetaObject.className()) || !object ||
        !object->isWidgetType()) {
        return nullptr;
    }
    return new RemoveButtonAccessible(static_cast<TileRemoveButton *>(object));
}

} // namespace

TileRemoveButton::TileRemoveButton(QWidget *parent)
    : PressableButton(parent)
    , m_chrome(new ContextualIconChrome(this, false)) {
    // Registers the factory on the first construction only.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(removeButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled)
    setFixedSize(side, side);
    setFocusShape(MoorvaneFocusShape::circle());
    // The tile's menu and its "Remove" action serve the keyboard; a control that shows only
    // under the pointer would be a stop that Tab lands on unseen.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(QStringLiteral("Remove"));
    setCursor(Qt::ArrowCursor);
    // Starts transparent to the mouse, since m_showing starts false; setShowing switches it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TileRemoveButton::setTileTitle(const QString &title) {
    // For a tile titled "Mail" this gives "Remove Mail".
    setAccessibleName(QStringLiteral("Remove ") + title);
}

void TileRemoveButton::setShowing(bool showing, bool animated) {
    // The flag, the mouse transparency and the chrome change together, so accessibility, clicks
    // and appearance agree.
    m_showing = showing;
    setAttribute(Qt::WA_TransparentForMouseEvents, !showing);
    m_chrome->setChromeVisible(showing, animated);
}

bool TileRemoveButton::hitButton(const QPoint &position) const {
    // With side 40 and clickSide 24 this is QRect(16, 0, 24, 24). A press at (20, 30) misses, so
    // the button ignores it and it passes to the parent widget.
    return QRect(side - clickSide, 0, clickSide, clickSide).contains(position);
}

void TileRemoveButton::paintLabel(QPainter &painter, const QRectF &rect) {
    // The cross is anchored at the top-right of the label rectangle, inside the corner that takes
    // clicks.
    const qreal symbolSide = SymbolIcon::sideFor(symbolPoints);
    const QRectF symbol(rect.right() - symbolSide, rect.top(), symbolSide, symbolSide);
    SymbolStyle style;
    style.rendering = SymbolStyle::Rendering::palette;
    style.color = ThemedColor::primary();
    // Palette rendering uses two colours: the primary for the cross and a faint primary for the
    // circle behind it.
    style.secondColor = ThemedColor::primary(0.18);
    style.weight = QFont::DemiBold;
    SymbolIcon::paint(painter, symbol, Symbol::xmarkCircleFill, style);
}

} // namespace moorvane
