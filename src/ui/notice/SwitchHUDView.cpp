#include "ui/notice/SwitchHUDView.h"

#include "ui/style/ColorDot.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"
#include "ui/style/VisualEffectBackground.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>

namespace moorvane {

namespace {

constexpr int outerInset = 8; // transparent, around the card
constexpr int hudHorizontalPadding = 20;
constexpr int hudVerticalPadding = 12;
constexpr int minimumCardWidth = 140;
// The widest the name is drawn: a longer one ends in "…", and the card stays a notice.
constexpr int longestName = 360;
constexpr int dotDiameter = 12;
constexpr int dotToName = 10;
constexpr qreal cornerRadius = 14;
constexpr qreal nameSize = 15;
constexpr qreal borderOpacity = 0.08;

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

    m_label->setFont(SystemFont::ofSize(nameSize, QFont::DemiBold));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    const auto followAppearance = [this] {
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, ThemedColor::primary().resolved(
                                                   StyleEnvironment::instance().colorScheme()));
        m_label->setPalette(palette);
    };
    followAppearance();
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this, followAppearance);

    // The card: the heads-up material, see-through to the desktop, with a hairline edge.
    auto *card =
        new VisualEffectBackground(VisualEffectBackground::Material::hudWindow,
                                   VisualEffectBackground::BlendingMode::behindWindow, this);
    card->setCornerRadius(cornerRadius);
    card->setBorder(ThemedColor::primary(borderOpacity));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(outerInset, outerInset, outerInset, outerInset);
    outer->addWidget(card);

    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(hudHorizontalPadding, hudVerticalPadding, hudHorizontalPadding,
                            hudVerticalPadding);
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
    m_label->setText(
        QFontMetrics(m_label->font()).elidedText(singleLine(name), Qt::ElideRight, longestName));
    setAccessibleName(QStringLiteral("Dock changed to ") + name);
}

QSize SwitchHUDView::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(minimumCardWidth + 2 * outerInset, 0));
}

} // namespace moorvane
