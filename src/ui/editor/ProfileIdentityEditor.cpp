/*
 * Shows the draft's colour as a dot on a round button beside the name field, and opens a popup
 * palette under the dot to change it. A pick goes into the draft, and the dot, its accessible name
 * and any open palette's selection follow from the draft's changed signal. The palette deletes
 * itself on close and the guarded pointer then empties, which is how showColors tells whether one
 * is open.
 */
#include "ui/editor/ProfileIdentityEditor.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/ColorDot.h"
#include "ui/editor/DockNameField.h"
#include "ui/editor/SwatchPalette.h"
#include "ui/style/PressableButton.h"

#include <QHBoxLayout>

namespace moorvane {

namespace {

constexpr int buttonSide = 22;
constexpr int dotDiameter = 14;

} // namespace

ProfileIdentityEditor::ProfileIdentityEditor(DockDraft &draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_colorButton(new PressableButton(this))
    , m_name(new DockNameField(draft, this)) {
    // The 22 px button around a 14 px dot leaves 4 px on each side: (22 - 14) / 2.
    m_colorButton->setFixedSize(buttonSide, buttonSide);
    m_colorButton->setStatic(false);
    m_colorButton->setFocusShape(MoorvaneFocusShape::circle());
    m_colorButton->setIconSize(QSize(dotDiameter, dotDiameter));
    m_colorButton->setToolTip(QStringLiteral("Change dock color"));
    connect(m_colorButton, &QAbstractButton::clicked, this, &ProfileIdentityEditor::showColors);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_colorButton, 0, Qt::AlignVCenter);
    layout->addWidget(m_name, 0, Qt::AlignVCenter);

    // A colour picked in the palette reaches the dot only by this route: picked sets the draft,
    // the draft emits changed, and showDraftColor redraws.
    connect(&m_draft, &DockDraft::changed, this, &ProfileIdentityEditor::showDraftColor);
    showDraftColor();
}

void ProfileIdentityEditor::showDraftColor() {
    const ProfileColor &color = m_draft.color();
    m_colorButton->setIcon(ColorDot::icon(ColorDot::colorOf(color), dotDiameter));
    m_colorButton->setAccessibleName(QStringLiteral("Dock color, ") + color.displayName());
    // Keeps an open palette's ring on the draft's colour, whether the change came from the palette
    // or from elsewhere.
    if (m_palette) {
        m_palette->setSelected(color);
    }
}

void ProfileIdentityEditor::showColors() {
    // A call while the palette is open closes it instead of opening a second one.
    if (m_palette) {
        m_palette->close();
        return;
    }
    auto *palette = new SwatchPalette(m_draft.color(), this);
    m_palette = palette;
    palette->setAttribute(Qt::WA_DeleteOnClose);
    connect(palette, &SwatchPalette::picked, this,
            [this](const ProfileColor &color) { m_draft.setColor(color); });
    // Sized before placing, so width() is the palette's real width. For a 22 px button and a 300
    // px palette the offset is (11 - 150, 26) = (-139, 26) from the button's corner.
    palette->adjustSize();
    // Below the dot, centred on it.
    palette->move(m_colorButton->mapToGlobal(
        QPoint(m_colorButton->width() / 2 - palette->width() / 2, m_colorButton->height() + 4)));
    palette->show();
}

} // namespace moorvane
