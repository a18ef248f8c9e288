// The settings that switch docks without the editor: a shortcut recorder per dock that comes
// and goes with the docks, refused combinations, the notice toggle, and display rules made
// for the displays connected now.

#include "core/displays/DisplayIdentity.h"
#include "core/displays/DisplaySetKey.h"
#include "core/shortcuts/HotkeyNames.h"
#include "support/SettingsRig.h"
#include "support/TestRegistry.h"
#include "ui/settings/ShortcutRecorder.h"
#include "ui/notice/SwitchHUD.h"
#include "ui/settings/DisplayRuleRow.h"
#include "ui/settings/DisplaysPane.h"
#include "ui/settings/DockShortcutRow.h"
#include "ui/settings/MiddleElidedLabel.h"
#include "ui/settings/RemoveRowButton.h"
#include "ui/settings/ShortcutsPane.h"
#include "ui/style/StyledLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QPushButton>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Names in row order. A row whose recorder holds a hotkey name other than its dock's adds a marker
// entry, so a mismatch fails the list comparison.
QStringList rowNames(const ShortcutsPane &pane) {
    QStringList names;
    for (const DockShortcutRow *row : pane.dockRows()) {
        names << row->name();
        if (row->recorder()->name() != HotkeyNames::dock(row->profileID())) {
            names << QStringLiteral("(recorder for another name)");
        }
    }
    return names;
}

// The rows a person sees: the set of displays and the dock it uses.
QStringList ruleTexts(const DisplaysPane &pane) {
    QStringList texts;
    for (const DisplayRuleRow *row : pane.ruleRows()) {
        // fullText is used instead of text because the label elides long names in the middle, as
        // rulesNameTheirDockAndCanBeRemoved shows.
        texts << row->setNameLabel()->fullText() + QStringLiteral(" → ") + row->dockLabel()->text();
    }
    return texts;
}

// Activating the window and focusing the edit is needed before the key click, or the key never
// reaches the edit. The first QKeySequenceEdit inside the recorder is used.
void typeInto(ShortcutRecorder &recorder, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    auto *edit = recorder.findChild<QKeySequenceEdit *>();
    recorder.window()->activateWindow();
    edit->setFocus();
    QTest::keyClick(edit, key, modifiers);
}

// Each rule gets a fresh id, and its set key comes from the name: "A" gives "A-key". Rules with
// different names therefore never share a key.
DisplayRule rule(const QString &setName, const QUuid &profileID) {
    return {QUuid::createUuid(), setName + QStringLiteral("-key"), setName, profileID};
}

} // namespace

class SettingsSwitchingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // The rig starts with three docks in this order, and the pane stays open while docks are
    // added, removed and renamed.
    void recorderRowsFollowTheDocksWhileOpen() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("shortcuts"));
        s.open();
        ShortcutsPane &pane = *s.view().shortcutsPane();
        QCOMPARE(rowNames(pane), QStringList({QStringLiteral("Work"), QStringLiteral("Home"),
                                              QStringLiteral("Play")}));
        QCOMPARE(pane.nextDockRecorder()->name(), QStringLiteral("nextDock"));

        // The new dock gets a recorder row at the end without reopening the pane, and that row is
        // visible.
        const StoreResult<DockProfile> travel = s.rig.draft->createDock(QStringLiteral("Travel"));
        QVERIFY(travel.ok());
        QCOMPARE(rowNames(pane), QStringList({QStringLiteral("Work"), QStringLiteral("Home"),
                                              QStringLiteral("Play"), QStringLiteral("Travel")}));
        QVERIFY(pane.dockRows().last()->isVisible());

        s.rig.draft->select(s.docks.home.id);
        // Deleting the selected dock removes only its row; the others keep their order.
        QVERIFY(s.rig.draft->deleteSelectedDock().ok());
        QCOMPARE(rowNames(pane), QStringList({QStringLiteral("Work"), QStringLiteral("Play"),
                                              QStringLiteral("Travel")}));

        // A renamed dock keeps its row, and the name follows.
        s.rig.draft->select(s.docks.play.id);
        s.rig.draft->rename(QStringLiteral("Games"));
        // The row follows the name only once the rename is saved.
        QVERIFY(s.rig.draft->save().ok());
        QCOMPARE(rowNames(pane), QStringList({QStringLiteral("Work"), QStringLiteral("Games"),
                                              QStringLiteral("Travel")}));
        // The recorder's accessible name follows the new name too.
        QCOMPARE(
            pane.dockRows().at(1)->recorder()->findChild<QKeySequenceEdit *>()->accessibleName(),
            QStringLiteral("Shortcut for Games"));
    }

    void aRecordedCombinationReachesTheRegistry() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("shortcuts"));
        s.open();
        // Row 1 is the second dock, by the order checked in the first test.
        ShortcutRecorder &home = *s.view().shortcutsPane()->dockRows().at(1)->recorder();
        typeInto(home, Qt::Key_H, Qt::ControlModifier | Qt::AltModifier);
        // QTRY: the combination may reach the registry after the key click returns.
        QTRY_COMPARE(s.shortcuts.combination(HotkeyNames::dock(s.docks.home.id)),
                     std::optional<QString>(QStringLiteral("Ctrl+Alt+H")));
        // A combination that works leaves no message.
        QCOMPARE(home.message(), QString());
    }

    void aRefusedCombinationSaysWhy() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("shortcuts"));
        const QString reason = QStringLiteral("Another program already uses Ctrl+Alt+P.");
        // The fake registry refuses this one combination with the outcome "taken" and this reason.
        s.shortcuts.refuse(QStringLiteral("Ctrl+Alt+P"),
                           {platform::ShortcutRegistry::Outcome::taken, reason});
        // Recorded before the pane opens, so the recorder starts out showing it.
        s.shortcuts.record(HotkeyNames::nextDock(), QStringLiteral("Ctrl+Alt+N"));
        s.open();
        ShortcutRecorder &next = *s.view().shortcutsPane()->nextDockRecorder();
        typeInto(next, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(next.message(), reason);
        // The one recorded before stays, and shows again.
        QCOMPARE(s.shortcuts.combination(HotkeyNames::nextDock()),
                 std::optional<QString>(QStringLiteral("Ctrl+Alt+N")));
        // After the refusal the edit shows the earlier combination again instead of the refused
        // one.
        QCOMPARE(next.findChild<QKeySequenceEdit *>()->keySequence(),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    }

    void aCombinationThatDoesNotWorkSaysWhy() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("shortcuts"));
        const QString name = HotkeyNames::dock(s.docks.play.id);
        const QString problem = QStringLiteral("Another application took this shortcut.");
        s.shortcuts.record(name, QStringLiteral("Ctrl+Alt+P"));
        // The combination is stored but reported as not working, so the recorder shows the problem
        // as soon as the pane opens.
        s.shortcuts.setProblem(name, problem);
        s.open();
        ShortcutRecorder &play = *s.view().shortcutsPane()->dockRows().at(2)->recorder();
        QCOMPARE(play.message(), problem);
        QCOMPARE(play.findChild<QKeySequenceEdit *>()->keySequence(),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
        // Recording another one that works ends it.
        typeInto(play, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
        // A new combination that the registry accepts replaces the stored one and clears the
        // message.
        QTRY_COMPARE(s.shortcuts.combination(name),
                     std::optional<QString>(QStringLiteral("Ctrl+Alt+G")));
        QCOMPARE(play.message(), QString());
    }

    void theNoticeToggleIsStored() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("shortcuts"));
        s.open();
        QCheckBox &toggle = *s.view().shortcutsPane()->noticeToggle();
        // The notice is on by default, and the toggle starts checked.
        QVERIFY(toggle.isChecked());
        QTest::mouseClick(&toggle, Qt::LeftButton);
        // Unchecking stores false under this key, and SwitchHUD reads the same value back.
        QCOMPARE(s.rig.defaults.value(QStringLiteral("showSwitchHUD")), QVariant(false));
        QVERIFY(!SwitchHUD::isEnabledIn(s.rig.defaults));
        QTest::mouseClick(&toggle, Qt::LeftButton);
        // The second click turns the notice on again; only the reading through SwitchHUD is
        // checked, not the raw stored value.
        QVERIFY(SwitchHUD::isEnabledIn(s.rig.defaults));
    }

    void aRuleIsStoredForTheConnectedDisplaysAndUsedAtOnce() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("displays"));
        s.open();
        DisplaysPane &pane = *s.view().displaysPane();
        // Read from the fake displays, the same source the pane uses, so the expected key and name
        // below match what the pane stores.
        const QList<DisplayIdentity> connected = DisplayIdentity::current(s.displays);
        // The names of the connected displays joined with " + ".
        QCOMPARE(pane.connectedLabel()->text(),
                 QStringLiteral("Built-in Display + Studio Display"));
        QVERIFY(pane.emptyText()->isVisible());

        // The picker starts on the dock being edited; the keyboard moves it to Play.
        QComboBox &picker = *pane.dockPicker();
        QCOMPARE(picker.currentText(), QStringLiteral("Work"));
        picker.setFocus();
        QTest::keyClick(&picker, Qt::Key_Down);
        // Two steps down from the first dock, through the second, reach the third; the picker
        // lists the docks in library order.
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.currentText(), QStringLiteral("Play"));
        QTest::mouseClick(pane.useButton(), Qt::LeftButton);

        const QList<DisplayRule> rules =
            s.rig.store->library().displayRules.value_or(QList<DisplayRule>{});
        QCOMPARE(rules.size(), 1);
        // The rule's key and readable name both come from the connected set, so the same displays
        // connected later map to this rule.
        QCOMPARE(rules.first().setKey, DisplaySetKey::make(connected));
        QCOMPARE(rules.first().setName, DisplaySetKey::readableName(connected));
        QCOMPARE(rules.first().profileID, s.docks.play.id);
        // The rule is written to disk as well as kept in the store.
        QCOMPARE(s.rig.libraryOnDisk().displayRules, s.rig.store->library().displayRules);
        // Used at once, through the switcher, with its notice.
        QCOMPARE(s.rig.store->library().activeProfileID, std::optional<QUuid>(s.docks.play.id));
        QCOMPARE(s.rig.dockSignature(), s.docks.play.layoutSignature());
        // Exactly one notice is shown for the switch.
        QCOMPARE(s.notice.shown().size(), 1);
        QCOMPARE(ruleTexts(pane),
                 QStringList{QStringLiteral("Built-in Display + Studio Display → Play")});
        QVERIFY(!pane.emptyText()->isVisible());

        // The same displays with another dock: the rule changes, the list does not grow.
        QTest::keyClick(&picker, Qt::Key_Up);
        QTest::mouseClick(pane.useButton(), Qt::LeftButton);
        const QList<DisplayRule> after =
            s.rig.store->library().displayRules.value_or(QList<DisplayRule>{});
        QCOMPARE(after.size(), 1);
        // The same id shows the existing rule was updated in place, matched by its set of
        // displays, rather than a second one added.
        QCOMPARE(after.first().id, rules.first().id);
        QCOMPARE(after.first().profileID, s.docks.home.id);
        QCOMPARE(s.rig.store->library().activeProfileID, std::optional<QUuid>(s.docks.home.id));
    }

    void thePickerStartsOnTheDockBeingEdited() {
        SettingsRig s;
        // Selected before the pane is built, with no pane chosen to open, so this checks the
        // picker's starting value alone.
        s.rig.draft->select(s.docks.home.id);
        s.open();
        QCOMPARE(s.view().displaysPane()->dockPicker()->currentText(), QStringLiteral("Home"));
        // The dock a rule would use matches the picker.
        QCOMPARE(s.view().displaysPane()->ruleDockID(), std::optional<QUuid>(s.docks.home.id));
    }

    void aDeletedChosenDockCannotBeUsed() {
        SettingsRig s;
        s.rig.draft->select(s.docks.play.id);
        s.open();
        DisplaysPane &pane = *s.view().displaysPane();
        QVERIFY(pane.useButton()->isEnabled());
        QVERIFY(s.rig.draft->deleteSelectedDock().ok());
        // No other dock is picked in its place: nothing is chosen, the button is disabled, and the
        // picker lists the two remaining docks.
        QCOMPARE(pane.ruleDockID(), std::nullopt);
        QVERIFY(!pane.useButton()->isEnabled());
        QCOMPARE(pane.dockPicker()->count(), 2);
    }

    void theConnectedDisplaysAreReadEachTimeThePaneShows() {
        SettingsRig s;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("displays"));
        s.open();
        DisplaysPane &pane = *s.view().displaysPane();
        s.displays.setDisplays({{16, 4, 77, QStringLiteral("Studio Display")}});
        // Leaving the pane and coming back reads the displays again.
        s.view().selectPane(SettingsPane::general);
        s.view().selectPane(SettingsPane::displays);
        QCOMPARE(pane.connectedLabel()->text(), QStringLiteral("Studio Display"));
        s.displays.setDisplays({});
        // Hiding and showing the window reads them again too; with none connected the label says
        // so.
        s.window->hide();
        s.window->show();
        QCOMPARE(pane.connectedLabel()->text(), QStringLiteral("No display"));
    }

    void rulesNameTheirDockAndCanBeRemoved() {
        ThreeDocks docks;
        DockLibrary library = docks.library();
        const QString longName = QStringLiteral(
            "DELL U2720Q + LG HDR 4K + Built-in Retina Display + Sidecar iPad + Projector");
        // One rule names an existing dock; the other names a profile id that no dock has.
        const DisplayRule desk = rule(longName, docks.home.id);
        const DisplayRule gone = rule(QStringLiteral("Studio Display"), QUuid::createUuid());
        library.displayRules = QList<DisplayRule>{desk, gone};
        SettingsRig s(library);
        // Keeps s.docks naming the same docks as the library passed to the rig.
        s.docks = docks;
        s.rig.defaults.setValue(QStringLiteral("settingsPane"), QStringLiteral("displays"));
        s.open();
        DisplaysPane &pane = *s.view().displaysPane();
        QCOMPARE(ruleTexts(pane), QStringList({longName + QStringLiteral(" → Home"),
                                               QStringLiteral("Studio Display → Deleted dock")}));

        DisplayRuleRow &first = *pane.ruleRows().first();
        QCOMPARE(first.setNameLabel()->toolTip(), longName);
        // The long name is elided in the middle, keeping its start and end, while the tooltip
        // holds it whole.
        QVERIFY(first.setNameLabel()->text().contains(QStringLiteral("…")));
        QVERIFY(first.setNameLabel()->text().startsWith(QStringLiteral("DELL")));
        QVERIFY(first.setNameLabel()->text().endsWith(QStringLiteral("Projector")));
        RemoveRowButton &remove = *pane.ruleRows().last()->removeButton();
        QCOMPARE(remove.toolTip(), QStringLiteral("Remove this rule"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&remove)->text(QAccessible::Name),
                 QStringLiteral("Remove rule for Studio Display"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&remove)->role(), QAccessible::Button);
        // The remove button is reachable with Tab, so the keyboard removal below matches what a
        // user can do.
        QVERIFY(remove.focusPolicy() & Qt::TabFocus);

        // Removed with the keyboard, then with the mouse.
        remove.setFocus();
        // Space removes the last row, the rule for the missing dock, and leaves the first.
        QTest::keyClick(&remove, Qt::Key_Space);
        QCOMPARE(s.rig.store->library().displayRules, std::optional<QList<DisplayRule>>({desk}));
        QCOMPARE(ruleTexts(pane), QStringList{longName + QStringLiteral(" → Home")});
        // The mouse removes the remaining rule, and the empty list, present rather than absent,
        // reaches the disk.
        QTest::mouseClick(pane.ruleRows().first()->removeButton(), Qt::LeftButton);
        QCOMPARE(s.rig.libraryOnDisk().displayRules,
                 std::optional<QList<DisplayRule>>(QList<DisplayRule>{}));
        QVERIFY(pane.ruleRows().isEmpty());
        QVERIFY(pane.emptyText()->isVisible());
        QCOMPARE(pane.emptyText()->text(),
                 QStringLiteral("No display rules yet. Pick a dock above, then press Use a Dock "
                                "for This Display Setup."));
    }
};

MOORVANE_TEST_MAIN(SettingsSwitchingTest)
#include "tst_settings_switching.moc"
