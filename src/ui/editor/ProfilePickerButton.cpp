/*
 * A chevron button that pops up a menu of the library's docks and commands, rebuilt from the store
 * before each popup and whenever the store's applying state flips. Choosing a dock selects it in
 * the draft. "New Dock…" does not prompt directly but raises the shared request flag. askForName
 * answers a raise of that flag with a window-modal name dialog and lowers the flag again when the
 * dialog finishes. While the store is applying, every dock entry and both commands are disabled.
 */
#include "ui/editor/ProfilePickerButton.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/ColorDot.h"
#include "ui/tray/DockMenuStyle.h"
#include "ui/dialogs/NamePrompt.h"
#include "ui/dialogs/SaveLiveDockPrompt.h"
#include "ui/style/UserText.h"
#include "ui/editor/EditorRequests.h"
#include "ui/style/SymbolIcon.h"

#include <QLineEdit>
#include <QMenu>

namespace moorvane {

namespace {

constexpr int frameSide = 22;
constexpr int dotDiameter = 8;

} // namespace

ProfilePickerButton::ProfilePickerButton(DockDraft &draft, EditorRequests &requests,
                                         QWidget *parent)
    : PressableButton(parent)
    , m_draft(draft)
    , m_requests(requests)
    , m_menu(new QMenu(this)) {
    setFixedSize(frameSide, frameSide);
    setFocusShape(MoorvaneFocusShape::circle());
    setIcon(SymbolIcon::icon(Symbol::chevronDown,
                             {.color = ThemedColor::secondary(), .weight = QFont::DemiBold}));
    setIconSize(QSize(SymbolIcon::sideFor(9), SymbolIcon::sideFor(9)));
    setAccessibleName(QStringLiteral("Switch Dock"));
    setToolTip(QStringLiteral("Switch Dock"));
    m_menu->setAccessibleName(QStringLiteral("Switch Dock"));
    // Parented to the menu so the style is deleted with it, since QWidget::setStyle does not take
    // ownership.
    auto *style = new DockMenuStyle;
    style->setParent(m_menu);
    m_menu->setStyle(style);
    // Rebuilding right before the popup picks up renames, colours and a new active dock made since
    // the last rebuild.
    connect(this, &QAbstractButton::clicked, this, [this] {
        rebuild();
        m_menu->popup(mapToGlobal(QPoint(0, height())));
    });
    connect(&m_requests, &EditorRequests::wantsNewDockNameChanged, this,
            &ProfilePickerButton::askForName);
    // A menu left open when a switch starts must not let a dock be chosen under it.
    connect(&m_draft.library(), &DockLibraryStore::isApplyingChanged, this,
            &ProfilePickerButton::rebuild);
    rebuild();
}

void ProfilePickerButton::rebuild() {
    // Clearing deletes the previous actions and their connections, so entries do not pile up
    // across rebuilds.
    m_menu->clear();
    const DockLibrary &library = m_draft.library().library();
    for (const DockProfile &dock : library.profiles) {
        QAction *entry =
            m_menu->addAction(ColorDot::icon(ColorDot::colorOf(dock.color), dotDiameter),
                              UserText::inMenu(dock.name));
        entry->setCheckable(true);
        // Only the dock whose id matches the library's active profile gets the check.
        entry->setChecked(library.activeProfileID == dock.id);
        entry->setEnabled(!m_draft.library().isApplying());
        // The id is copied so the lambda does not refer to a profile inside the library, which can
        // change before the entry is triggered.
        const QUuid id = dock.id;
        // Queued: selecting rebuilds nothing here, but the entry must outlive its own signal.
        connect(
            entry, &QAction::triggered, this, [this, id] { m_draft.select(id); },
            Qt::QueuedConnection);
    }
    m_menu->addSeparator();
    QAction *newDock = m_menu->addAction(QStringLiteral("New Dock…"));
    newDock->setEnabled(!m_draft.library().isApplying());
    // Direct, not queued: raising the flag only emits wantsNewDockNameChanged, and askForName does
    // the prompting.
    connect(newDock, &QAction::triggered, this, [this] { m_requests.setWantsNewDockName(true); });
    QAction *saveLive = m_menu->addAction(QStringLiteral("Save Current Dock as New Dock…"));
    saveLive->setEnabled(!m_draft.library().isApplying());
    // Queued so the prompt runs after the triggered emission has returned and the menu has closed.
    connect(
        saveLive, &QAction::triggered, this, [this] { SaveLiveDockPrompt::run(m_draft.library()); },
        Qt::QueuedConnection);
}

void ProfilePickerButton::askForName() {
    // The change signal fires on lowering too, so a lowered flag does nothing here, and a dialog
    // already up is not doubled.
    if (!m_requests.wantsNewDockName() || m_naming) {
        return;
    }
    auto *naming = new NamePrompt(
        QStringLiteral("New Dock"),
        QStringLiteral("Give this setup a name. Moorvane copies the items you see now."),
        QStringLiteral("Create Dock"), window());
    m_naming = naming;
    naming->setAttribute(Qt::WA_DeleteOnClose);
    naming->setWindowModality(Qt::WindowModal);
    // The dialog pointer is captured so the typed name is read when the user confirms.
    connect(naming, &QDialog::accepted, this, [this, naming] {
        // An empty name is the store's to settle.
        m_draft.createDock(naming->name());
    });
    // finished fires on accept and reject alike, so the flag always drops back and a later raise
    // asks again.
    connect(naming, &QDialog::finished, this, [this] { m_requests.setWantsNewDockName(false); });
    naming->open();
    naming->nameField()->setFocus();
}

} // namespace moorvane
