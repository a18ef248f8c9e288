/*
 * Keeps the full text apart from what is shown, and re-elides it to the label's current width on
 * construction and after every resize. The shown text therefore loses its middle as the layout
 * narrows the label.
 */
#include "ui/settings/MiddleElidedLabel.h"

#include <QFontMetrics>

namespace moorvane {

MiddleElidedLabel::MiddleElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
    , m_fullText(text) {
    setTextFormat(Qt::PlainText);
    setToolTip(text);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    elide();
}

QSize MiddleElidedLabel::minimumSizeHint() const {
    // Room for a few letters and the ellipsis; the layout gives it what is left.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("MMM…")), metrics.height()};
}

QSize MiddleElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // Asks for the whole text's width, so a layout with room to spare shows the text uncut.
    return {metrics.horizontalAdvance(m_fullText), metrics.height()};
}

void MiddleElidedLabel::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    elide();
}

void MiddleElidedLabel::elide() {
    setText(QFontMetrics(font()).elidedText(m_fullText, Qt::ElideMiddle, width()));
}

} // namespace moorvane
