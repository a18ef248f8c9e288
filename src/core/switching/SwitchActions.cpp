#include "core/switching/SwitchActions.h"

#include "core/AppIdentity.h"
#include "core/dock/DockApplicator.h"
#include "core/switching/OpenTarget.h"
#include "core/switching/QuitPlan.h"

#include <QSet>

namespace moorvane {

SwitchActions::SwitchActions(platform::Workspace &workspace, platform::UserDefaults &defaults,
                             SwitchDialogs *dialogs)
    : m_workspace(workspace)
    , m_defaults(defaults)
    , m_dialogs(dialogs) {}

void SwitchActions::run(const QList<DockItem> &items, bool quitOthers,
                        const QList<KeepOpenApp> &keepOpen) {
    if (quitOthers)
        quitApps(items, keepOpen);
    openApps(items);
}

bool SwitchActions::confirmQuitOthers() {
    if (m_defaults.boolValue(confirmedQuitOthersKey, false))
        return true;
    if (!m_dialogs)
        return false;
    if (!m_dialogs->askToQuitOthers())
        return false;
    m_defaults.setValue(confirmedQuitOthersKey, true);
    return true;
}

std::optional<QString> SwitchActions::chooseOpenTarget() {
    if (!m_dialogs)
        return std::nullopt;
    const SwitchDialogs::OpenTargetAnswer answer = m_dialogs->askForOpenTarget();
    switch (answer.choice) {
    case SwitchDialogs::OpenTargetAnswer::Choice::address:
        return OpenTarget::webAddress(answer.text);
    case SwitchDialogs::OpenTargetAnswer::Choice::fileOrFolder:
        if (answer.text.isEmpty())
            return std::nullopt;
        return answer.text;
    case SwitchDialogs::OpenTargetAnswer::Choice::cancelled:
        break;
    }
    return std::nullopt;
}

void SwitchActions::quitApps(const QList<DockItem> &notIn, const QList<KeepOpenApp> &keepOpen) {
    QList<QuitPlan::RunningApp> running;
    const QList<platform::Workspace::RunningApplication> listed = m_workspace.runningApplications();
    running.reserve(listed.size());
    for (const platform::Workspace::RunningApplication &app : listed)
        running.append({app.bundleIdentifier, app.isRegular});

    // Only the applications side protects: a bundle kept as a file on the documents side is
    // not something the user asked to keep running.
    QSet<QString> dockApps;
    for (const DockItem &item : notIn) {
        if (item.kind == DockItem::Kind::application && item.bundleIdentifier)
            dockApps.insert(*item.bundleIdentifier);
    }

    QSet<QString> keptOpen;
    for (const KeepOpenApp &app : keepOpen)
        keptOpen.insert(app.id());

    const QString own = m_workspace.ownBundleIdentifier().value_or(AppIdentity::bundleIdentifier);
    const QList<QString> toQuit =
        QuitPlan::bundleIdentifiersToQuit(running, dockApps, keptOpen, own);
    // The workspace asks every instance with an identifier, so a second running instance must
    // not bring a second request.
    QSet<QString> asked;
    for (const QString &identifier : toQuit) {
        if (asked.contains(identifier))
            continue;
        asked.insert(identifier);
        m_workspace.terminate(identifier);
    }
}

void SwitchActions::openApps(const QList<DockItem> &items) {
    for (const DockItem &item : items) {
        if (item.kind == DockItem::Kind::spacer || item.opensWhenUsed != true)
            continue;
        const std::optional<QString> path = DockApplicator::resolveApplicationPath(
            m_workspace, item.bundleIdentifier, item.bookmarkPath);
        if (!path)
            continue;

        const std::optional<QUrl> target =
            item.openTarget ? OpenTarget::url(*item.openTarget) : std::nullopt;
        if (target) {
            m_workspace.open(*target, *path);
            continue;
        }
        // A running application keeps its windows and state: bringing it forward is what the
        // user expects, where launching again could reopen a fresh window.
        if (item.bundleIdentifier && m_workspace.activateRunningInstance(*item.bundleIdentifier))
            continue;
        m_workspace.openApplication(*path);
    }
}

} // namespace moorvane
