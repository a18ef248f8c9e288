/*
 * Builds the strip's placeholder for a dock with no tiles: a centred headline, a wrapping detail
 * line and a row of three capsule buttons. The column has stretches above and below, so the block
 * sits in the middle of whatever height it gets. Each button's click is forwarded unchanged as one
 * of the widget's own request signals, so owners connect to this widget rather than to the
 * buttons. The label colours follow the current colour scheme and are set again whenever the style
 * environment changes.
 */
#include "ui/strip/StripEmptyState.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/QuietCapsuleButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace moorvane {

namespace {

// Used both between the buttons and between the rows of the column.
constexpr int spacing = 8;
constexpr int padding = 8;

} // namespace

StripEmptyState::StripEmptyState(QWidget *parent)
    : QWidget(parent)
    , m_headline(new QLabel(QStringLiteral("This dock has no pinned apps"), this))
    , m_detail(
          new QLabel(QStringLiteral("Add an application or a spacer to start this layout."), this))
    , m_addApplication(new QuietCapsuleButton(QStringLiteral("Add Application\u2026"), this))
    , m_addSpacer(new QuietCapsuleButton(QStringLiteral("Add Spacer"), this))
    , m_addFolder(new QuietCapsuleButton(QStringLiteral("Add Folder\u2026"), this)) {
    // The class constant, 96; the stretches share out any height beyond it.
    setMinimumHeight(minimumHeight);
    m_headline->setFont(SystemFont::forStyle(TextStyle::headline));
    m_headline->setAlignment(Qt::AlignCenter);
    m_detail->setFont(SystemFont::forStyle(TextStyle::subheadline));
    m_detail->setAlignment(Qt::AlignCenter);
    // Long detail text breaks across lines instead of widening the widget.
    m_detail->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(spacing);
    // Stretches on both sides keep the three buttons together at their natural widths, centred as
    // a group.
    buttons->addStretch();
    buttons->addWidget(m_addApplication);
    buttons->addWidget(m_addSpacer);
    buttons->addWidget(m_addFolder);
    buttons->addStretch();

    auto *column = new QVBoxLayout(this);
    column->setSpacing(spacing);
    column->setContentsMargins(padding, padding, padding, padding);
    // Equal stretches above and below split spare height evenly, centring the block vertically.
    column->addStretch();
    column->addWidget(m_headline);
    column->addWidget(m_detail);
    column->addLayout(buttons);
    column->addStretch();

    connect(m_addApplication, &QAbstractButton::clicked, this,
            &StripEmptyState::addApplicationRequested);
    connect(m_addSpacer, &QAbstractButton::clicked, this, &StripEmptyState::addSpacerRequested);
    connect(m_addFolder, &QAbstractButton::clicked, this, &StripEmptyState::addFolderRequested);
    // The signal only fires on later changes, so the restyle call below gives the labels their
    // first colours.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &StripEmptyState::restyle);
    restyle();
}

// Copies each label's palette and replaces only WindowText, so other roles keep what the label
// already had.
void StripEmptyState::restyle() {
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    QPalette headline = m_headline->palette();
    headline.setColor(QPalette::WindowText, MoorvaneStyle::primary(scheme));
    m_headline->setPalette(headline);
    QPalette detail = m_detail->palette();
    detail.setColor(QPalette::WindowText, MoorvaneStyle::secondary(scheme));
    m_detail->setPalette(detail);
}

} // namespace moorvane
