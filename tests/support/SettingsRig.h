/*
 * Builds a settings window over one store rig and fakes for everything else it reaches, then lets
 * a test inspect and drive that window. The constructor starts the store with a library and puts
 * the work Dock's items on the Dock. It also takes the live signature and connects switch
 * reporting to the fake notice. A test then changes any public field it needs and calls open().
 * open() builds the window from services(), so a change made after open() reaches the window only
 * through the dock-icon and login lambdas. view() needs an open window.
 */
#pragma once

// The settings window over one store and fakes of everything else it reaches: the shortcut
// registry, the displays, the switcher's notice, the file manager, the login item and the
// Dock-icon setting. Each test opens its own window.

#include "core/switching/DockSwitcher.h"
#include "fakes/FakeDisplaySource.h"
#include "fakes/FakeFileViewer.h"
#include "fakes/FakeShortcutRegistry.h"
#include "fakes/FakeSwitchNotice.h"
#include "support/ThreeDocks.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/settings/SettingsView.h"

#include <QtTest>
#include <memory>

namespace moorvane::testing {

// A login item the test sets up: its status, and whether the next change is refused.
struct FakeLoginItem {
    LoginItemStatus status = LoginItemStatus::notRegistered;
    // When set, setEnabled returns this text and leaves the status as it is.
    std::optional<QString> refusal;
    // Every argument given to setEnabled, refused ones included.
    QList<bool> requests;
    int openLoginItemsCalls = 0;

    // The status's numeric value makes each status give a different sentence, so a test can
    // compare what the window shows with sentence(status).
    static QString sentence(LoginItemStatus status) {
        return QStringLiteral("Sentence for status %1.").arg(static_cast<int>(status));
    }

    // The lambdas capture this, so they read and change this object's fields when the window calls
    // them; the object must outlive the control.
    LoginItemControl control() {
        return {.status = [this] { return status; },
                .statusDescription = [this] { return sentence(status); },
                .setEnabled =
                    [this](bool enabled) {
                        // Recorded before the refusal check, so a refused request still shows up
                        // here.
                        requests.append(enabled);
                        if (refusal) {
                            return refusal;
                        }
                        // Enabling gives enabled and disabling gives notRegistered, so a disable
                        // followed by an enable goes notRegistered, then enabled.
                        status =
                            enabled ? LoginItemStatus::enabled : LoginItemStatus::notRegistered;
                        return std::optional<QString>();
                    },
                .openLoginItems = [this] { ++openLoginItemsCalls; }};
    }
};

struct SettingsRig {
    StoreRig rig;
    ThreeDocks docks;
    fakes::FakeShortcutRegistry shortcuts;
    fakes::FakeDisplaySource displays;
    fakes::FakeSwitchNotice notice;
    fakes::FakeFileViewer files;
    // Built in the constructor, after rig.start() has made the switcher it reports on.
    std::unique_ptr<SwitchReporting> announcing;
    FakeLoginItem login;
    // When set, services() hands this to the window in place of login.control().
    std::optional<LoginItemControl> loginControl;
    bool showInDock = true;
    // Whether setVisible() takes the new value.
    bool dockIconObeys = true;
    // Every setVisible call, including ones made while dockIconObeys is false and showInDock stays
    // unchanged.
    QList<bool> dockIconRequests;
    std::optional<QString> version = QStringLiteral("1.4");
    std::optional<QString> build = QStringLiteral("27");
    QString applicationsFolder;
    QString drivenDock;
    DockChoiceControl dockChoice;
    KeepOpenPane::ChooseApplication chooseApplication;
    std::unique_ptr<SettingsWindow> window;

    // Without a library, the rig starts from the three docks' library.
    explicit SettingsRig(const std::optional<DockLibrary> &library = std::nullopt) {
        rig.start(library.value_or(docks.library()));
        // A Dock with no other items gets an empty list.
        rig.showOnDock(docks.work.items, docks.work.otherItems.value_or(QList<DockOtherItem>{}));
        // Taken after the Dock holds the work items, so the signature matches that state.
        rig.store->refreshLiveSignature();
        announcing = std::make_unique<SwitchReporting>(*rig.switcher, *rig.store, &notice, nullptr);
        displays.setDisplays({{16, 4, 77, QStringLiteral("Studio Display")},
                              {0, 0, 0, QStringLiteral("Built-in Display")}});
    }

    // Called on each open(), so it reads the rig's fields as they are at that moment.
    SettingsServices services() {
        return {.draft = *rig.draft,
                .shortcuts = shortcuts,
                .defaults = rig.defaults,
                .displays = displays,
                .switcher = *rig.switcher,
                .bundles = rig.bundles,
                .fileManager = files,
                .dockIcon = {.isVisible = [this] { return showInDock; },
                             .setVisible =
                                 [this](bool visible) {
                                     dockIconRequests.append(visible);
                                     if (dockIconObeys) {
                                         showInDock = visible;
                                     }
                                 }},
                .loginItem = loginControl.value_or(login.control()),
                .version = version,
                .build = build,
                .applicationsFolder = applicationsFolder,
                .drivenDock = drivenDock,
                .dockChoice = dockChoice,
                .chooseApplication = chooseApplication};
    }

    // Any earlier window is destroyed and replaced. A window that is never exposed only logs a
    // warning, so the test goes on and its own checks decide the result.
    SettingsWindow &open() {
        window = std::make_unique<SettingsWindow>(services());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            qWarning("the settings window did not show");
        }
        return *window;
    }

    // Dereferences the window, so open() must have been called first.
    SettingsView &view() const { return *window->view(); }
};

} // namespace moorvane::testing
