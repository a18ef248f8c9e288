#include "ui/editor/DockNameField.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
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

DockNameField::DockNameField(DockDraft &draft, QWidget *parent)
    : QLineEdit(parent)
    , m_draft(draft) {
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

    connect(this, &QLineEdit::textEdited, &m_draft, &DockDraft::rename);
    connect(&m_draft, &DockDraft::changed, this, &DockNameField::followDraft);
    connect(&m_fill, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    showDraftName();
    m_shownProfileID = m_draft.selectedProfileID();
    m_nameAtEditStart = m_draft.name();
}

QSize DockNameField::sizeHint() const {
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding + 4;
    return {qBound(minimumWidth, width, maximumWidth), metrics.height() + 2 * verticalPadding};
}

QSize DockNameField::minimumSizeHint() const {
    return {minimumWidth, sizeHint().height()};
}

void DockNameField::followDraft() {
    if (m_shownProfileID != m_draft.selectedProfileID()) {
        // Another dock is shown, however it came (a switch, a shortcut, a script): Escape
        // brings back its name, never the name of the dock before.
        m_shownProfileID = m_draft.selectedProfileID();
        m_nameAtEditStart = m_draft.name();
    }
    showDraftName();
}

void DockNameField::showDraftName() {
    const QString name = m_draft.name();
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
    m_nameAtEditStart = m_draft.name();
    m_fill.moveTo(focusedFill, StyleEnvironment::instance().reduceMotion()
                                   ? std::nullopt
                                   : std::optional<Motion>(MoorvaneStyle::chromeFade()));
    QLineEdit::focusInEvent(event);
}

void DockNameField::focusOutEvent(QFocusEvent *event) {
    m_fill.moveTo(0, StyleEnvironment::instance().reduceMotion()
                         ? std::nullopt
                         : std::optional<Motion>(MoorvaneStyle::chromeFade()));
    m_draft.commitName();
    QLineEdit::focusOutEvent(event);
}

void DockNameField::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_draft.commitName();
        m_nameAtEditStart = m_draft.name();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Leaving commits, as any other way out does.
        m_draft.rename(m_nameAtEditStart);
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
