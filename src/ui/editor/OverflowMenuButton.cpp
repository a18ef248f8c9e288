/*
 * Builds and runs the editor's "Edit Dock" menu behind a round ellipsis button. The menu is
 * rebuilt from the draft's current state before each popup and after each draft change, so checked
 * and enabled states follow the selected dock. File choices go through window-modal dialogs that
 * delete themselves on close. Export and import results come back as StoreResult, and a failure
 * opens a warning alert with the store's message. Turning the quit choice on can go through a
 * confirmation that answers later.
 */
#include "ui/editor/OverflowMenuButton.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "ui/style/UserText.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorRequests.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace moorvane {

namespace {

constexpr int frameSide = 28;
// The only file type the export and import panels offer.
const QString jsonFilter = QStringLiteral("JSON files (*.json)");

// A file panel that leaves the window usable while it is open; `chosen` runs on OK.
void openPanel(QWidget *window, QFileDialog::AcceptMode mode, const QString &title,
               const QString &suggested, const std::function<void(const QString &)> &chosen) {
    auto *panel = new QFileDialog(window, title);
    // The panel deletes itself when closed, so nothing else has to own it.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(mode);
    panel->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // With AcceptSave the panel may name a new file; with AcceptOpen only an existing one.
    panel->setNameFilter(jsonFilter);
    if (!suggested.isEmpty()) {
        panel->selectFile(suggested);
    }
    panel->setWindowModality(Qt::WindowModal);
    // With the panel as the connection's context, `chosen` stops being called once the panel is
    // gone.
    QObject::connect(panel, &QFileDialog::fileSelected, panel, chosen);
    // open() returns at once; the panel is modal only to its window.
    panel->open();
}

} // namespace

OverflowMenuButton::OverflowMenuButton(DockDraft &draft, EditorRequests &requests,
                                       const EditorCommands &commands, Actions actions,
                                       QWidget *parent)
    : PressableButton(parent)
    , m_draft(draft)
    , m_requests(requests)
    , m_commands(commands)
    , m_actions(std::move(actions))
    , m_menu(new QMenu(this)) {
    setFixedSize(frameSide, frameSide);
    setFocusShape(MoorvaneFocusShape::circle());
    setIcon(SymbolIcon::icon(Symbol::ellipsisCircle,
                             {.color = ThemedColor::secondary(), .weight = QFont::Medium}));
    setIconSize(QSize(17, 17));
    setToolTip(QStringLiteral("Edit Dock"));
    setAccessibleName(QStringLiteral("Edit Dock"));
    m_menu->setAccessibleName(QStringLiteral("Edit Dock"));
    // Rebuilt just before it pops up, so the entries reflect the draft at that moment; the popup
    // opens below the button's bottom-left corner.
    connect(this, &QAbstractButton::clicked, this, [this] {
        rebuild();
        m_menu->popup(mapToGlobal(QPoint(0, height())));
    });
    // Later, never while an entry of the menu is still sending the signal that changed it.
    connect(&m_draft, &DockDraft::changed, this, &OverflowMenuButton::rebuildSoon);
    rebuild();
}

QAction *OverflowMenuButton::entry(const QString &text) const {
    for (QAction *action : m_menu->actions()) {
        // Entries are found by their visible text, so a renamed entry needs its callers changed
        // too.
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void OverflowMenuButton::rebuildSoon() {
    // Queued, so the rebuild runs after the current signal finishes instead of clearing the menu
    // while one of its actions is still firing.
    QMetaObject::invokeMethod(this, &OverflowMenuButton::rebuild, Qt::QueuedConnection);
}

void OverflowMenuButton::rebuild() {
    // Clearing the menu also removes the connections made to the actions it created last time.
    m_menu->clear();
    const auto add = [this](const QString &text, const std::function<void()> &action) {
        QAction *entry = m_menu->addAction(text);
        connect(entry, &QAction::triggered, this, action);
        return entry;
    };
    // The shared command actions are reused as they are, so their shortcuts and enabled states
    // come from EditorCommands.
    m_menu->addAction(m_commands.addApplication());
    m_menu->addAction(m_commands.addSpacer());
    add(QStringLiteral("Add Folder…"), [this] {
        // A missing add-folder or add-file action leaves its entry clickable but doing nothing.
        if (m_actions.addFolder) {
            m_actions.addFolder();
        }
    });
    add(QStringLiteral("Add File…"), [this] {
        if (m_actions.addFile) {
            m_actions.addFile();
        }
    });
    add(QStringLiteral("Add Link…"), [this] { m_requests.setWantsAddLink(true); });
    m_menu->addSeparator();
    add(QStringLiteral("Dock Appearance…"), [this] { m_requests.setWantsAppearance(true); });
    QAction *quit = m_menu->addAction(QStringLiteral("Quit Apps Not in This Dock"));
    quit->setCheckable(true);
    // The checkmark is taken from the draft on every rebuild; toggling it goes through
    // setQuitOthers.
    quit->setChecked(m_draft.quitOthers());
    connect(quit, &QAction::toggled, this, &OverflowMenuButton::setQuitOthers);
    m_menu->addSeparator();
    add(QStringLiteral("Capture Current Dock"), [this] { m_draft.captureLiveDock(); });
    m_menu->addSeparator();
    add(QStringLiteral("Export This Dock…"), [this] { exportThisDock(); });
    add(QStringLiteral("Export All Docks…"), [this] { exportAllDocks(); });
    add(QStringLiteral("Import Dock…"), [this] {
        importDock();
    })->setEnabled(!m_draft.library().isApplying());
    m_menu->addSeparator();
    QAction *remove = add(QStringLiteral("Delete Dock…"), [this] { confirmDelete(); });
    // Deleting needs at least two docks in the library, so the last one can never be deleted, and
    // nothing can be deleted while a dock is being applied.
    remove->setEnabled(m_draft.library().library().profiles.size() >= 2 &&
                       !m_draft.library().isApplying());
}

void OverflowMenuButton::setQuitOthers(bool quit) {
    // Turning the choice off, or on when no confirmation is set, goes to the draft at once.
    if (!quit || !m_actions.confirmQuitOthers) {
        m_draft.setQuitOthers(quit);
        return;
    }
    // The entry stays off until the answer; it then turns on the choice of the dock it was
    // asked for, never of another dock shown meanwhile.
    rebuildSoon();
    const QPointer<OverflowMenuButton> self(this);
    const QUuid asked = m_draft.selectedProfileID();
    m_actions.confirmQuitOthers([this, self, asked](bool confirmed) {
        // The QPointer check comes first, because the answer may arrive after the button is
        // destroyed.
        if (self && confirmed && m_draft.selectedProfileID() == asked) {
            m_draft.setQuitOthers(true);
        }
    });
}

QString OverflowMenuButton::dockFileName(const QString &draftName) {
    // The name becomes one file name in the folder the panel shows: no separators, nothing a
    // file system refuses or hides, and short enough for any of them.
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    static const QString suffix = QStringLiteral(".moorvane.json");
    constexpr int longestStem = 200;
    QString stem;
    for (const QChar c : draftName) {
        // Each refused character, control or format character, and line or paragraph separator
        // becomes a single hyphen, so the stem keeps the name's length.
        const bool unfit = refused.contains(c) || c.category() == QChar::Other_Control ||
                           c.category() == QChar::Other_Format ||
                           c.category() == QChar::Separator_Line ||
                           c.category() == QChar::Separator_Paragraph;
        // For example, "My/Dock." becomes "My-Dock." here and "My-Dock" after the trimming below.
        stem.append(unfit ? QLatin1Char('-') : c);
    }
    // Leading dots would hide the file; trailing dots and spaces are dropped by some systems.
    while (!stem.isEmpty() && (stem.front() == QLatin1Char('.') || stem.front().isSpace())) {
        stem.remove(0, 1);
    }
    while (!stem.isEmpty() && (stem.back() == QLatin1Char('.') || stem.back().isSpace())) {
        stem.chop(1);
    }
    // Truncating at 200 UTF-16 units could split a surrogate pair; dropping a lone high surrogate
    // at the end keeps the text valid.
    if (stem.size() > longestStem) {
        stem.truncate(longestStem);
        if (stem.back().isHighSurrogate()) {
            stem.chop(1);
        }
    }
    if (stem.isEmpty()) {
        // A name made only of dots and spaces, such as "...", ends here as "Dock.moorvane.json".
        stem = QStringLiteral("Dock");
    }
    return stem + suffix;
}

void OverflowMenuButton::exportThisDock() {
    openPanel(window(), QFileDialog::AcceptSave, QStringLiteral("Export this dock"),
              dockFileName(m_draft.name()), [this](const QString &path) {
                  // The dock is written as the draft holds it, through the draft itself.
                  const StoreResult<> result = m_draft.exportSelectedDock(path);
                  if (!result.ok()) {
                      showFileError(FileOperation::exporting, result.error());
                  }
              });
}

void OverflowMenuButton::exportAllDocks() {
    openPanel(window(), QFileDialog::AcceptSave, QStringLiteral("Export all docks"),
              QStringLiteral("Moorvane-library.json"), [this](const QString &path) {
                  const StoreResult<> result = m_draft.library().exportLibrary(path);
                  if (!result.ok()) {
                      showFileError(FileOperation::exporting, result.error());
                  }
              });
}

void OverflowMenuButton::importDock() {
    openPanel(window(), QFileDialog::AcceptOpen, QStringLiteral("Import a dock"), QString(),
              [this](const QString &path) {
                  // Only failure is reported here; the imported docks in the result are not used.
                  const StoreResult<QList<DockProfile>> result = m_draft.library().importFrom(path);
                  if (!result.ok()) {
                      showFileError(FileOperation::importing, result.error());
                  }
              });
}

void OverflowMenuButton::showFileError(FileOperation operation, const QString &message) {
    // The title doubles as the alert's main text, and the store's message goes below it.
    const QString title = operation == FileOperation::importing ? QStringLiteral("Import failed")
                                                                : QStringLiteral("Export failed");
    auto *alert =
        new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, window());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setText(title);
    alert->setInformativeText(message);
    UserText::plainAlert(*alert);
    alert->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void OverflowMenuButton::confirmDelete() {
    auto *alert = new QMessageBox(window());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(QStringLiteral("Delete this dock?"));
    alert->setInformativeText(QStringLiteral("“") + m_draft.name() +
                              QStringLiteral("” will be removed from this Mac. The real Dock does "
                                             "not change until you apply another setup."));
    UserText::plainAlert(*alert);
    QPushButton *remove =
        alert->addButton(QStringLiteral("Delete Dock"), QMessageBox::DestructiveRole);
    QPushButton *cancel = alert->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(cancel);
    alert->setWindowModality(Qt::WindowModal);
    // Deletion runs only from the Delete Dock button; Cancel simply closes the alert, which then
    // deletes itself.
    connect(remove, &QAbstractButton::clicked, this, [this] { m_draft.deleteSelectedDock(); });
    alert->open();
}

} // namespace moorvane
