/*
 * Draws the draft's status text centred on a capsule, with colours from a state in which applying
 * outranks unsaved changes, which outrank being on the Dock. refresh runs on each draft change.
 * Only when the text differs does it resize the chip and announce the new accessible name;
 * otherwise it just repaints. Style changes only repaint. sizeHint and paintEvent both lay text
 * out through layOutWithEvenDigits, so the measured width and the drawn width agree.
 */
#include "ui/editor/StatusChip.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QAccessible>
#include <QPainter>
#include <functional>

namespace moorvane {

namespace {

constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 4;

QFont chipFont() {
    return SystemFont::forStyle(TextStyle::caption, QFont::DemiBold);
}

// Monospaced digits: every digit takes the widest digit's advance, so that the chip keeps its
// width as a count changes. Runs of other characters are drawn as they are. Calls `draw` with
// each run, its left edge and its width; answers the whole width.
int layOutWithEvenDigits(const QString &text, const QFontMetrics &metrics,
                         const std::function<void(const QString &, int, int)> &draw) {
    // The digit cell is the widest of '0' to '9' in this font.
    int digitWidth = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        digitWidth = std::max(digitWidth, metrics.horizontalAdvance(QLatin1Char(digit)));
    }
    int x = 0;
    qsizetype start = 0;
    // Splits the text into maximal runs of digits and of other characters. For "On Dock · 12
    // items" the runs are "On Dock · ", "12" and " items", and if the widest digit is 7 px, "12"
    // takes 14 px whatever its glyphs.
    while (start < text.size()) {
        const bool digits = text.at(start).isDigit();
        qsizetype end = start;
        while (end < text.size() && text.at(end).isDigit() == digits) {
            ++end;
        }
        const QString run = text.mid(start, end - start);
        if (digits) {
            for (const QChar digit : run) {
                // An empty draw function means the call only measures.
                if (draw) {
                    draw(QString(digit), x, digitWidth);
                }
                x += digitWidth;
            }
        } else {
            const int runWidth = metrics.horizontalAdvance(run);
            if (draw) {
                draw(run, x, runWidth);
            }
            x += runWidth;
        }
        start = end;
    }
    return x;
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
    // Applying is checked first, so a dirty draft shows as applying while a dock is being applied.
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
    // Applying and neutral share the secondary text colour and the neutral fill.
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
        // The tint is derived from the state's text colour, so fill and text always match in hue.
        return MoorvaneStyle::statusTint(textColor(), scheme);
    case State::applying:
    case State::neutral:
        break;
    }
    return MoorvaneStyle::statusNeutralFill(scheme);
}

QSize StatusChip::sizeHint() const {
    const QFontMetrics metrics(font());
    // Width is the laid-out text plus 8 px on each side, and height is the font height plus 4 px
    // above and below.
    return {layOutWithEvenDigits(m_text, metrics, {}) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void StatusChip::refresh() {
    const QString text = m_draft.statusText();
    // Geometry and accessibility are touched only on a text change. The repaint below still runs
    // every time, because the state and its colours can change while the text stays the same.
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
    const QFontMetrics metrics(font());
    // Centred by hand. A 100 px chip with 60 px of text starts drawing at 20.
    const int left = (width() - layOutWithEvenDigits(m_text, metrics, {})) / 2;
    layOutWithEvenDigits(m_text, metrics, [&painter, left, this](const QString &run, int x, int w) {
        // Each digit is centred in its cell, and TextDontClip keeps a glyph wider than its cell
        // from being cut off.
        painter.drawText(QRect(left + x, 0, w, height()), Qt::AlignCenter | Qt::TextDontClip, run);
    });
}

} // namespace moorvane
