#pragma once

#include "core/model/DockItem.h"
#include "core/model/KeepOpenApp.h"
#include "core/switching/SwitchDialogs.h"
#include "core/switching/SwitchPlan.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace moorvane {

// What follows a successful apply: the other applications are asked to quit when the dock
// wants it, and the applications marked to open are opened or brought forward. Nothing here
// reports an error: a refused quit or a failed open leaves the apply successful.
class SwitchActions {
public:
    // The settings key that records that the user accepted quitting other applications.
    static inline const QString confirmedQuitOthersKey = QStringLiteral("confirmedQuitOthers");

    // The dialogs may be absent in a process without windows; then nothing is asked and
    // nothing is confirmed.
    SwitchActions(platform::Workspace &workspace, platform::UserDefaults &defaults,
                  SwitchDialogs *dialogs);

    void run(const QList<DockItem> &items, bool quitOthers, const QList<KeepOpenApp> &keepOpen);
    // What run() would do now, with the applications running at this moment; asks nothing.
    static SwitchPlan plan(const platform::Workspace &workspace, const QList<DockItem> &items,
                           bool quitOthers, const QList<KeepOpenApp> &keepOpen);

    // Whether quitting may be turned on, given to `confirmed` (at once when nothing has to be
    // asked); asks only until the user has once agreed.
    void confirmQuitOthers(const std::function<void(bool confirmed)> &confirmed);
    // The target the user chose for an application, or none, given to `chosen` once the user
    // has answered.
    void chooseOpenTarget(const std::function<void(const std::optional<QString> &target)> &chosen);

private:
    static QList<QString> appsToQuit(const platform::Workspace &workspace,
                                     const QList<DockItem> &notIn,
                                     const QList<KeepOpenApp> &keepOpen);
    static QList<SwitchPlan::Opening> appsToOpen(const platform::Workspace &workspace,
                                                 const QList<DockItem> &items);
    void openApp(const SwitchPlan::Opening &opening);

    platform::Workspace &m_workspace;
    platform::UserDefaults &m_defaults;
    SwitchDialogs *m_dialogs;
};

} // namespace moorvane
