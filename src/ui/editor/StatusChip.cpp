#include "ui/editor/StatusChip.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QAccessible>
#include <QPainter>

namespace moorvane {

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 4;

QFont chipFont() {
    return SystemFont::forStyle(TextStyle::caption, QFont::DemiBold);
}

} // namespace

StatusChip::StatusChip(DockDraft &draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft) {
    setFont(chipFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_draft, &DockDraft::changed, this, &StatusChip::refresh);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
    refresh();
}

StatusChip::State StatusChip::state() const {
    if (m_draft.library().isApplying()) {
        return State::applying;
    }
    if (m_draft.isDirty()) {
        return State::dirty;
    }
    return m_draft.isSelectedCurrent() ? State::current : State::neutral;
}

QColor StatusChip::textColor() const {
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    switch (state()) {
    case State::dirty:
        return MoorvaneStyle::statusDirtyForeground(scheme);
    case State::current:
        return MoorvaneStyle::statusCurrentForeground(scheme);
    case State::applying:
    case State::neutral:
        break;
    }
    return MoorvaneStyle::secondary(scheme);
}

QColor StatusChip::fillColor() const {
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    switch (state()) {
    case State::dirty:
    case State::current:
        return MoorvaneStyle::statusTint(textColor(), scheme);
    case State::applying:
    case State::neutral:
        break;
    }
    return MoorvaneStyle::statusNeutralFill(scheme);
}

QSize StatusChip::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void StatusChip::refresh() {
    const QString text = m_draft.statusText();
    if (text != m_text) {
        m_text = text;
        setAccessibleName(m_text);
        updateGeometry();
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void StatusChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ShapePath::capsule(QRectF(rect())), fillColor());
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace moorvane
