/*
 * Creates the five panes from the shared services and stacks them beside the sidebar, keeping the
 * two in step by pane index. A pane chosen in the sidebar goes to selectPane, which stores its raw
 * value under paneKey and then shows it. Construction shows the stored pane without writing it
 * back. refresh reaches only the general, shortcuts and displays panes.
 */
#include "ui/settings/SettingsView.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "platform/UserDefaults.h"
#include "ui/settings/DataPane.h"
#include "ui/settings/DisplaysPane.h"
#include "ui/settings/GeneralPane.h"
#include "ui/settings/KeepOpenPane.h"
#include "ui/settings/SettingsSidebar.h"
#include "ui/settings/ShortcutsPane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

namespace moorvane {

SettingsView::SettingsView(const SettingsServices &services, QWidget *parent)
    : QWidget(parent)
    , m_defaults(services.defaults)
    , m_sidebar(new SettingsSidebar(versionText(services.version, services.build), this))
    , m_stack(new QStackedWidget(this))
    , m_general(new GeneralPane(services.loginItem, services.dockIcon, services.drivenDock))
    , m_shortcuts(
          new ShortcutsPane(services.draft.library(), services.shortcuts, services.defaults))
    , m_displays(new DisplaysPane(services.draft, services.displays, services.switcher))
    , m_keepOpen(new KeepOpenPane(services.draft.library(), services.bundles,
                                  services.applicationsFolder, services.chooseApplication))
    , m_data(new DataPane(services.draft.library(), services.fileManager)) {
    m_general->offerDockChoice(services.dockChoice);
    // In sidebar order, so that a pane's place in the stack is its place in the list.
    m_stack->addWidget(m_general);
    m_stack->addWidget(m_shortcuts);
    m_stack->addWidget(m_displays);
    m_stack->addWidget(m_keepOpen);
    m_stack->addWidget(m_data);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sidebar);
    layout->addWidget(divider);
    layout->addWidget(m_stack, 1);

    connect(m_sidebar, &SettingsSidebar::paneChosen, this, &SettingsView::selectPane);
    // A stored value that names no pane shows General, and nothing is written until the user
    // chooses a pane.
    const QVariant stored = m_defaults.value(QString::fromLatin1(paneKey));
    showPane(SettingsPanes::fromRawValue(stored.toString()));
    // The keyboard starts in the sidebar, where the arrow keys choose a pane.
    setFocusProxy(m_sidebar->list());
}

QString SettingsView::versionText(const std::optional<QString> &version,
                                  const std::optional<QString> &build) {
    const auto part = [](const std::optional<QString> &value) {
        // A part that is missing or empty becomes "?": version 1.2 with no build ends in "1.2
        // (?)".
        return value && !value->isEmpty() ? *value : QStringLiteral("?");
    };
    return QStringLiteral("Moorvane ") + part(version) + QStringLiteral(" (") + part(build) +
           QLatin1Char(')');
}

void SettingsView::refresh() {
    m_general->refresh();
    m_shortcuts->refresh();
    m_displays->refresh();
}

SettingsPane SettingsView::pane() const {
    // An index outside the list, such as -1 for an empty stack, reads as General.
    return SettingsPanes::all().value(m_stack->currentIndex(), SettingsPane::general);
}

void SettingsView::selectPane(SettingsPane pane) {
    // The pane is stored before it is shown, because showPane itself never writes, so the choice
    // is kept across launches.
    m_defaults.setValue(QString::fromLatin1(paneKey), SettingsPanes::rawValue(pane));
    showPane(pane);
}

void SettingsView::showPane(SettingsPane pane) {
    // The sidebar is set first, quietly, then the stack. Both use the pane's index in all(), which
    // matches the order in which the panes were added.
    m_sidebar->setCurrentPane(pane);
    m_stack->setCurrentIndex(static_cast<int>(SettingsPanes::all().indexOf(pane)));
}

} // namespace moorvane
