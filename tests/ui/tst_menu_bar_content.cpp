// The tray item's menu: the docks with their check and shortcuts, the fixed entries, what
// choosing a dock does to the editor's draft, and the prompt that saves the live Dock.

#include "core/shortcuts/HotkeyNames.h"
#include "fakes/FakeShortcutRegistry.h"
#include "support/ModalDriver.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"
#include "ui/tray/MenuBarContentView.h"
#include "ui/dialogs/NamePrompt.h"
#include "ui/dialogs/SaveLiveDockPrompt.h"
#include "ui/settings/ShortcutRecorder.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Starts a store rig on the three-dock library and puts Work's items on the Dock. It then builds
// the menu over the rig's draft, the fake shortcuts and the switcher. The three counters tally the
// fixed entries' actions.
struct MenuRig {
    StoreRig rig;
    ThreeDocks docks;
    fakes::FakeShortcutRegistry shortcuts;
    // Each counter is raised once per call of its action.
    int saveLive = 0;
    int manage = 0;
    int quit = 0;
    // The application's own command, which the menu shows as it is.
    QAction quitCommand{QStringLiteral("Quit Moorvane")};
    // Declared last so it is destroyed first, before the rig, shortcuts and quitCommand it refers
    // to.
    std::unique_ptr<MenuBarContentView> menu;

    MenuRig() {
        rig.start(docks.library());
        // Work may have no other items; value_or passes an empty list then.
        rig.showOnDock(docks.work.items, docks.work.otherItems.value_or(QList<DockOtherItem>{}));
        // Taken after the Dock shows Work's layout, so the store's record of the live Dock matches
        // it.
        rig.store->refreshLiveSignature();
        // quitCommand is the context object, so the connection ends with the action itself.
        QObject::connect(&quitCommand, &QAction::triggered, &quitCommand, [this] { ++quit; });
        // The two callbacks only count; quit is handed over as the QAction, so the menu shows that
        // same action.
        menu = std::make_unique<MenuBarContentView>(
            *rig.draft, shortcuts, *rig.switcher,
            MenuBarContentView::Actions{.saveLiveDock = [this] { ++saveLive; },
                                        .manageDocks = [this] { ++manage; },
                                        .quit = &quitCommand});
    }

    // The entries as the user reads them; "-" for a separator, "✓" after a checked one.
    QStringList entries() const {
        QStringList texts;
        // Walks the menu's actions in display order.
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator()) {
                texts << QStringLiteral("-");
            } else {
                texts << action->text() + (action->isChecked() ? QStringLiteral(" ✓") : QString());
            }
        }
        return texts;
    }

    // Matches the exact text without the " ✓" mark; returns nullptr when no entry has it, which
    // lets QTRY_VERIFY poll until an entry appears.
    QAction *entry(const QString &text) const {
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
};

// The tail that follows the docks and their separator, in the same "-" notation as entries().
const QStringList fixedEntries{QStringLiteral("Save Current Dock as New Dock…"),
                               QStringLiteral("-"), QStringLiteral("Manage Docks…"),
                               QStringLiteral("-"), QStringLiteral("Quit Moorvane")};

} // namespace

class MenuBarContentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsTheDocksInOrderWithTheActiveOneChecked() {
        MenuRig m;
        // Selecting another dock in the editor moves no check: the check is the Dock's.
        m.rig.draft->select(m.docks.play.id);
        // Docks appear in library order, Work, Home and Play, and only Work is checked, even
        // though the editor now selects Play.
        QCOMPARE(m.entries(), QStringList({QStringLiteral("Work ✓"), QStringLiteral("Home"),
                                           QStringLiteral("Play"), QStringLiteral("-")}) +
                                  fixedEntries);
        // The very QAction passed in, not a copy with the same text.
        QCOMPARE(m.entry(QStringLiteral("Quit Moorvane")), &m.quitCommand);
    }

    // What a screen reader reads for the entry is what the person typed: "&" is no mnemonic.
    void namesShowAsTyped_data() {
        // The rows cover a lone ampersand, a doubled one, a trailing one, and HTML that must not
        // be rendered.
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry");
        QTest::newRow("two ampersands") << QStringLiteral("R&&D");
        QTest::newRow("ampersand last") << QStringLiteral("Salt &");
        QTest::newRow("markup") << QStringLiteral("<a href=\"https://example.org\">Evil</a>");
    }

    void namesShowAsTyped() {
        QFETCH(QString, name);
        MenuRig m;
        // Renamed, committed and saved so the library holds the new name before the menu is
        // rebuilt.
        m.rig.draft->rename(name);
        m.rig.draft->commitName();
        QVERIFY(m.rig.draft->save().ok());
        m.menu->rebuild();
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m.menu.get());
        QVERIFY(menu);
        // The dock entry's position among the actions is used as its index among the accessible
        // children.
        const int index = int(m.menu->actions().indexOf(m.menu->dockEntry(m.docks.work.id)));
        QVERIFY(index >= 0);
        // The spoken name is exactly the typed text, with no ampersand removed and no markup
        // interpreted.
        QCOMPARE(menu->child(index)->text(QAccessible::Name), name);
    }

    // A very long name ends in "…", so the check and the shortcut stay on screen; a screen
    // reader still reads it whole.
    void aLongNameIsShortened_data() {
        QTest::addColumn<QString>("name");
        // Eight copies of a phrase ending in a space: a long name with word breaks and a trailing
        // space.
        QTest::newRow("words")
            << QStringLiteral("Everything I use on Mondays & Tuesdays ").repeated(8);
        // 300 letters with no break, so shortening cannot rely on spaces.
        QTest::newRow("one word") << QString(300, QLatin1Char('W'));
    }

    void aLongNameIsShortened() {
        QFETCH(QString, name);
        MenuRig m;
        // A shortcut is recorded so the entry's width also has to leave room for it.
        m.shortcuts.record(HotkeyNames::dock(m.docks.work.id), QStringLiteral("Ctrl+Alt+1"));
        m.rig.draft->rename(name);
        m.rig.draft->commitName();
        QVERIFY(m.rig.draft->save().ok());
        m.menu->rebuild();
        // The hint must stay within 320 plus 200 pixels; on failure the message prints the actual
        // width.
        QVERIFY2(m.menu->sizeHint().width() <= 320 + 200,
                 qPrintable(QString::number(m.menu->sizeHint().width())));
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m.menu.get());
        const int index = int(m.menu->actions().indexOf(m.menu->dockEntry(m.docks.work.id)));
        // The trailing space of the "words" row is expected to be gone from the spoken name.
        QCOMPARE(menu->child(index)->text(QAccessible::Name), name.trimmed());
    }

    // Title, message, field and buttons, as the prompt shows them top to bottom.
    void thePromptReadsAsItShows() {
        NamePrompt prompt(
            QStringLiteral("Save Current Dock as New Dock"),
            QStringLiteral("Moorvane saves the apps and spacers that are on your Dock now."),
            QStringLiteral("Save Dock"));
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&prompt);
        QStringList read;
        for (int i = 0; i < reader->childCount(); ++i) {
            read << reader->child(i)->text(QAccessible::Name);
        }
        // Only the first three children are compared; the field is read by its label, "Name".
        QCOMPARE(read.mid(0, 3),
                 (QStringList{QStringLiteral("Save Current Dock as New Dock"),
                              QStringLiteral("Moorvane saves the apps and spacers that are on your "
                                             "Dock now."),
                              QStringLiteral("Name")}));
    }

    void followsTheLibrary() {
        MenuRig m;
        // A new dock created through the draft; the menu picks it up later, so the lookup polls.
        QVERIFY(m.rig.draft->createDock(QStringLiteral("Travel")).ok());
        QTRY_VERIFY(m.entry(QStringLiteral("Travel")));
        // A new dock is listed but does not take the check from Work.
        QVERIFY(!m.entry(QStringLiteral("Travel"))->isChecked());
    }

    void showsTheRecordedShortcut_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QKeySequence>("shown");
        // Nothing recorded, so the entry shows an empty sequence.
        QTest::newRow("none") << QString() << QKeySequence();
        QTest::newRow("recorded") << QStringLiteral("Ctrl+Alt+1")
                                  << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1);
    }

    void showsTheRecordedShortcut() {
        QFETCH(QString, recorded);
        QFETCH(QKeySequence, shown);
        MenuRig m;
        // The "none" row records nothing at all.
        if (!recorded.isEmpty()) {
            m.shortcuts.record(HotkeyNames::dock(m.docks.home.id), recorded);
        }
        // Recorded while the menu was closed: shown the next time it opens.
        Q_EMIT m.menu->aboutToShow();
        QCOMPARE(m.menu->dockEntry(m.docks.home.id)->shortcut(), shown);
        // Work never had a shortcut recorded, so it shows none.
        QCOMPARE(m.menu->dockEntry(m.docks.work.id)->shortcut(), QKeySequence());
    }

    void noShortcutWhileARecorderRecords() {
        MenuRig m;
        m.shortcuts.record(HotkeyNames::dock(m.docks.home.id), QStringLiteral("Ctrl+Alt+1"));
        // Records for a different name; while it is recording, no dock entry shows a shortcut, not
        // even Home's recorded one.
        ShortcutRecorder recorder(QStringLiteral("dock-elsewhere"), m.shortcuts);
        recorder.show();
        recorder.activateWindow();
        recorder.findChild<QKeySequenceEdit *>()->setFocus();
        // Focus reaches the key sequence edit through the event loop, so the check polls until
        // recording begins.
        QTRY_VERIFY(recorder.isRecording());
        m.menu->rebuild();
        QCOMPARE(m.menu->dockEntry(m.docks.home.id)->shortcut(), QKeySequence());
    }

    void everyDockIsDisabledWhileOneIsApplied() {
        MenuRig m;
        bool disabledWhileApplying = false;
        // The fake processes run this while the chosen dock is being applied.
        m.rig.processes.setWhileRunning([&m, &disabledWhileApplying] {
            // What the menu shows if the user opens it now.
            m.menu->rebuild();
            // Both dock entries are disabled, while Manage Docks stays usable.
            disabledWhileApplying = !m.menu->dockEntry(m.docks.home.id)->isEnabled() &&
                                    !m.menu->dockEntry(m.docks.work.id)->isEnabled() &&
                                    m.entry(QStringLiteral("Manage Docks…"))->isEnabled();
        });
        m.menu->dockEntry(m.docks.home.id)->trigger();
        QVERIFY(disabledWhileApplying);
        // The entry is enabled again once the apply has ended.
        QTRY_VERIFY(m.menu->dockEntry(m.docks.home.id)->isEnabled());
    }

    void choosingTheSelectedDockSavesAndAppliesItsEdits() {
        MenuRig m;
        m.rig.draft->select(m.docks.home.id);
        m.rig.draft->addSpacer();
        // The added spacer leaves the draft with unsaved edits.
        QVERIFY(m.rig.draft->isDirty());

        m.menu->dockEntry(m.docks.home.id)->trigger();
        QCOMPARE(m.rig.store->library().activeProfileID, std::optional<QUuid>(m.docks.home.id));
        QVERIFY(!m.rig.draft->isDirty());
        // The spacer reached the saved dock and the Dock.
        QCOMPARE(m.rig.libraryOnDisk().profiles.at(1).items.size(), m.docks.home.items.size() + 1);
        // The Dock now shows Home's saved layout, spacer included.
        QCOMPARE(m.rig.dockSignature(), m.rig.store->library().profiles.at(1).layoutSignature());
        QTRY_VERIFY(m.menu->dockEntry(m.docks.home.id)->isChecked());
    }

    // The edits in the editor are kept, saved with their dock, as choosing another dock in
    // the editor keeps them; the other dock is used as it was saved.
    void choosingAnotherDockAppliesItsSavedLayoutAndKeepsTheEdits() {
        MenuRig m;
        m.rig.draft->select(m.docks.home.id);
        m.rig.draft->addSpacer();

        // Play is chosen while Home has unsaved edits in the editor.
        m.menu->dockEntry(m.docks.play.id)->trigger();
        QCOMPARE(m.rig.store->library().activeProfileID, std::optional<QUuid>(m.docks.play.id));
        QCOMPARE(m.rig.draft->selectedProfileID(), m.docks.play.id);
        QCOMPARE(m.rig.dockSignature(), m.docks.play.layoutSignature());
        QVERIFY(!m.rig.draft->isDirty());
        // Read back from disk, so it shows Home as saved, not as held in memory.
        const DockProfile home = m.rig.libraryOnDisk().profiles.at(1);
        QCOMPARE(home.id, m.docks.home.id);
        QCOMPARE(home.items.size(), m.docks.home.items.size() + 1);
        // The edit that was kept is the spacer, appended at the end.
        QCOMPARE(home.items.last().kind, DockItem::Kind::spacer);
    }

    void aRefusedApplyLeavesTheCheckWhereItWas() {
        MenuRig m;
        // Every flush now fails with this message, so choosing Home cannot be carried through.
        m.rig.domain.failFlushes(QStringLiteral("disk full"));
        m.menu->dockEntry(m.docks.home.id)->trigger();
        QTRY_VERIFY(!m.menu->dockEntry(m.docks.home.id)->isChecked());
        QVERIFY(m.menu->dockEntry(m.docks.work.id)->isChecked());
        // The failure is presented to the user exactly once.
        QCOMPARE(m.rig.presenter.presented().size(), 1);
    }

    void theFixedEntriesCallTheirActions() {
        MenuRig m;
        m.entry(QStringLiteral("Save Current Dock as New Dock…"))->trigger();
        m.entry(QStringLiteral("Manage Docks…"))->trigger();
        m.entry(QStringLiteral("Quit Moorvane"))->trigger();
        // Each fixed entry calls its own action once, with no crossover.
        QCOMPARE(m.saveLive, 1);
        QCOMPARE(m.manage, 1);
        QCOMPARE(m.quit, 1);
    }

    void savingTheLiveDock_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("made");
        // Surrounding spaces are trimmed from the name the dock is saved under.
        QTest::newRow("named") << true << QStringLiteral("  Evening  ")
                               << QStringLiteral("Evening");
        // Escape cancels, so no dock is made and the expected name is empty.
        QTest::newRow("cancelled") << false << QStringLiteral("Evening") << QString();
    }

    void savingTheLiveDock() {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QString, made);
        MenuRig m;
        // Counted first so the check can tell whether a profile was added.
        const qsizetype before = m.rig.store->library().profiles.size();
        int activations = 0;
        bool fieldHadFocus = false;
        ModalDriver driver;
        // Drives the NamePrompt: it waits for focus in the field, types the name, then confirms or
        // cancels.
        driver.start<NamePrompt>([&](NamePrompt &prompt) {
            // The window manager activates the prompt a moment after it shows.
            fieldHadFocus = QTest::qWaitFor([&prompt] { return prompt.nameField()->hasFocus(); });
            QTest::keyClicks(prompt.nameField(), typed);
            QTest::keyClick(&prompt, save ? Qt::Key_Return : Qt::Key_Escape);
        });
        // The callback counts activations; it has run once by the time run returns.
        SaveLiveDockPrompt::run(*m.rig.store, [&activations] { ++activations; });
        // Asked without waiting: the menu and every window go on meanwhile.
        QCOMPARE(activations, 1);
        QTRY_VERIFY(driver.seen());
        // The prompt was seen and did not stay open.
        QVERIFY(!driver.leftOpen());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(fieldHadFocus);
        // Still one activation after the prompt closed.
        QCOMPARE(activations, 1);
        const QList<DockProfile> &profiles = m.rig.store->library().profiles;
        // The cancelled row: the library keeps its size.
        if (made.isEmpty()) {
            QCOMPARE(profiles.size(), before);
            return;
        }
        QCOMPARE(profiles.size(), before + 1);
        QCOMPARE(profiles.last().name, made);
        // The new dock copies Work's layout, which is what the Dock was showing.
        QCOMPARE(profiles.last().layoutSignature(), m.docks.work.layoutSignature());
    }
};

MOORVANE_TEST_MAIN(MenuBarContentTest)
#include "tst_menu_bar_content.moc"
