#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace moorvane {

class DockDraft;
class DockSwitcher;
class EditorRequests;

// The editor's commands, one QAction each: "New Dock", "Save Changes", "Add Application…",
// "Add Spacer" and "Use This Dock". The window's buttons and edit menu, its keys and the
// application's menu bar all trigger these same actions, so a command does its work once
// whichever way it is chosen, and each is enabled only while the store lets it do something.
class EditorCommands final : public QObject {
    Q_OBJECT

public:
    EditorCommands(DockDraft &draft, DockSwitcher &switcher, EditorRequests &requests,
                   QObject *parent = nullptr);

    QAction *newDock() const { return m_newDock; }
    QAction *saveChanges() const { return m_saveChanges; }
    QAction *addApplication() const { return m_addApplication; }
    QAction *addSpacer() const { return m_addSpacer; }
    QAction *useThisDock() const { return m_useThisDock; }
    QList<QAction *> all() const;

private:
    void save();
    void updateEnabled();

    DockDraft &m_draft;
    DockSwitcher &m_switcher;
    QAction *m_newDock;
    QAction *m_saveChanges;
    QAction *m_addApplication;
    QAction *m_addSpacer;
    QAction *m_useThisDock;
};

} // namespace moorvane
