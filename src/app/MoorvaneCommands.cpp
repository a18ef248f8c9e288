#include "app/MoorvaneCommands.h"

#include "app/OpenEditorNotification.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "ui/editor/EditorRequests.h"
#include "ui/editor/PrimaryActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace moorvane {

namespace {

QAction *command(QMenu &menu, const QString &text, const QKeySequence &keys = {}) {
    QAction *action = menu.addAction(text);
    action->setShortcut(keys);
    return action;
}

} // namespace

MoorvaneCommands::MoorvaneCommands(DockDraft &draft, DockSwitcher &switcher,
                                   EditorRequests &requests, Actions actions, QWidget &window)
    : QObject(&window)
    , m_draft(draft)
    , m_switcher(switcher)
    , m_requests(requests)
    , m_bar(new QMenuBar(&window)) {
    QMenu *application = m_bar->addMenu(QStringLiteral("Moorvane"));
    m_settings =
        command(*application, QStringLiteral("Settings…"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_settings->setMenuRole(QAction::PreferencesRole);
    application->addSeparator();
    m_quit =
        command(*application, QStringLiteral("Quit Moorvane"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu *file = m_bar->addMenu(QStringLiteral("File"));
    m_newDock = command(*file, QStringLiteral("New Dock"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_saveChanges =
        command(*file, QStringLiteral("Save Changes"), QKeySequence(Qt::CTRL | Qt::Key_S));

    QMenu *dock = m_bar->addMenu(QStringLiteral("Dock"));
    m_addApplication = command(*dock, QStringLiteral("Add Application…"),
                               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A));
    m_addSpacer = command(*dock, QStringLiteral("Add Spacer"));
    m_useThisDock = command(*dock, QStringLiteral("Use This Dock"));

    connect(m_settings, &QAction::triggered, this, [open = actions.openSettings] { open(); });
    connect(m_quit, &QAction::triggered, this, [quit = actions.quit] { quit(); });
    connect(m_newDock, &QAction::triggered, this, [this] {
        m_requests.setWantsNewDockName(true);
        OpenEditorNotification::post();
    });
    connect(m_saveChanges, &QAction::triggered, this,
            [this] { PrimaryActions::saveChanges(m_draft, m_switcher); });
    connect(m_addApplication, &QAction::triggered, this, [this] {
        m_requests.setWantsAddApp(true);
        OpenEditorNotification::post();
    });
    connect(m_addSpacer, &QAction::triggered, this, [this] { m_draft.addSpacer(); });
    connect(m_useThisDock, &QAction::triggered, this,
            [this] { m_switcher.request(SwitchRequest::toSelectedDock()); });

    // Where the desktop has no global menu the bar would cover the window's own header;
    // the window takes the keys instead.
    if (!m_bar->isNativeMenuBar()) {
        m_bar->hide();
    }
    answerKeysIn(window);

    connect(&m_draft, &DockDraft::changed, this, &MoorvaneCommands::updateEnabled);
    updateEnabled();
}

void MoorvaneCommands::answerKeysIn(QWidget &window) const {
    window.addActions({m_settings, m_quit, m_newDock, m_saveChanges, m_addApplication, m_addSpacer,
                       m_useThisDock});
}

bool MoorvaneCommands::desktopHasGlobalMenu() {
    const QMenuBar probe;
    return probe.isNativeMenuBar();
}

void MoorvaneCommands::updateEnabled() {
    const bool dirty = m_draft.isDirty();
    // While a dock is applied the library is the switch's: the edits wait, unsaved.
    m_saveChanges->setEnabled(dirty && !m_draft.library().isApplying());
    // An active dock with unsaved changes is applied by saving it.
    m_useThisDock->setEnabled(!m_draft.isSelectedCurrent() && !m_draft.library().isApplying() &&
                              !(m_draft.isSelectedActive() && dirty));
}

} // namespace moorvane
