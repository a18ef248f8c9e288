#pragma once

#include "ui/settings/SettingsForm.h"

#include <QHash>
#include <QList>
#include <QUuid>

class QCheckBox;

namespace moorvane {

class DockShortcutRow;
class DockLibraryStore;
class FormSection;
class ShortcutRecorder;

namespace platform {
class ShortcutRegistry;
class UserDefaults;
} // namespace platform

// A shortcut recorder for every dock, in library order, following the library while the
// window is open, one for the next dock, and whether a switch shows its notice.
class ShortcutsPane final : public SettingsForm {
    Q_OBJECT

public:
    ShortcutsPane(DockLibraryStore &store, platform::ShortcutRegistry &registry,
                  platform::UserDefaults &defaults, QWidget *parent = nullptr);

    // Shows what the registry and the settings hold now.
    void refresh();

    QList<DockShortcutRow *> dockRows() const;
    ShortcutRecorder *nextDockRecorder() const { return m_nextDock; }
    QCheckBox *noticeToggle() const { return m_notice; }

private:
    void followScreen();
    void followLibrary();

    DockLibraryStore &m_store;
    platform::UserDefaults &m_defaults;
    platform::ShortcutRegistry &m_registry;
    FormSection *m_section;
    QHash<QUuid, DockShortcutRow *> m_rows;
    ShortcutRecorder *m_nextDock;
    QCheckBox *m_notice;
};

} // namespace moorvane
