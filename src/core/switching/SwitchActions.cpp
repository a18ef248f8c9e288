/*
 * Carries out what a switch asks of running applications. plan works out, from the workspace and
 * the dock's items, which identifiers to quit and which items to open; run then asks the workspace
 * to quit those and then open these. The two question helpers ask through the optional dialogs and
 * answer false or none when there are none. confirmQuitOthers stores a yes in the user defaults,
 * so the user is asked only until they agree once.
 */
#include "core/switching/SwitchActions.h"

#include "core/AppIdentity.h"
#include "core/model/ApplicationPath.h"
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
    // Every quit request goes out before any item is opened.
    const SwitchPlan planned = plan(m_workspace, items, quitOthers, keepOpen);
    for (const QString &identifier : planned.toQuit)
        m_workspace.terminate(identifier);
    for (const SwitchPlan::Opening &opening : planned.toOpen)
        openApp(opening);
}

SwitchPlan SwitchActions::plan(const platform::Workspace &workspace, const QList<DockItem> &items,
                               bool quitOthers, const QList<KeepOpenApp> &keepOpen) {
    SwitchPlan result;
    // Without quitOthers nothing is quit, but openings are planned either way; plan is static and
    // only reads the workspace, so it can be called without acting.
    if (quitOthers)
        result.toQuit = appsToQuit(workspace, items, keepOpen);
    result.toOpen = appsToOpen(workspace, items);
    return result;
}

void SwitchActions::confirmQuitOthers(const std::function<void(bool confirmed)> &confirmed) {
    // A yes given once is stored under confirmedQuitOthersKey, so later calls answer true at once
    // without a dialog.
    if (m_defaults.boolValue(confirmedQuitOthersKey, false)) {
        confirmed(true);
        return;
    }
    // With no dialogs to ask through, the answer is a refusal.
    if (!m_dialogs) {
        confirmed(false);
        return;
    }
    m_dialogs->askToQuitOthers([this, confirmed](bool turnedOn) {
        if (turnedOn) {
            // Only a yes is stored; a no leaves the key unset, so the question comes back next
            // time.
            m_defaults.setValue(confirmedQuitOthersKey, true);
        }
        confirmed(turnedOn);
    });
}

void SwitchActions::chooseOpenTarget(
    const std::function<void(const std::optional<QString> &target)> &chosen) {
    // Without dialogs the caller gets none, just as for a cancel.
    if (!m_dialogs) {
        chosen(std::nullopt);
        return;
    }
    m_dialogs->askForOpenTarget([chosen](const SwitchDialogs::OpenTargetAnswer &answer) {
        switch (answer.choice) {
        case SwitchDialogs::OpenTargetAnswer::Choice::address:
            // OpenTarget::webAddress trims the text and gives none when it is not a web address.
            chosen(OpenTarget::webAddress(answer.text));
            return;
        case SwitchDialogs::OpenTargetAnswer::Choice::fileOrFolder:
            // A file or folder is passed on as given; empty text counts as no choice.
            chosen(answer.text.isEmpty() ? std::nullopt : std::optional<QString>(answer.text));
            return;
        case SwitchDialogs::OpenTargetAnswer::Choice::cancelled:
            break;
        }
        // Reached only on cancel, since every other case returns.
        chosen(std::nullopt);
    });
}

QList<QString> SwitchActions::appsToQuit(const platform::Workspace &workspace,
                                         const QList<DockItem> &notIn,
                                         const QList<KeepOpenApp> &keepOpen) {
    QList<QuitPlan::RunningApp> running;
    // Copied into QuitPlan's own shape, so the choice itself is made without the workspace.
    const QList<platform::Workspace::RunningApplication> listed = workspace.runningApplications();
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

    // When the workspace cannot name its own identifier, the built-in one is used, so Moorvane is
    // still left off the list.
    const QString own = workspace.ownBundleIdentifier().value_or(AppIdentity::bundleIdentifier);
    // The workspace asks every instance with an identifier, so a second running instance must
    // not bring a second request.
    QList<QString> toQuit;
    QSet<QString> asked;
    // QuitPlan lists an identifier once per running instance; the asked set keeps the first and
    // drops repeats, so the order still follows the running list.
    for (const QString &identifier :
         QuitPlan::bundleIdentifiersToQuit(running, dockApps, keptOpen, own)) {
        if (asked.contains(identifier))
            continue;
        asked.insert(identifier);
        toQuit.append(identifier);
    }
    return toQuit;
}

QList<SwitchPlan::Opening> SwitchActions::appsToOpen(const platform::Workspace &workspace,
                                                     const QList<DockItem> &items) {
    QList<SwitchPlan::Opening> openings;
    // Listing the running applications reads every process: only done when something opens.
    std::optional<QSet<QString>> running;
    for (const DockItem &item : items) {
        // Spacers and items whose opensWhenUsed is not true are skipped.
        if (item.kind == DockItem::Kind::spacer || item.opensWhenUsed != true)
            continue;
        const std::optional<QString> path =
            ApplicationPath::resolve(workspace, item.bundleIdentifier, item.bookmarkPath);
        // An item whose application path cannot be resolved is left out, with no error.
        if (!path)
            continue;
        // Built at most once, on the first item that will really open, and reused for the rest.
        if (!running) {
            running.emplace();
            for (const platform::Workspace::RunningApplication &app :
                 workspace.runningApplications()) {
                if (app.bundleIdentifier)
                    running->insert(*app.bundleIdentifier);
            }
        }
        // The last field says whether an instance was running when the plan was made; an
        // openTarget that OpenTarget::url rejects opens the application with no target.
        openings.append({item, *path,
                         item.openTarget ? OpenTarget::url(*item.openTarget) : std::nullopt,
                         item.bundleIdentifier && running->contains(*item.bundleIdentifier)});
    }
    return openings;
}

void SwitchActions::openApp(const SwitchPlan::Opening &opening) {
    // With a target the application is asked to open it whether or not it runs; bringing a running
    // instance forward is only tried when there is no target.
    if (opening.target) {
        m_workspace.open(*opening.target, opening.applicationPath);
        return;
    }
    // A running application keeps its windows and state: bringing it forward is what the
    // user expects, where launching again could reopen a fresh window. Asked again here, as
    // the application may have ended since the plan was made.
    const std::optional<QString> &identifier = opening.item.bundleIdentifier;
    if (identifier && m_workspace.activateRunningInstance(*identifier))
        return;
    m_workspace.openApplication(opening.applicationPath);
}

} // namespace moorvane
