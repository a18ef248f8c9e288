#include "ui/editor/DockNameField.h"

#include "core/store/DockStore.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QKeyEvent>
#include <QPainter>

namespace moorvane {

namespace {

constexpr qreal focusedFill = 0.08;
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 6;

} // namespace

DockNameField::DockNameField(DockStore &store, QWidget *parent)
    : QLineEdit(parent)
    , m_store(store) {
    QFont title = SystemFont::forStyle(TextStyle::title3, QFont::DemiBold);
    // Tracking of -0.015 em: a length in the font's own size, not a share of its spacing.
    const qreal size = title.pixelSize() > 0 ? title.pixelSize() : title.pointSizeF();
    title.setLetterSpacing(QFont::AbsoluteSpacing, -0.015 * size);
    setFont(title);
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // Nothing corrects or completes a name: it is the user's, letter for letter.
    setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    setTextMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    setAccessibleName(QStringLiteral("Dock name"));
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);

    connect(this, &QLineEdit::textEdited, &m_store, &DockStore::renameDraft);
    connect(&m_store, &DockStore::draftNameChanged, this, &DockNameField::showDraftName);
    connect(&m_store, &DockStore::selectedProfileIDChanged, this,
            [this] { m_nameAtEditStart = m_store.draftName(); });
    connect(&m_fill, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    showDraftName();
    m_nameAtEditStart = m_store.draftName();
}

QSize DockNameField::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding + 4;
    return {qBound(minimumWidth, width, maximumWidth), metrics.height() + 2 * verticalPadding};
}

QSize DockNameField::minimumSizeHint() const {
    return {minimumWidth, sizeHint().height()};
}

void DockNameField::showDraftName() {
    const QString name = m_store.draftName();
    if (text() != name) {
        setText(name);
        // A name longer than the field shows its beginning, not its end, unless it is typed.
        if (!hasFocus()) {
            setCursorPosition(0);
        }
    }
    setToolTip(name);
    updateGeometry();
}

void DockNameField::focusInEvent(QFocusEvent *event) {
    m_nameAtEditStart = m_store.draftName();
    m_fill.moveTo(focusedFill, StyleEnvironment::instance().reduceMotion()
                                   ? std::nullopt
                                   : std::optional<Motion>(MoorvaneStyle::chromeFade()));
    QLineEdit::focusInEvent(event);
}

void DockNameField::focusOutEvent(QFocusEvent *event) {
    m_fill.moveTo(0, StyleEnvironment::instance().reduceMotion()
                         ? std::nullopt
                         : std::optional<Motion>(MoorvaneStyle::chromeFade()));
    m_store.commitDraftName();
    QLineEdit::focusOutEvent(event);
}

void DockNameField::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_store.commitDraftName();
        m_nameAtEditStart = m_store.draftName();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Leaving commits, as any other way out does.
        m_store.renameDraft(m_nameAtEditStart);
        clearFocus();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DockNameField::paintEvent(QPaintEvent *event) {
    if (m_fill.value() > 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ShapePath::roundedRect(QRectF(rect()), 8),
                         MoorvaneStyle::withOpacity(
                             MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()),
                             m_fill.value()));
    }
    QLineEdit::paintEvent(event);
}

} // namespace moorvane
