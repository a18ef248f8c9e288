#include "app/MoorvaneCommands.h"

#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>
#include <QMenuBar>

namespace moorvane {

namespace {

// A menu of the bar where there is one; else a menu of the window alone, whose commands answer
// their keys all the same.
QMenu *menu(QMenuBar *bar, const QString &title, QWidget &window) {
    return bar ? bar->addMenu(title) : new QMenu(title, &window);
}

QAction *applicationCommand(QObject &owner, const QString &text, const QKeySequence &keys,
                            QAction::MenuRole role) {
    auto *action = new QAction(text, &owner);
    action->setShortcut(keys);
    action->setMenuRole(role);
    return action;
}

} // namespace

MoorvaneCommands::MoorvaneCommands(Actions actions, QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
    , m_settings(applicationCommand(*this, QStringLiteral("Settings…"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Comma),
                                    QAction::PreferencesRole))
    , m_quit(applicationCommand(*this, QStringLiteral("Quit Moorvane"),
                                QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole)) {
    connect(m_settings, &QAction::triggered, this, [this] { m_actions.openSettings(); });
    connect(m_quit, &QAction::triggered, this, [this] { m_actions.quit(); });
}

void MoorvaneCommands::installIn(EditorWindow &editor) {
    EditorCommands &commands = editor.commands();
    m_editorCommands = &commands;
    m_bar = desktopHasGlobalMenu() ? new QMenuBar(&editor) : nullptr;
    QMenu *application = menu(m_bar, QStringLiteral("Moorvane"), editor);
    application->addAction(m_settings);
    application->addSeparator();
    application->addAction(m_quit);
    QMenu *file = menu(m_bar, QStringLiteral("File"), editor);
    file->addActions({commands.newDock(), commands.saveChanges()});
    QMenu *dock = menu(m_bar, QStringLiteral("Dock"), editor);
    dock->addActions({commands.addApplication(), commands.addSpacer(), commands.useThisDock()});
    // The bar is made only for a global menu: in the window it would cover the window's own
    // header, and the window takes the keys instead.
    if (m_bar && !m_bar->isNativeMenuBar()) {
        m_bar->hide();
    }
    answerKeysIn(editor);

    const auto bringForward = [this, &editor] {
        if (!editor.isActiveWindow()) {
            m_actions.presentEditor();
        }
    };
    connect(commands.newDock(), &QAction::triggered, this, bringForward);
    connect(commands.addApplication(), &QAction::triggered, this, bringForward);
}

void MoorvaneCommands::answerKeysIn(QWidget &window) const {
    window.addActions({m_settings, m_quit});
    if (m_editorCommands) {
        window.addActions(m_editorCommands->all());
    }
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

} // namespace moorvane
