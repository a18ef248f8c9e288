#include "ui/editor/EditorCommands.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "ui/editor/EditorRequests.h"

#include <QAction>
#include <QKeySequence>

namespace moorvane {

namespace {

QAction *editorCommand(QObject &owner, const QString &text, const QKeySequence &keys = {}) {
    auto *action = new QAction(text, &owner);
    action->setShortcut(keys);
    return action;
}

} // namespace

EditorCommands::EditorCommands(DockDraft &draft, DockSwitcher &switcher, EditorRequests &requests,
                               QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_switcher(switcher)
    , m_newDock(
          editorCommand(*this, QStringLiteral("New Dock"), QKeySequence(Qt::CTRL | Qt::Key_N)))
    , m_saveChanges(
          editorCommand(*this, QStringLiteral("Save Changes"), QKeySequence(Qt::CTRL | Qt::Key_S)))
    , m_addApplication(editorCommand(*this, QStringLiteral("Add Application…"),
                                     QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A)))
    , m_addSpacer(editorCommand(*this, QStringLiteral("Add Spacer")))
    , m_useThisDock(editorCommand(*this, QStringLiteral("Use This Dock"))) {
    connect(m_newDock, &QAction::triggered, &requests,
            [&requests] { requests.setWantsNewDockName(true); });
    connect(m_saveChanges, &QAction::triggered, this, &EditorCommands::save);
    connect(m_addApplication, &QAction::triggered, &requests,
            [&requests] { requests.setWantsAddApp(true); });
    connect(m_addSpacer, &QAction::triggered, this, [this] { m_draft.addSpacer(); });
    connect(m_useThisDock, &QAction::triggered, this,
            [this] { m_switcher.request(SwitchRequest::toSelectedDock()); });

    connect(&m_draft, &DockDraft::changed, this, &EditorCommands::updateEnabled);
    updateEnabled();
}

QList<QAction *> EditorCommands::all() const {
    return {m_newDock, m_saveChanges, m_addApplication, m_addSpacer, m_useThisDock};
}

void EditorCommands::save() {
    // A save that fails (or is refused while a switch runs) stops here, before the dock is
    // touched: the dock and the library must not disagree, and the error bar says why.
    if (!m_draft.save().ok() || !m_draft.isSelectedActive()) {
        return;
    }
    // Saved, so the dock is written as stored, which is the draft.
    m_switcher.request(
        SwitchRequest::toDock(m_draft.selectedProfileID(), SwitchRequest::Source::window));
}

void EditorCommands::updateEnabled() {
    const bool dirty = m_draft.isDirty();
    const bool applying = m_draft.library().isApplying();
    // While a dock is applied the library is the switch's: the edits wait, unsaved.
    m_saveChanges->setEnabled(dirty && !applying);
    // An active dock with unsaved changes is applied by saving it.
    m_useThisDock->setEnabled(!m_draft.isSelectedCurrent() && !applying &&
                              !(m_draft.isSelectedActive() && dirty));
}

} // namespace moorvane
