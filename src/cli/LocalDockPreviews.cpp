/*
 * Answers dry runs in this process from a copy of the library held by value. Each preview builds a
 * SwitchPreview on the dock target and the workspace, and replyFor turns its report into a Reply.
 */
#include "cli/LocalDockPreviews.h"

#include "core/automation/DockIntentError.h"
#include "core/automation/SwitchPreviewJson.h"
#include "core/switching/SwitchOutcome.h"
#include "core/switching/SwitchPreview.h"

namespace moorvane {

namespace {

// No report means there is nothing to preview, and it carries the given message. A non-empty
// refusal means the switch would be refused. Otherwise the report is ready and is turned into
// JSON; the refusal is checked before the JSON is built.
DockPreviews::Reply replyFor(const std::optional<SwitchPreviewReport> &report,
                             const QString &missingMessage) {
    if (!report) {
        return {DockPreviews::Reply::Kind::missing, {}, missingMessage};
    }
    if (!report->refusal.isEmpty()) {
        return {DockPreviews::Reply::Kind::refused, {}, report->refusal};
    }
    return {DockPreviews::Reply::Kind::ready, SwitchPreviewJson::toJson(*report), {}};
}

} // namespace

LocalDockPreviews::LocalDockPreviews(const DockTarget &target, const platform::Workspace &workspace,
                                     const DockLibrary &library)
    : m_target(target)
    , m_workspace(workspace)
    , m_library(library) {}

StoreResult<QList<DockEntity>> LocalDockPreviews::docks() {
    QList<DockEntity> all;
    for (const DockProfile &dock : m_library.profiles) {
        all.append(DockEntity::from(dock));
    }
    return StoreResult<QList<DockEntity>>::success(all);
}

DockPreviews::Reply LocalDockPreviews::previewDock(const QUuid &id) {
    return replyFor(SwitchPreview(m_target, m_workspace).preview(m_library, id),
                    DockIntentError::missing().text());
}

DockPreviews::Reply LocalDockPreviews::previewNextDock() {
    // With no report, the message is the one a switch gives when there is no dock to go to.
    return replyFor(SwitchPreview(m_target, m_workspace).previewNext(m_library),
                    SwitchOutcome::noDockMessage);
}

} // namespace moorvane
