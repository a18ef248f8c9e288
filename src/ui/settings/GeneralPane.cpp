/*
 * Builds the General pane in three sections. Driving shows the dock in use and, where more than
 * one is found, a chooser for the next start. Startup holds the login toggle, its warning, the
 * Open Login Items button and the error text. App Icon holds the icon toggle and its note. refresh
 * reads the state from LoginItemControl and DockIconControl into m_loginStatus and m_showInDock,
 * and showState alone pushes it onto the widgets. Each toggle click calls its control and then
 * reads the state back, so the toggle shows what the system holds, not what was clicked.
 */
#include "ui/settings/GeneralPane.h"

#include "ui/settings/FormSection.h"
#include "ui/style/StyledLabel.h"
#include "ui/style/SymbolView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace moorvane {

namespace {

const QString dockNoteShown = QStringLiteral(
    "Shows while a Moorvane window is open. Moorvane stays in the menu bar after you close it.");
const QString dockNoteHidden = QStringLiteral("Moorvane stays in the menu bar only.");

// Creates an empty widget with a vertical layout at the given spacing, and hands the layout back
// through the out-parameter so the caller can fill it.
QWidget *stack(int spacing, QVBoxLayout **layout) {
    auto *row = new QWidget;
    *layout = new QVBoxLayout(row);
    (*layout)->setSpacing(spacing);
    return row;
}

} // namespace

GeneralPane::GeneralPane(const LoginItemControl &loginItem, const DockIconControl &dockIcon,
                         const QString &drivenDock, QWidget *parent)
    : SettingsForm(QStringLiteral("General"), parent)
    , m_loginItem(loginItem)
    , m_dockIcon(dockIcon)
    , m_loginToggle(new QCheckBox(QStringLiteral("Open Moorvane at login")))
    , m_warning(new QWidget)
    , m_warningText(
          new StyledLabel(QString(), TextStyle::callout, ThemedColor::system(SystemColor::orange)))
    , m_openLoginItems(new QPushButton(QStringLiteral("Open Login Items…")))
    , m_error(new StyledLabel(QString(), TextStyle::callout, ThemedColor::system(SystemColor::red)))
    , m_dockToggle(new QCheckBox(QStringLiteral("Show Moorvane in Dock")))
    , m_dockNote(new StyledLabel(QString(), TextStyle::callout, ThemedColor::secondary()))
    , m_drivenDock(new StyledLabel(drivenDock.isEmpty() ? QStringLiteral("Not known") : drivenDock,
                                   TextStyle::body, ThemedColor::primary()))
    , m_dockChoice(new QComboBox)
    , m_dockChoiceNote(new StyledLabel(QString(), TextStyle::callout, ThemedColor::secondary())) {
    // Found once at start: the desktop's dock does not change under a running Moorvane.
    m_drivenDock->setWordWrap(true);
    m_drivenDock->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The name is taken from the text set in the constructor; nothing in this pane changes that
    // text later.
    m_drivenDock->setAccessibleName(QStringLiteral("Driving: ") + m_drivenDock->text());
    FormSection *driving = addSection(QStringLiteral("Driving"));
    driving->addRow(m_drivenDock);
    m_dockChoice->setAccessibleName(QStringLiteral("Dock to drive"));
    m_dockChoice->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_dockChoiceNote->setWordWrap(true);
    driving->addRow(m_dockChoice);
    driving->addRow(m_dockChoiceNote);
    // Shown only where there is a choice, and the note once one is made.
    m_dockChoice->hide();
    m_dockChoiceNote->hide();
    // activated fires only when the person picks an item, not on setCurrentIndex. Example: with
    // current 0, picking 1 calls choose(1) and shows the note, and picking 0 again clears and
    // hides it.
    connect(m_dockChoice, &QComboBox::activated, this, [this](int option) {
        // An empty choose callback is skipped, but the note still follows the pick.
        if (m_choice.choose) {
            m_choice.choose(option);
        }
        m_dockChoiceNote->setText(option == m_choice.current
                                      ? QString()
                                      : QStringLiteral("Moorvane drives this dock from its next "
                                                       "start."));
        m_dockChoiceNote->setVisible(option != m_choice.current);
    });

    const QString loginHelp = QStringLiteral(
        "Uses the macOS login-item service. Put the app in Applications for a reliable result.");
    m_loginToggle->setToolTip(loginHelp);
    m_loginToggle->setAccessibleDescription(loginHelp);
    // A toggle answers clicks on itself and its words, not anywhere along the row.
    m_loginToggle->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // clicked comes only from the person's action, so setChecked in showState never triggers
    // setLaunchAtLogin.
    connect(m_loginToggle, &QCheckBox::clicked, this, &GeneralPane::setLaunchAtLogin);

    auto *warningLayout = new QHBoxLayout(m_warning);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    warningLayout->setSpacing(6);
    auto *triangle = new SymbolView(Symbol::exclamationmarkTriangleFill, 12,
                                    {.color = ThemedColor::system(SystemColor::orange)}, m_warning);
    warningLayout->addWidget(triangle, 0, Qt::AlignTop);
    m_warningText->setWordWrap(true);
    warningLayout->addWidget(m_warningText, 1);

    m_openLoginItems->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_openLoginItems, &QPushButton::clicked, this, [this] {
        // A control without openLoginItems leaves the button doing nothing.
        if (m_loginItem.openLoginItems) {
            m_loginItem.openLoginItems();
        }
    });
    m_error->setWordWrap(true);
    m_error->setAccessibleName(QStringLiteral("Login item problem"));

    QVBoxLayout *startupLayout = nullptr;
    // stack fills startupLayout through the pointer before it is used below.
    QWidget *startup = stack(6, &startupLayout);
    startupLayout->addWidget(m_loginToggle);
    startupLayout->addWidget(m_warning);
    startupLayout->addWidget(m_openLoginItems);
    startupLayout->addWidget(m_error);
    addSection(QStringLiteral("Startup"))->addRow(startup);

    m_dockToggle->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(m_dockToggle, &QCheckBox::clicked, this, &GeneralPane::setShowInDock);
    m_dockNote->setWordWrap(true);
    QVBoxLayout *iconLayout = nullptr;
    QWidget *icon = stack(4, &iconLayout);
    iconLayout->addWidget(m_dockToggle);
    iconLayout->addWidget(m_dockNote);
    addSection(QStringLiteral("App Icon"))->addRow(icon);

    refresh();
}

void GeneralPane::offerDockChoice(const DockChoiceControl &choice) {
    m_choice = choice;
    const QSignalBlocker quiet(m_dockChoice);
    m_dockChoice->clear();
    m_dockChoice->addItems(choice.options);
    m_dockChoice->setCurrentIndex(choice.current);
    // With one option or none, the chooser stays hidden.
    m_dockChoice->setVisible(choice.options.size() > 1);
}

void GeneralPane::refresh() {
    m_loginStatus = m_loginItem.currentStatus();
    // An empty isVisible reads as shown.
    m_showInDock = m_dockIcon.isVisible ? m_dockIcon.isVisible() : true;
    showState();
}

QString GeneralPane::loginWarningText() const {
    // isHidden looks only at the warning's own flag, so the text is reported even while the pane
    // itself is off screen.
    return m_warning->isHidden() ? QString() : m_warningText->text();
}

void GeneralPane::setLaunchAtLogin(bool enabled) {
    // Whatever enable returns becomes the error: a value is shown in red, and none clears the
    // previous error. The status is then read back.
    m_errorMessage = m_loginItem.enable(enabled);
    refresh();
}

void GeneralPane::setShowInDock(bool visible) {
    // Without a setter, nothing changes, and reading back returns the toggle to the state that was
    // read.
    if (m_dockIcon.setVisible) {
        m_dockIcon.setVisible(visible);
    }
    m_showInDock = m_dockIcon.isVisible ? m_dockIcon.isVisible() : true;
    showState();
}

void GeneralPane::showState() {
    {
        // The blocker keeps setChecked from emitting toggled while the state is only being
        // displayed.
        const QSignalBlocker quiet(m_loginToggle);
        m_loginToggle->setChecked(m_loginStatus == LoginItemStatus::enabled);
    }
    // The warning follows the registration, not the last error.
    const bool warn = m_loginStatus == LoginItemStatus::requiresApproval ||
                      m_loginStatus == LoginItemStatus::notFound;
    m_warningText->setText(warn ? m_loginItem.currentDescription() : QString());
    m_warningText->setAccessibleName(m_warningText->text());
    m_warning->setVisible(warn);
    // The button appears only for requiresApproval; notFound shows the warning alone.
    m_openLoginItems->setVisible(m_loginStatus == LoginItemStatus::requiresApproval);
    // No error leaves the label empty and hidden.
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setAccessibleDescription(m_error->text());
    m_error->setVisible(m_errorMessage.has_value());

    {
        const QSignalBlocker quiet(m_dockToggle);
        m_dockToggle->setChecked(m_showInDock);
    }
    m_dockNote->setText(m_showInDock ? dockNoteShown : dockNoteHidden);
}

} // namespace moorvane
