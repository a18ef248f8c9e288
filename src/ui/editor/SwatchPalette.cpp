/*
 * A popup frame with one round swatch per palette entry, where a click emits picked with that
 * colour and closes the popup. Each swatch stores its colour's hex in a dynamic property.
 * setSelected marks the swatch whose property equals the given hex, so the owner can re-sync the
 * selection after every pick. The ring is painted by the swatch itself. The check mark is a child
 * symbol view whose showing and hiding ContextualIconChrome animates only once the popup has
 * settled on screen.
 */
#include "ui/editor/SwatchPalette.h"

#include "ui/style/ColorDot.h"
#include "ui/style/ContextualIconChrome.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/PressableButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolView.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace moorvane {

namespace {

constexpr int swatchSide = 24;
// A 20 px dot in a 24 px swatch leaves a 2 px band on each side, which is where the 2 px ring is
// drawn.
constexpr int dotDiameter = 20;
constexpr qreal ringWidth = 2;
const char *hexProperty = "moorvaneHex";

// One colour: its dot, and the ring when it is the dock's.
class SwatchButton final : public PressableButton {
public:
    SwatchButton(const ProfileColor &color, QWidget *parent)
        : PressableButton(parent)
        , m_color(color)
        , m_mark(new SymbolView(Symbol::checkmark, 9,
                                {.color = ThemedColor::fixed(markOf(color)), .weight = QFont::Bold},
                                this))
        , m_chrome(new ContextualIconChrome(m_mark, false)) {
        setFixedSize(swatchSide, swatchSide);
        setStatic(false);
        setFocusShape(MoorvaneFocusShape::circle());
        setToolTip(color.displayName());
        setAccessibleName(color.displayName());
        setProperty(hexProperty, color.hex);
        // Clicks on the mark fall through to the swatch button beneath it.
        m_mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centres the mark from its size hint, since it is a free child of the button and not in a
        // layout.
        m_mark->move((swatchSide - m_mark->sizeHint().width()) / 2,
                     (swatchSide - m_mark->sizeHint().height()) / 2);
    }

    void setSelected(bool selected, bool animated) {
        m_selected = selected;
        m_chrome->setChromeVisible(selected, animated);
        // Read out as a radio button, the selected one among the eight checked. Qt keeps one
        // of an exclusive row checked, so the row lets go while the choice moves.
        setCheckable(true);
        setAutoExclusive(false);
        setChecked(selected);
        setAutoExclusive(true);
        update();
    }

protected:
    void paintLabel(QPainter &painter, const QRectF &rect) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = rect.center();
        const QRectF dot(centre.x() - dotDiameter / 2.0, centre.y() - dotDiameter / 2.0,
                         dotDiameter, dotDiameter);
        ColorDot::paint(painter, dot, ColorDot::colorOf(m_color));
        if (m_selected) {
            // Inset by half the pen width so the stroke fills the band exactly: a 22×22 ring
            // offset by 1, stroked 2 px wide, spans 0 to 24.
            const qreal inset = ringWidth / 2;
            const QRectF ring(centre.x() - swatchSide / 2.0 + inset,
                              centre.y() - swatchSide / 2.0 + inset, swatchSide - ringWidth,
                              swatchSide - ringWidth);
            painter.setPen(QPen(MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()),
                                ringWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(ring);
        }
    }

private:
    static QColor markOf(const ProfileColor &color) {
        const SrgbColor mark = color.markColor();
        // Converts the colour's sRGB components, taken here as 0 to 1 fractions, into the fixed
        // colour the mark is drawn in.
        return QColor::fromRgbF(static_cast<float>(mark.red), static_cast<float>(mark.green),
                                static_cast<float>(mark.blue));
    }

    ProfileColor m_color;
    SymbolView *m_mark;
    ContextualIconChrome *m_chrome;
    bool m_selected = false;
};

} // namespace

SwatchPalette::SwatchPalette(const ProfileColor &selected, QWidget *parent)
    : QFrame(parent, Qt::Popup) {
    setAccessibleName(QStringLiteral("Dock colors"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    for (const ProfileColor::PaletteEntry &entry : ProfileColor::palette()) {
        // Each swatch's colour is built from its entry's hex alone, and that hex is what selection
        // later compares.
        const ProfileColor color{entry.hex};
        auto *swatch = new SwatchButton(color, this);
        layout->addWidget(swatch);
        m_swatches.append(swatch);
        // The colour is captured by value, so each swatch's lambda emits its own colour.
        connect(swatch, &QAbstractButton::clicked, this, [this, color] {
            Q_EMIT picked(color);
            close();
        });
    }
    // Runs before the first show, while m_allowsMotion is false, so the initial mark appears
    // without animation.
    setSelected(selected);
}

void SwatchPalette::setSelected(const ProfileColor &selected) {
    // Motion needs both the popup to have settled and the user's reduce-motion setting to be off.
    const bool animated = m_allowsMotion && !StyleEnvironment::instance().reduceMotion();
    for (PressableButton *swatch : std::as_const(m_swatches)) {
        // The cast holds because m_swatches only ever receives SwatchButtons made in the
        // constructor.
        static_cast<SwatchButton *>(swatch)->setSelected(
            swatch->property(hexProperty).toString() == selected.hex, animated);
    }
}

void SwatchPalette::showEvent(QShowEvent *event) {
    QFrame::showEvent(event);
    // The check mark is simply there as the palette opens; it moves only for a later pick.
    QTimer::singleShot(0, this, [this] { m_allowsMotion = isVisible(); });
}

void SwatchPalette::hideEvent(QHideEvent *event) {
    // Cleared on hide so the next show again starts without motion.
    m_allowsMotion = false;
    QFrame::hideEvent(event);
}

} // namespace moorvane
