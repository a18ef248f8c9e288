#include "ui/SwitchHUDView.h"

#include "ui/ColorDot.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace moorvane {

namespace {

constexpr int outerInset = 8; // transparent, around the card
constexpr int horizontalPadding = 20;
constexpr int verticalPadding = 12;
constexpr int minimumCardWidth = 140;
constexpr int dotDiameter = 12;
constexpr int dotToName = 10;
constexpr qreal cornerRadius = 14;
constexpr int nameSize = 15;

// The card and its contents are one thing to a screen reader: a notification whose name says
// what happened. The dot and the label are not offered as children of their own.
class NoticeAccessibility final : public QAccessibleWidget {
public:
    explicit NoticeAccessibility(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Notification) {}

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *noticeAccessibility(const QString &className, QObject *object) {
    if (className != QLatin1String(SwitchHUDView::staticMetaObject.className()) || !object ||
        !object->isWidgetType()) {
        return nullptr;
    }
    // Qt's accessibility cache owns the interfaces its factories make.
    return new NoticeAccessibility(static_cast<QWidget *>(object));
}

// Line breaks in a name would make the notice taller; it stays one line.
QString singleLine(QString text) {
    for (QChar &character : text) {
        if (character == u'\n' || character == u'\r' || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator) {
            character = u' ';
        }
    }
    return text;
}

} // namespace

SwitchHUDView::SwitchHUDView(QWidget *parent)
    : QWidget(parent)
    , m_dot(new ColorDot(Qt::gray, dotDiameter, this))
    , m_label(new QLabel(this)) {
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(noticeAccessibility);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled)

    QFont font = QApplication::font();
    // Device-independent pixels, like every other size of the notice.
    font.setPixelSize(nameSize);
    font.setWeight(QFont::DemiBold);
    m_label->setFont(font);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(outerInset + horizontalPadding, outerInset + verticalPadding,
                            outerInset + horizontalPadding, outerInset + verticalPadding);
    row->setSpacing(dotToName);
    // A short name sits in the middle of the card's minimum width.
    row->addStretch();
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addStretch();
}

QColor SwitchHUDView::color() const {
    return m_dot->color();
}

void SwitchHUDView::setDock(const QString &name, const QColor &color) {
    m_name = name;
    m_dot->setColor(color);
    m_label->setText(singleLine(name));
    setAccessibleName(QStringLiteral("Dock changed to ") + name);
}

QSize SwitchHUDView::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(minimumCardWidth + 2 * outerInset, 0));
}

void SwitchHUDView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(outerInset, outerInset, -outerInset, -outerInset);

    // The heads-up material is the window colour of the current appearance, see-through: dark
    // over a dark desktop, light over a light one, and the palette's text stays readable on it.
    QColor material = palette().color(QPalette::Window);
    material.setAlphaF(material.lightness() < 128 ? 0.86f : 0.9f);
    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(shape, material);

    // A hairline just inside the card's edge keeps it apart from a background of its colour.
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.08f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                            cornerRadius - 0.5);
}

} // namespace moorvane
