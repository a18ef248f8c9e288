// Start-up, a second start and the menu commands, as a person meets them: which windows
// open, whether Moorvane shows in the task bar, and what the commands do to the store.

#include "app/ApplicationShell.h"
#include "app/MoorvaneCommands.h"
#include "core/switching/DockSwitcher.h"
#include "fakes/FakeActivationPolicy.h"
#include "fakes/FakeDisplaySource.h"
#include "fakes/FakeFileViewer.h"
#include "fakes/FakeShortcutRegistry.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"
#include "support/TrayIconWindow.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorRequests.h"
#include "ui/editor/EditorWindow.h"
#include "ui/settings/GeneralPane.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/tray/MenuBarContentView.h"

#include <QCheckBox>
#include <QLayout>
#include <QMenuBar>
#include <QtTest>
#include <optional>

using namespace moorvane;
using namespace moorvane::testing;
using Policy = platform::ActivationPolicy::Policy;

namespace {

// Gathers one started store with three docks, the fakes the shell talks to, and counters its
// callbacks bump, then builds one ApplicationShell over them. Members are built in declaration
// order, so everything that services refers to is ready before the constructor body fills services
// and then shell.
struct ShellRig {
    StoreRig rig;
    ThreeDocks docks;
    fakes::FakeShortcutRegistry shortcuts;
    fakes::FakeActivationPolicy policy;
    fakes::FakeDisplaySource displays;
    fakes::FakeFileViewer fileManager;
    // hints counts calls of the closeHint callback. displayChecks counts calls of the callback
    // handed to launch. Both start at zero for every rig.
    int hints = 0;
    int displayChecks = 0;
    // trayAvailable reads this flag through the captured this pointer. A test can therefore clear
    // it after construction and before launch, and the shell sees the new value.
    bool hasTray = true;
    // Held in an optional so it can be built in the constructor body, after initialPolicy has run.
    // Because it is declared before shell, it is destroyed after shell, so the shell never
    // outlives the services it was handed.
    std::optional<ApplicationShell::Services> services;
    std::unique_ptr<ApplicationShell> shell;

    // showInDock false writes the tray-only default. launchedAtLogin picks the launch kind that
    // initialPolicy is asked about. globalMenu is captured by value and reported as-is by the
    // globalMenu callback.
    explicit ShellRig(bool showInDock = true, bool launchedAtLogin = false, bool globalMenu = false)
        : policy(Policy::regular) {
        rig.start(docks.library());
        // Puts the work dock's items, and its other items or an empty list when it has none, on
        // the Dock. refreshLiveSignature then makes the store see that layout as live, which later
        // tests rely on when they treat work as on the Dock and unchanged.
        rig.showOnDock(docks.work.items, docks.work.otherItems.value_or(QList<DockOtherItem>{}));
        rig.store->refreshLiveSignature();
        // The tray-only default must be written before initialPolicy reads the defaults below.
        // Otherwise the starting policy would ignore it.
        if (!showInDock) {
            rig.defaults.setValue(QStringLiteral("showInDock"), false);
        }
        policy.setPolicy(ApplicationShell::initialPolicy(
            launchedAtLogin ? ApplicationShell::Launch::atLogin : ApplicationShell::Launch::normal,
            rig.defaults));
        // Designated initialisers fill the services in their declared order. closeHint and
        // trayAvailable capture this, so they update and read this rig's own counter and flag.
        services.emplace(ApplicationShell::Services{
            .settings = {.draft = *rig.draft,
                         .shortcuts = shortcuts,
                         .defaults = rig.defaults,
                         .displays = displays,
                         .switcher = *rig.switcher,
                         .bundles = rig.bundles,
                         .fileManager = fileManager},
            .policy = policy,
            .closeHint = [this] { ++hints; },
            .trayAvailable = [this] { return hasTray; },
            .globalMenu = [globalMenu] { return globalMenu; },
        });
        // Built only after services is emplaced, since the shell takes *services by reference.
        shell = std::make_unique<ApplicationShell>(*services);
    }

    // launch maps the bool onto the normal or atLogin start. launchAs passes any kind straight
    // through, with a callback that counts display checks and nullptr as the last argument.
    void launch(bool atLogin) {
        launchAs(atLogin ? ApplicationShell::Launch::atLogin : ApplicationShell::Launch::normal);
    }
    void launchAs(ApplicationShell::Launch how) {
        shell->launch(
            how, [this] { ++displayChecks; }, nullptr);
    }

    // Null until the scenes have made an editor. That is why editorOnScreen checks the pointer
    // first.
    EditorWindow *editor() const { return shell->scenes().editor(); }
    // The tray menu's entry of that text; null when it has none.
    QAction *trayEntry(const QString &text) const {
        // Compares the whole text, ellipsis character included, and returns the first match.
        // Callers that trigger the result without checking it depend on the exact text.
        for (QAction *action : shell->label().menu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
    // False both when no editor has been made and when one exists but is hidden or closed.
    bool editorOnScreen() const { return editor() && editor()->isVisible(); }
};

// Four passes of the event loop give the shell's deferred work, such as the policy change after a
// window closes, time to run before a check reads the result.
void settle() {
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
    }
}

// QApplication::topLevelWidgets also lists hidden windows. A request that quietly built a second,
// hidden editor would therefore still count as 2.
int editorWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return qobject_cast<const EditorWindow *>(window) != nullptr;
    }));
}

} // namespace

class ApplicationShellTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A normal start shows the editor, named main and titled Moorvane, without running the display
    // rules. The policy is polled with QTRY_COMPARE because it can settle a turn later.
    void aNormalStartOpensTheEditorWindow() {
        ShellRig s;
        s.launch(false);
        settle();
        QVERIFY(s.editorOnScreen());
        QCOMPARE(s.editor()->objectName(), QStringLiteral("main"));
        QCOMPARE(s.editor()->windowTitle(), QStringLiteral("Moorvane"));
        // As wide as it starts, as tall as what it holds.
        QCOMPARE(s.editor()->width(), 780);
        // The height follows the layout's size hint rather than a fixed figure, so it grows with
        // the content.
        QCOMPARE(s.editor()->height(), s.editor()->layout()->sizeHint().height());
        QCOMPARE(s.displayChecks, 0);
        QTRY_COMPARE(s.policy.policy(), Policy::regular);

        // Closing it leaves Moorvane in the tray, and says so once.
        s.editor()->close();
        // Closing the editor switches to accessory and fires the hint callback exactly once.
        settle();
        QCOMPARE(s.policy.policy(), Policy::accessory);
        QCOMPARE(s.hints, 1);
    }

    // The tray-only default makes the policy accessory before launch. The editor still opens, the
    // policy stays accessory, and closing it gives no hint because the application never showed in
    // the task bar.
    void aStartWithTrayOnlyNeverShowsInTheTaskBar() {
        ShellRig s(false);
        QCOMPARE(s.policy.policy(), Policy::accessory);
        s.launch(false);
        settle();
        QVERIFY(s.editorOnScreen());
        QCOMPARE(s.policy.policy(), Policy::accessory);
        s.editor()->close();
        settle();
        QCOMPARE(s.hints, 0);
    }

    // A login start runs the display callback once and shows no editor. The policy stays accessory
    // and no hint fires.
    void aLoginStartAppliesTheDisplayRulesAndOpensNoWindow() {
        ShellRig s(true, true);
        QCOMPARE(s.policy.policy(), Policy::accessory);
        s.launch(true);
        settle();
        QCOMPARE(s.displayChecks, 1);
        QVERIFY(!s.editorOnScreen());
        QCOMPARE(s.policy.policy(), Policy::accessory);
        QCOMPARE(s.hints, 0);
    }

    // A background start, built on the same login-start rig, neither runs the display callback nor
    // shows a window.
    void aStartByTheBusOpensNoWindowAndAppliesNoRule() {
        ShellRig s(true, true);
        s.launchAs(ApplicationShell::Launch::inBackground);
        settle();
        QCOMPARE(s.displayChecks, 0);
        QVERIFY(!s.editorOnScreen());
        QCOMPARE(s.policy.policy(), Policy::accessory);
    }

    // The launch kind is held as int in the column and compared as int. The last row puts the flag
    // in the first element, the program's own slot, where launchOf reads it as a normal start.
    void theStartIsReadFromTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("launch");
        const QString program = QStringLiteral("/usr/bin/moorvane-app");
        QTest::newRow("none") << QStringList{program} << int(ApplicationShell::Launch::normal);
        QTest::newRow("login item") << QStringList{program, QStringLiteral("--login-launch")}
                                    << int(ApplicationShell::Launch::atLogin);
        QTest::newRow("bus") << QStringList{program, QStringLiteral("--background")}
                             << int(ApplicationShell::Launch::inBackground);
        // A program that happens to be called so is no request.
        QTest::newRow("program's own name")
            << QStringList{QStringLiteral("--background")} << int(ApplicationShell::Launch::normal);
    }

    void theStartIsReadFromTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, launch);
        QCOMPARE(int(ApplicationShell::launchOf(arguments)), launch);
    }

    void withoutATrayTheEditorStandsInForIt_data() {
        QTest::addColumn<bool>("atLogin");
        QTest::newRow("normal start") << false;
        QTest::newRow("login start") << true;
    }

    // The tray is switched off after the rig is built but before launch. Both kinds of start then
    // show the editor, and a login start still runs the display rules exactly once.
    void withoutATrayTheEditorStandsInForIt() {
        QFETCH(bool, atLogin);
        ShellRig s(true, atLogin);
        s.hasTray = false;
        s.launch(atLogin);
        settle();
        QVERIFY(s.editorOnScreen());
        QCOMPARE(s.displayChecks, atLogin ? 1 : 0);
    }

    // After a close, reopen shows the editor again, asks the fake policy to activate at least
    // once, and goes back to regular.
    void aSecondStartBringsBackAClosedEditor() {
        ShellRig s;
        s.launch(false);
        settle();
        s.editor()->close();
        settle();
        QVERIFY(!s.editorOnScreen());

        s.shell->reopen();
        settle();
        QVERIFY(s.editorOnScreen());
        QVERIFY(s.policy.activations() > 0);
        QCOMPARE(s.policy.policy(), Policy::regular);
    }

    // Qt's own tray icon window is on screen beside the editor, as on an X11 desktop.
    void theTrayIconIsNoWindowOfTheUsers_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("tray only keeps the tray icon") << QStringLiteral("tray only");
        QTest::newRow("closing the editor says Moorvane still runs") << QStringLiteral("close");
        QTest::newRow("a second start brings the editor back") << QStringLiteral("reopen");
    }

    // A tray icon window is shown before launch and stays on screen for every step. In the
    // tray-only step, clicking the toggle hides the editor and the settings window but leaves the
    // tray icon visible. The other steps check that the icon window does not keep the application
    // regular after the editor closes.
    void theTrayIconIsNoWindowOfTheUsers() {
        QFETCH(QString, step);
        ShellRig s;
        std::unique_ptr<QWidget> trayIcon = x11TrayIconWindow();
        trayIcon->show();
        s.launch(false);
        settle();
        // Polled, because the switch to regular may come a turn after the editor appears.
        QTRY_COMPARE(s.policy.policy(), Policy::regular);

        if (step == QLatin1String("tray only")) {
            s.shell->scenes().openSettings();
            QTest::mouseClick(s.shell->scenes().settings()->view()->generalPane()->dockToggle(),
                              Qt::LeftButton);
            settle();
            QVERIFY(!s.editorOnScreen());
            QVERIFY(!s.shell->scenes().settings()->isVisible());
            QVERIFY(trayIcon->isVisible());
            return;
        }
        s.editor()->close();
        settle();
        // The tray icon window is still shown here, yet the policy goes to accessory. So that
        // window does not count as a user window.
        QCOMPARE(s.policy.policy(), Policy::accessory);
        QCOMPARE(s.hints, 1);
        // The hint is also recorded in the defaults under didShowCloseHint.
        QCOMPARE(s.rig.defaults.value(QStringLiteral("didShowCloseHint")), QVariant(true));
        if (step == QLatin1String("reopen")) {
            s.shell->reopen();
            settle();
            QVERIFY(s.editorOnScreen());
            QCOMPARE(s.policy.policy(), Policy::regular);
        }
    }

    // The window is only minimised, not closed, before reopen, so reopen must also undo the
    // minimised state.
    void aSecondStartRestoresAMinimisedEditor() {
        ShellRig s;
        s.launch(false);
        settle();
        s.editor()->setWindowState(Qt::WindowMinimized);
        s.shell->reopen();
        settle();
        QVERIFY(!s.editor()->isMinimized());
    }

    // Whoever asks for the editor (a second start, which the bus's present call also is, or the
    // tray's "Manage Docks…") gets the one editor window back, not another one.
    void aRequestForTheEditorBringsTheOneEditorForward_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("second start, closed") << QStringLiteral("reopen") << false;
        QTest::newRow("second start, minimised") << QStringLiteral("reopen") << true;
        QTest::newRow("Manage Docks…, closed") << QStringLiteral("tray") << false;
        QTest::newRow("Manage Docks…, minimised") << QStringLiteral("tray") << true;
    }

    // Takes the editor pointer and the activation count before the request. Whichever path makes
    // the request, the same editor object must come back as the only EditorWindow, on screen and
    // not minimised, with more activations than before.
    void aRequestForTheEditorBringsTheOneEditorForward() {
        QFETCH(QString, from);
        QFETCH(bool, minimised);
        ShellRig s;
        s.launch(false);
        settle();
        EditorWindow *editor = s.editor();
        if (minimised) {
            editor->setWindowState(Qt::WindowMinimized);
        } else {
            editor->close();
        }
        settle();
        const int activations = s.policy.activations();

        if (from == QLatin1String("reopen")) {
            s.shell->reopen();
        } else {
            // trayEntry returns null when no entry has this exact text, so a renamed entry would
            // make this call crash rather than fail cleanly.
            s.trayEntry(QStringLiteral("Manage Docks…"))->trigger();
        }
        settle();
        QCOMPARE(s.editor(), editor);
        QCOMPARE(editorWindows(), 1);
        QVERIFY(s.editorOnScreen());
        QVERIFY(!editor->isMinimized());
        QVERIFY(s.policy.activations() > activations);
    }

    // From another window, New Dock and Add Application ask the editor and bring it forward.
    void newDockAndAddApplicationAskTheEditorAndBringItForward_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("newDock");
        QTest::newRow("New Dock") << QKeySequence(Qt::CTRL | Qt::Key_N) << true;
        QTest::newRow("Add Application…")
            << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A) << false;
    }

    // The editor is closed and the settings window holds focus when the keys arrive. The request
    // flags are read before settle, so the key press must record the request at once. Only showing
    // the editor may wait for the event loop.
    void newDockAndAddApplicationAskTheEditorAndBringItForward() {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, newDock);
        ShellRig s;
        s.launch(false);
        settle();
        EditorWindow *editor = s.editor();
        editor->close();
        s.shell->openSettings();
        SettingsWindow *settings = s.shell->scenes().settings();
        settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QVERIFY(!s.editorOnScreen());

        QTest::keySequence(settings, keys);
        QCOMPARE(editor->requests().wantsNewDockName(), newDock);
        QCOMPARE(editor->requests().wantsAddApp(), !newDock);
        settle();
        QVERIFY(s.editorOnScreen());
        QCOMPARE(s.editor(), editor);
        QCOMPARE(editorWindows(), 1);
    }

    // The shell's editor commands are the editor's own object. Every one of them must appear among
    // the actions of some QMenu child of the editor.
    void saveChangesAndUseThisDockFollowTheDraft() {
        ShellRig s;
        s.launch(false);
        settle();
        EditorCommands *commands = s.shell->commands().editorCommands();
        QCOMPARE(commands, &s.editor()->commands());
        // The menus (of the bar where the desktop has a global menu, else of the window) hold
        // the editor's own commands.
        QList<QAction *> menuActions;
        for (const QMenu *menu : s.editor()->findChildren<QMenu *>()) {
            menuActions += menu->actions();
        }
        for (QAction *command : commands->all()) {
            QVERIFY(menuActions.contains(command));
        }
        // Work is on the Dock and unchanged: nothing to save, nothing to use.
        QVERIFY(!commands->saveChanges()->isEnabled());
        QVERIFY(!commands->useThisDock()->isEnabled());

        // An edit of the active dock is applied by saving it.
        commands->addSpacer()->trigger();
        QCOMPARE(s.rig.draft->items().last().kind, DockItem::Kind::spacer);
        QVERIFY(commands->saveChanges()->isEnabled());
        QVERIFY(!commands->useThisDock()->isEnabled());
        s.editor()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.editor()));
        // Ctrl+S is sent only after the editor is active, so the window's shortcut can fire. The
        // save clears the dirty flag and makes the Dock's signature match the first profile's
        // layout signature.
        QTest::keySequence(s.editor(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(!s.rig.draft->isDirty());
        QCOMPARE(s.rig.dockSignature(), s.rig.store->library().profiles.first().layoutSignature());

        // Another dock selected: it can be used.
        s.rig.draft->select(s.docks.play.id);
        QVERIFY(commands->useThisDock()->isEnabled());
        commands->useThisDock()->trigger();
        QCOMPARE(s.rig.store->library().activeProfileID, std::optional<QUuid>(s.docks.play.id));
        QVERIFY(!commands->useThisDock()->isEnabled());
    }

    // Ctrl+Comma sent to the active editor creates the settings window, shows it, and gives it a
    // size of 700 by 480.
    void settingsOpenWithTheirShortcut() {
        ShellRig s;
        s.launch(false);
        settle();
        s.editor()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.editor()));
        QTest::keySequence(s.editor(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        SettingsWindow *settings = s.shell->scenes().settings();
        QVERIFY(settings);
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->size(), QSize(700, 480));
    }

    // Clicking the checked toggle writes showInDock false, hides both windows and switches to
    // accessory. When settings opens again, the toggle is unchecked, following the stored default.
    void turningTheDockIconOffInSettingsHidesEveryWindow() {
        ShellRig s;
        s.launch(false);
        settle();
        s.shell->scenes().openSettings();
        SettingsWindow *settings = s.shell->scenes().settings();
        QCheckBox *toggle = settings->view()->generalPane()->dockToggle();
        QVERIFY(toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        settle();
        QCOMPARE(s.rig.defaults.value(QStringLiteral("showInDock")), QVariant(false));
        QVERIFY(!settings->isVisible());
        QVERIFY(!s.editorOnScreen());
        QCOMPARE(s.policy.policy(), Policy::accessory);

        // Opened again, it shows the setting as it stays.
        s.shell->scenes().openSettings();
        QVERIFY(!toggle->isChecked());
    }

    void theMenuBarStaysOutOfTheWindowWithoutAGlobalMenu() {
        ShellRig s;
        s.launch(false);
        settle();
        // A bar is made only for a global menu; the window answers the keys without one.
        if (QMenuBar *bar = s.shell->commands().menuBar()) {
            QCOMPARE(bar->parentWidget(), s.editor());
            QVERIFY(bar->isNativeMenuBar() || !bar->isVisible());
        }
    }

    void theTrayOffersSettingsWhereNoGlobalMenuDoes_data() {
        QTest::addColumn<bool>("globalMenu");
        QTest::newRow("no global menu") << false;
        QTest::newRow("a global menu") << true;
    }

    // No launch happens here, so the tray menu already exists once the shell is built. Quit is
    // always the last entry. Without a global menu, Settings… sits just above it as the shell's
    // own settings command, and triggering it opens settings and activates the application.
    void theTrayOffersSettingsWhereNoGlobalMenuDoes() {
        QFETCH(bool, globalMenu);
        ShellRig s(true, false, globalMenu);
        QStringList texts;
        QAction *settingsEntry = nullptr;
        for (QAction *action : s.shell->label().menu()->actions()) {
            texts.append(action->text());
            if (action->text() == QStringLiteral("Settings…")) {
                settingsEntry = action;
            }
        }
        // texts.last() requires a non-empty menu. It would assert on an empty list rather than
        // fail the comparison.
        QCOMPARE(texts.last(), QStringLiteral("Quit Moorvane"));
        if (globalMenu) {
            QVERIFY(!settingsEntry);
            return;
        }
        QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("Settings…"));
        QCOMPARE(settingsEntry, s.shell->commands().settings());
        settingsEntry->trigger();
        SettingsWindow *settings = s.shell->scenes().settings();
        QVERIFY(settings);
        QVERIFY(settings->isVisible());
        QVERIFY(s.policy.activations() > 0);
    }

    void theCommandsAnswerTheirKeysInTheSettingsWindow_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("New Dock") << QKeySequence(Qt::CTRL | Qt::Key_N) << QStringLiteral("new");
        QTest::newRow("Add Application…")
            << QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A) << QStringLiteral("add");
        QTest::newRow("Quit Moorvane")
            << QKeySequence(Qt::CTRL | Qt::Key_Q) << QStringLiteral("quit");
    }

    // The spy is made before any keys are sent, so a quit request is counted. Each row checks all
    // three effects, so a key that set off the wrong command fails too.
    void theCommandsAnswerTheirKeysInTheSettingsWindow() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        ShellRig s;
        s.launch(false);
        settle();
        QSignalSpy quit(s.shell.get(), &ApplicationShell::quitRequested);
        s.shell->openSettings();
        SettingsWindow *settings = s.shell->scenes().settings();
        settings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(settings));

        QTest::keySequence(settings, keys);
        QCOMPARE(s.editor()->requests().wantsNewDockName(), effect == QLatin1String("new"));
        QCOMPARE(s.editor()->requests().wantsAddApp(), effect == QLatin1String("add"));
        QCOMPARE(quit.size(), effect == QLatin1String("quit") ? 1 : 0);
    }

    // Ctrl+W closes either window. Escape closes the settings window but leaves the editor open.
    void windowsCloseFromTheKeyboard_data() {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("closes");
        const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
        const QKeySequence escape(Qt::Key_Escape);
        QTest::newRow("editor, Ctrl+W") << true << ctrlW << true;
        QTest::newRow("editor, Escape") << true << escape << false;
        QTest::newRow("settings, Ctrl+W") << false << ctrlW << true;
        QTest::newRow("settings, Escape") << false << escape << true;
    }

    void windowsCloseFromTheKeyboard() {
        QFETCH(bool, editor);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, closes);
        ShellRig s;
        s.launch(false);
        settle();
        QWidget *shown = editor ? static_cast<QWidget *>(&s.shell->scenes().openEditor())
                                : static_cast<QWidget *>(&s.shell->scenes().openSettings());
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        // Keys go to the focused widget when there is one and to the window otherwise, so they
        // travel the way a real key press would.
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : shown, keys);
        settle();
        QCOMPARE(shown->isVisible(), !closes);
    }

    // Also runs without launch. The tray entry is the very QAction the shell exposes as quit,
    // carrying Ctrl+Q, and triggering it emits quitRequested exactly once.
    void quitFromTheMenuAsksTheApplicationToEnd() {
        ShellRig s;
        QSignalSpy quit(s.shell.get(), &ApplicationShell::quitRequested);
        QAction *entry = s.trayEntry(QStringLiteral("Quit Moorvane"));
        // The tray shows the application's command itself, with its keys.
        QCOMPARE(entry, s.shell->commands().quit());
        QVERIFY(entry->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q));
        entry->trigger();
        QCOMPARE(quit.size(), 1);
    }
};

MOORVANE_TEST_MAIN(ApplicationShellTest)
#include "tst_application_shell.moc"
