/*
 * Builds the Dock Appearance dialog: a header that names the draft, a form with one master toggle
 * above six settings rows, and Copy, Cancel and Done buttons. Every control writes its own field
 * of m_value as it changes. The two toggles that gate other rows also call followValue to
 * re-enable rows. load() pushes a whole DockAppearance into the controls with the toggles' signals
 * blocked, then calls followValue once. Nothing reaches the draft until finish() runs on Done;
 * Cancel rejects with the draft untouched.
 */
#include "ui/editor/DockAppearanceSheet.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/FormGroup.h"
#include "ui/editor/AppearanceSlider.h"
#include "ui/editor/SegmentedPicker.h"
#include "ui/style/ButtonPadding.h"
#include "ui/style/StyledLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace moorvane {

namespace {

constexpr int headerSpacing = 6;
// Small, because formBottom already separates the form from the buttons.
constexpr int buttonsTopPadding = 4;
// With the buttons' own padding above them, the form ends as far from them as the header.
constexpr int formBottom = 8;

// The accessible name is the visible title, so a checkbox is found by the same words it shows.
QCheckBox *toggle(const QString &title) {
    auto *box = new QCheckBox(title);
    box->setAccessibleName(title);
    // As wide as its words: a click beside them is not a click on the toggle.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

// The stretch pushes the control to the right edge. setBuddy ties the label to the control, so
// focusing through the label lands on the control.
QWidget *labelledRow(const QString &title, QWidget *control) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *name = new StyledLabel(title, TextStyle::body, std::nullopt, row);
    name->setBuddy(control);
    layout->addWidget(name);
    layout->addStretch(1);
    layout->addWidget(control);
    return row;
}

// Blocks toggled so that load() changes only what is shown. m_value has already been set whole,
// and followValue runs once at the end instead of once per toggle.
void setChecked(QCheckBox *box, bool checked) {
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

} // namespace

DockAppearanceSheet::DockAppearanceSheet(DockDraft &draft,
                                         std::function<DockAppearance()> liveAppearance,
                                         QWidget *parent, const QStringList &lacked)
    : QDialog(parent)
    , m_draft(draft)
    , m_liveAppearance(std::move(liveAppearance))
    , m_useSettings(toggle(QStringLiteral("Use these Dock settings")))
    , m_size(new AppearanceSlider(QStringLiteral("Size")))
    , m_magnification(toggle(QStringLiteral("Magnification")))
    , m_magnifiedSize(new AppearanceSlider(QStringLiteral("Magnified size")))
    , m_position(new SegmentedPicker(QStringLiteral("Position on screen"),
                                     {title(DockAppearance::Position::left),
                                      title(DockAppearance::Position::bottom),
                                      title(DockAppearance::Position::right)}))
    , m_autohide(toggle(QStringLiteral("Automatically hide and show the Dock")))
    , m_recents(toggle(QStringLiteral("Show suggested and recent apps in Dock")))
    , m_copy(new QPushButton(QStringLiteral("Copy from Current Dock"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_done(new QPushButton(QStringLiteral("Done"), this)) {
    const QString heading = QStringLiteral("Dock Appearance");
    setWindowTitle(heading);
    setAccessibleName(heading);
    // Only the width is fixed here. The height is set after the layout exists, since the wrapped
    // explanation's height depends on this width.
    setFixedWidth(sheetWidth);

    // The header.
    auto *header = new QVBoxLayout;
    header->setContentsMargins(padding, padding, padding, 0);
    header->setSpacing(headerSpacing);
    header->addWidget(new StyledLabel(heading, TextStyle::headline, std::nullopt, this));
    // The name is read once: renaming the dock while the sheet is open leaves this text as it was.
    auto *explanation = new StyledLabel(
        QStringLiteral("\u201C") + draft.name() +
            QStringLiteral("\u201D can carry its own Dock settings. When this is off, Moorvane "
                           "does not change them."),
        TextStyle::callout, ThemedColor::secondary(), this);
    explanation->setWordWrap(true);
    header->addWidget(explanation);

    // The form.
    auto *form = new FormGroup(this);
    form->addRow(m_useSettings);
    // Index 3 is the position row's wrapper, which the lacked list uses below. followValue enables
    // and disables these wrappers, so the picker follows its row.
    m_settingsRows = {
        m_size,          m_magnification,
        m_magnifiedSize, labelledRow(QStringLiteral("Position on screen"), m_position),
        m_autohide,      m_recents};
    for (QWidget *row : m_settingsRows) {
        form->addRow(row);
    }
    // The titles in `lacked` must match these strings exactly, since contains() compares
    // case-sensitively. A name not listed here is ignored.
    const QList<QPair<QString, QWidget *>> named{
        {QStringLiteral("Size"), m_size},
        {QStringLiteral("Magnification"), m_magnification},
        {QStringLiteral("Magnified size"), m_magnifiedSize},
        {QStringLiteral("Position on screen"), m_settingsRows.at(3)},
        {QStringLiteral("Automatically hide and show the Dock"), m_autohide},
        {QStringLiteral("Show suggested and recent apps in Dock"), m_recents}};
    for (const auto &[name, row] : named) {
        if (lacked.contains(name)) {
            m_lackedRows.append(row);
            row->setToolTip(lackedReason());
            row->setAccessibleDescription(lackedReason());
        }
    }
    // Both slider names take the wider hint, so the two tracks start at the same x. For example,
    // hints of 30 and 95 make both labels 95 wide.
    const int nameWidth = std::max(m_size->nameLabel()->sizeHint().width(),
                                   m_magnifiedSize->nameLabel()->sizeHint().width());
    m_size->nameLabel()->setFixedWidth(nameWidth);
    m_magnifiedSize->nameLabel()->setFixedWidth(nameWidth);
    auto *formMargins = new QVBoxLayout;
    formMargins->setContentsMargins(padding, padding, padding, formBottom);
    formMargins->addWidget(form);

    // The buttons.
    for (QPushButton *button : {m_copy, m_cancel, m_done}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
    }
    m_done->setDefault(true);
    ButtonPadding::apply(*m_copy);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(padding, buttonsTopPadding, padding, padding);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_done);

    auto *footer = new StyledLabel(QStringLiteral("Press Save Changes or Use This Dock to apply."),
                                   TextStyle::caption, ThemedColor::secondary(), this);
    footer->setContentsMargins(padding, 0, padding, padding);

    // No margins or spacing here: each section carries its own padding.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addLayout(formMargins);
    layout->addLayout(buttons);
    layout->addWidget(footer);

    // Only the toggles that gate other rows call followValue; the other controls just store their
    // value.
    connect(m_useSettings, &QCheckBox::toggled, this, [this](bool on) {
        m_value.isEnabled = on;
        followValue();
    });
    connect(m_size, &AppearanceSlider::valueEdited, this,
            [this](double points) { m_value.tileSize = points; });
    connect(m_magnification, &QCheckBox::toggled, this, [this](bool on) {
        m_value.magnification = on;
        followValue();
    });
    connect(m_magnifiedSize, &AppearanceSlider::valueEdited, this,
            [this](double points) { m_value.largeSize = points; });
    connect(m_position, &SegmentedPicker::selectedIndexChanged, this,
            [this](int index) { m_value.position = DockAppearance::Position(index); });
    connect(m_autohide, &QCheckBox::toggled, this, [this](bool on) { m_value.autohide = on; });
    connect(m_recents, &QCheckBox::toggled, this, [this](bool on) { m_value.showRecents = on; });
    // Copying means using the settings, so the toggle is forced on. Every field is replaced,
    // including edits made so far.
    connect(m_copy, &QPushButton::clicked, this, [this] {
        DockAppearance live = readLive();
        live.isEnabled = true;
        load(live);
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_done, &QPushButton::clicked, this, &DockAppearanceSheet::finish);

    // Measured after every row is in place, so the sheet is exactly as tall as its content at
    // sheetWidth.
    setFixedSize(sheetWidth, layout->totalHeightForWidth(sheetWidth));

    // A dock without settings shows the live values switched off. If Done is pressed with the
    // toggle still off, finish() stores nothing.
    if (const std::optional<DockAppearance> &own = draft.appearance()) {
        load(*own);
    } else {
        DockAppearance live = readLive();
        live.isEnabled = false;
        load(live);
    }
}

// With no reader given, the settings are a default DockAppearance.
DockAppearance DockAppearanceSheet::readLive() const {
    return m_liveAppearance ? m_liveAppearance() : DockAppearance{};
}

void DockAppearanceSheet::load(const DockAppearance &value) {
    m_value = value;
    setChecked(m_useSettings, value.isEnabled);
    m_size->setValue(value.tileSize);
    setChecked(m_magnification, value.magnification);
    m_magnifiedSize->setValue(value.largeSize);
    m_position->setSelectedIndex(int(value.position));
    setChecked(m_autohide, value.autohide);
    setChecked(m_recents, value.showRecents);
    followValue();
}

// The order matters, because later steps override earlier ones. The magnified size is in
// m_settingsRows and is set again by the narrower rule. Lacked rows are disabled last, so no
// toggle can turn them on.
void DockAppearanceSheet::followValue() {
    for (QWidget *row : m_settingsRows) {
        row->setEnabled(m_value.isEnabled);
    }
    // Within the group: the magnified size waits for magnification as well.
    m_magnifiedSize->setEnabled(m_value.isEnabled && m_value.magnification);
    for (QWidget *row : m_lackedRows) {
        row->setEnabled(false);
    }
}

QString DockAppearanceSheet::lackedReason() {
    return QStringLiteral("This dock has no such setting; the dock keeps it for docks that "
                          "have it.");
}

// Three cases. A draft that had settings always gets m_value, even switched off. A draft without
// settings gets them only if the toggle is on. Otherwise it stays nullopt, so opening and closing
// the sheet adds nothing.
void DockAppearanceSheet::finish() {
    if (m_draft.appearance() || m_value.isEnabled) {
        m_draft.setAppearance(m_value);
    } else {
        m_draft.setAppearance(std::nullopt);
    }
    accept();
}

} // namespace moorvane
