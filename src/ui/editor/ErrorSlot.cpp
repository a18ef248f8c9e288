/*
 * Shows the store's last error in an ErrorBar that slides and fades in and out, and takes no
 * height while the bar is hidden. The slot listens to the library's lastErrorChanged and runs
 * follow(), which sets the message, shows the bar and moves the AnimatedValue toward 1 or 0. Each
 * step of that value runs place(), which sets the opacity and offset, hides the bar once it is
 * fully out and asks the layout to measure again.
 */
#include "ui/editor/ErrorSlot.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/editor/ErrorBar.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QGraphicsOpacityEffect>

namespace moorvane {

ErrorSlot::ErrorSlot(DockDraft &draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_bar(new ErrorBar(this))
    , m_opacity(new QGraphicsOpacityEffect(m_bar)) {
    // The height comes from heightForWidth, never from stretching, so the window grows only by the
    // bar's height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_bar->setGraphicsEffect(m_opacity);
    m_bar->hide();
    // Dismiss clears the store's error; the slot then hears lastErrorChanged and animates out like
    // any other clearing.
    connect(m_bar, &ErrorBar::dismissed, &m_draft.library(), &DockLibraryStore::clearError);
    connect(&m_draft.library(), &DockLibraryStore::lastErrorChanged, this, &ErrorSlot::follow);
    connect(&m_presence, &AnimatedValue::valueChanged, this, &ErrorSlot::place);
    // An error already set before the slot existed shows at once.
    follow();
}

void ErrorSlot::follow() {
    const std::optional<QString> &error = m_draft.library().lastError();
    if (error) {
        m_bar->setMessage(*error);
        // Shown before the animation starts, so heightForWidth reports the bar's height and the
        // layout makes room during the fade-in.
        m_bar->show();
        MoorvaneStyle::announce(*error);
        m_presence.moveTo(1, MoorvaneStyle::errorEnter());
    } else {
        m_presence.moveTo(0, MoorvaneStyle::errorExit());
    }
    place();
}

void ErrorSlot::place() {
    const qreal presence = m_presence.value();
    const bool reduceMotion = StyleEnvironment::instance().reduceMotion();
    m_opacity->setOpacity(presence);
    // For example, at presence 0.25 the offset is qRound(-12 × 0.75) = -9, so the bar moves from
    // 12 points above down to 0.
    const int offset = reduceMotion ? 0 : qRound(enterOffset * (1 - presence));
    m_bar->setGeometry(0, offset, width(), heightForWidth(width()));
    // Hidden only once fully out and only if no new error has arrived meanwhile; until then the
    // slot keeps the bar's full height while it fades.
    if (presence <= 0 && !m_draft.library().lastError()) {
        m_bar->hide();
    }
    updateGeometry();
}

QSize ErrorSlot::sizeHint() const {
    const int w = width() > 0 ? width() : m_bar->sizeHint().width();
    return {m_bar->sizeHint().width(), heightForWidth(w)};
}

int ErrorSlot::heightForWidth(int width) const {
    if (m_bar->isHidden()) {
        return 0;
    }
    // A bar that reports no height for the width falls back to its size hint's height.
    return m_bar->heightForWidth(width) > 0 ? m_bar->heightForWidth(width)
                                            : m_bar->sizeHint().height();
}

void ErrorSlot::resizeEvent(QResizeEvent *) {
    place();
}

} // namespace moorvane
