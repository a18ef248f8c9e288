#include "app/MoorvaneCommands.h"

#include "ui/editor/EditorWindow.h"
#include "ui/editor/EditorCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace moorvane {

namespace {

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
    m_bar = new QMenuBar(&editor);
    QMenu *application = m_bar->addMenu(QStringLiteral("Moorvane"));
    application->addAction(m_settings);
    application->addSeparator();
    application->addAction(m_quit);
    QMenu *file = m_bar->addMenu(QStringLiteral("File"));
    file->addActions({commands.newDock(), commands.saveChanges()});
    QMenu *dock = m_bar->addMenu(QStringLiteral("Dock"));
    dock->addActions({commands.addApplication(), commands.addSpacer(), commands.useThisDock()});
    // Where the desktop has no global menu the bar would cover the window's own header;
    // the window takes the keys instead.
    if (!m_bar->isNativeMenuBar()) {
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
    const QMenuBar probe;
    return probe.isNativeMenuBar();
}

} // namespace moorvane
