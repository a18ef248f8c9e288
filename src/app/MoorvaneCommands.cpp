#include "app/MoorvaneCommands.h"

#include "app/OpenEditorNotification.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "ui/editor/EditorRequests.h"
#include "ui/editor/PrimaryActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace moorvane {

namespace {

// A menu of the bar where there is one; else a menu of the window alone, whose commands answer
// their keys all the same.
QMenu *menu(QMenuBar *bar, const QString &title, QWidget &window) {
    return bar ? bar->addMenu(title) : new QMenu(title, &window);
}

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
    , m_bar(desktopHasGlobalMenu() ? new QMenuBar(&window) : nullptr) {
    QMenu *application = menu(m_bar, QStringLiteral("Moorvane"), window);
    m_settings =
        command(*application, QStringLiteral("Settings…"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_settings->setMenuRole(QAction::PreferencesRole);
    application->addSeparator();
    m_quit =
        command(*application, QStringLiteral("Quit Moorvane"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu *file = menu(m_bar, QStringLiteral("File"), window);
    m_newDock = command(*file, QStringLiteral("New Dock"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_saveChanges =
        command(*file, QStringLiteral("Save Changes"), QKeySequence(Qt::CTRL | Qt::Key_S));

    QMenu *dock = menu(m_bar, QStringLiteral("Dock"), window);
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

    // The bar is made only for a global menu: in the window it would cover the window's own
    // header, and the window takes the keys instead.
    if (m_bar && !m_bar->isNativeMenuBar()) {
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
    // Qt's Linux platform themes export a menu bar where a registrar of application menus is
    // on the session bus, and ask once a process; asked here the same way, since a menu bar
    // built to find out loads every image-format plugin for the icon of its overflow button.
    static const bool exported = [] {
        if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar)) {
            return false;
        }
        const QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.isConnected() && bus.interface() &&
               bus.interface()
                   ->isServiceRegistered(QStringLiteral("com.canonical.AppMenu.Registrar"))
                   .value();
    }();
    return exported;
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
