/*
 * Builds the tray menu from the store's current dock library and rebuilds it from scratch each
 * time it is about to show, and one event-loop turn after the library or its applying state
 * changes. Each dock entry carries its profile ID as a dynamic property, which is how dockEntry
 * finds it again. chooseDock hands the choice to the switcher, then queues a rebuild so the checks
 * follow the library rather than Qt's own toggle. rebuildSoon merges any number of change signals
 * into a single queued rebuild.
 */
#include "ui/tray/MenuBarContentView.h"

#include "core/shortcuts/HotkeyNames.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "platform/ShortcutRegistry.h"
#include "ui/style/ColorDot.h"
#include "ui/tray/DockMenuStyle.h"
#include "ui/settings/ShortcutRecorder.h"
#include "ui/style/UserText.h"

#include <QKeySequence>

namespace moorvane {

namespace {

// The dynamic property that holds a dock entry's profile ID.
const char *profileProperty = "moorvaneProfileID";

} // namespace

MenuBarContentView::MenuBarContentView(DockDraft &draft,
                                       const platform::ShortcutRegistry &shortcuts,
                                       DockSwitcher &switcher, Actions actions, QWidget *parent)
    : QMenu(parent)
    , m_draft(draft)
    , m_shortcuts(shortcuts)
    , m_switcher(switcher)
    , m_actions(std::move(actions)) {
    setAccessibleName(QStringLiteral("Moorvane"));
    auto *style = new DockMenuStyle;
    // Parented to the menu so the style is deleted with it, since setStyle does not take
    // ownership.
    style->setParent(this);
    setStyle(style);
    // Later, never inside a store change that an entry of this menu started: rebuilding
    // deletes the entries, the one still sending its signal among them.
    connect(&m_draft.library(), &DockLibraryStore::libraryChanged, this,
            &MenuBarContentView::rebuildSoon);
    connect(&m_draft.library(), &DockLibraryStore::isApplyingChanged, this,
            &MenuBarContentView::rebuildSoon);
    // A shortcut recorded while the menu was closed shows the next time it opens.
    connect(this, &QMenu::aboutToShow, this, &MenuBarContentView::rebuild);
    rebuild();
}

void MenuBarContentView::rebuildSoon() {
    // The flag stays set until the queued rebuild runs, so a burst of signals rebuilds only once.
    if (!m_rebuildPending) {
        m_rebuildPending = true;
        QMetaObject::invokeMethod(this, &MenuBarContentView::rebuild, Qt::QueuedConnection);
    }
}

void MenuBarContentView::rebuild() {
    // Cleared first, so a change that arrives during this rebuild queues another.
    m_rebuildPending = false;
    // Removes every entry; actions owned by the menu and shown nowhere else are deleted, taking
    // their lambdas with them.
    clear();
    const DockLibrary &library = m_draft.library().library();
    // While any recorder is recording, the dock entries show no shortcut.
    const bool recording = ShortcutRecorder::isAnyRecording();
    for (const DockProfile &dock : library.profiles) {
        QAction *entry = addAction(ColorDot::icon(ColorDot::colorOf(dock.color), dotDiameter),
                                   UserText::inMenu(dock.name));
        entry->setProperty(profileProperty, dock.id);
        entry->setCheckable(true);
        // The check comes from the library's active profile, not from earlier clicks.
        entry->setChecked(library.activeProfileID == dock.id);
        // Every dock entry is disabled while the store is applying.
        entry->setEnabled(!m_draft.library().isApplying());
        if (!recording) {
            // Shown, not bound: the global shortcut registry answers the keys anywhere.
            entry->setShortcut(QKeySequence(m_shortcuts.keyCombination(HotkeyNames::dock(dock.id)),
                                            QKeySequence::PortableText));
            // With WidgetShortcut, the sequence can fire the entry only while its widget has
            // focus.
            entry->setShortcutContext(Qt::WidgetShortcut);
        }
        // The ID is copied into the lambda, so it stays valid after the loop's dock reference is
        // gone.
        const QUuid id = dock.id;
        connect(entry, &QAction::triggered, this, [this, id] { chooseDock(id); });
    }
    // With no docks there is no separator above the commands.
    if (!library.profiles.isEmpty()) {
        addSeparator();
    }
    connect(addAction(QStringLiteral("Save Current Dock as New Dock…")), &QAction::triggered, this,
            [this] { m_actions.saveLiveDock(); });
    addSeparator();
    connect(addAction(QStringLiteral("Manage Docks…")), &QAction::triggered, this,
            [this] { m_actions.manageDocks(); });
    addSeparator();
    // Commands that are null are skipped; the given actions are added themselves, not copies.
    if (m_actions.openSettings) {
        addAction(m_actions.openSettings);
    }
    if (m_actions.quit) {
        addAction(m_actions.quit);
    }
}

QAction *MenuBarContentView::dockEntry(const QUuid &profileID) const {
    const QList<QAction *> entries = actions();
    for (QAction *entry : entries) {
        // A null ID never matches, so entries without the property, whose toUuid is null, are
        // never returned.
        if (entry->property(profileProperty).toUuid() == profileID && !profileID.isNull()) {
            return entry;
        }
    }
    return nullptr;
}

void MenuBarContentView::chooseDock(const QUuid &profileID) {
    // The dock already selected in the editor goes through toSelectedDock; any other dock is
    // requested by its ID with the window source.
    if (m_draft.selectedProfileID() == profileID) {
        m_switcher.request(SwitchRequest::toSelectedDock());
    } else {
        m_switcher.request(SwitchRequest::toDock(profileID, SwitchRequest::Source::window));
    }
    // Qt checked the entry on the click; a refused apply must not leave it so.
    rebuildSoon();
}

} // namespace moorvane
