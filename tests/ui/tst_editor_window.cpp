// The editor window's header driven as a person does: renaming, the docks menu and the naming
// dialog, the colour palette, the status chip and the save and use buttons, the edit menu's
// delete, import and quit choice, and the error bar.

#include "support/ModalDriver.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"
#include "ui/dialogs/NamePrompt.h"
#include "ui/dialogs/WidgetSwitchDialogs.h"
#include "ui/editor/AddAppSheet.h"
#include "ui/editor/AddLinkSheet.h"
#include "ui/editor/DockAppearanceSheet.h"
#include "ui/editor/DockNameField.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorRequests.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/ErrorBar.h"
#include "ui/editor/ErrorSlot.h"
#include "ui/editor/OverflowMenuButton.h"
#include "ui/editor/PrimaryActions.h"
#include "ui/editor/ProfileIdentityEditor.h"
#include "ui/editor/ProfilePickerButton.h"
#include "ui/editor/SheetPresenter.h"
#include "ui/editor/StatusChip.h"
#include "ui/editor/SwatchPalette.h"
#include "ui/style/AccentCapsuleButton.h"
#include "ui/style/ColorDot.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

// Drives the editor window through its widgets the way a user would, and checks what the window,
// the draft, the store and the library file on disk show afterwards. EditorRig starts a store rig
// with three docks, puts the Work dock's items on the dock, wraps an EditorWindow around the rig's
// draft and switcher, and waits until the window is active. Every test builds its own rig or
// window, so no state carries from one test to the next. Tests act through clicks, keys, menu
// actions and request flags. settle() pumps the event loop so queued work lands before the checks.
// Each _data slot feeds rows to the test of the same name, and the metatype declaration lets
// SwitchRequest::Source be one of those data columns.
Q_DECLARE_METATYPE(moorvane::SwitchRequest::Source)

namespace {

// The members are built in declaration order, so the store rig and the docks exist before the
// services and the window. They are destroyed in reverse order, so the window, which holds the
// rig's draft and switcher, goes first.
struct EditorRig {
    StoreRig rig;
    ThreeDocks docks;
    // The answer the quit question gets. A test sets it before triggering the quit choice.
    // quitQuestions counts how often the question was asked.
    bool confirmQuit = true;
    int quitQuestions = 0;
    // The quit confirmation answers at once with confirmQuit, inside the call. The lambda holds
    // this, so it reads the rig's current answer at the moment it is asked.
    const EditorWindow::Services services{.confirmQuitOthers = [this](const auto &confirmed) {
        ++quitQuestions;
        confirmed(confirmQuit);
    }};
    std::unique_ptr<EditorWindow> window;

    // With no library given, it uses the three-dock library, in which Work is the dock the rig
    // puts on the dock. A failing QVERIFY here only returns from the constructor, and the test
    // body still runs.
    explicit EditorRig(const std::optional<DockLibrary> &library = std::nullopt) {
        rig.start(library.value_or(docks.library()));
        // A dock with no other items is shown with an empty list.
        rig.showOnDock(docks.work.items, docks.work.otherItems.value_or(QList<DockOtherItem>{}));
        rig.store->refreshLiveSignature();
        window = std::make_unique<EditorWindow>(*rig.draft, *rig.switcher, services);
        window->show();
        window->activateWindow();
        // Waiting for activation matters because the renaming tests rely on the name field getting
        // keyboard focus from a click.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    DockLibraryStore &store() { return *rig.store; }
    DockDraft &draft() { return *rig.draft; }
    EditorRequests &requests() const { return window->requests(); }
    DockNameField *nameField() const { return window->identityEditor()->nameField(); }
    // Entries are found by the text shown in the menu, the same text the tests read, so changing
    // an entry's wording changes what these lookups find.
    QAction *overflowEntry(const QString &text) const {
        return window->overflowMenu()->entry(text);
    }
};

// One of the window's requests for a sheet, and the sheet that answers it.
struct SheetRequest {
    // wants and setWants are the getter and setter of one flag on EditorRequests. presenter picks
    // the window's presenter for that sheet. sheetType is compared for exact equality with the
    // shown dialog's metaObject.
    bool (EditorRequests::*wants)() const;
    void (EditorRequests::*setWants)(bool);
    SheetPresenter *(EditorWindow::*presenter)() const;
    const QMetaObject *sheetType;
};

// Any name other than "add link" or "appearance" gives the add-application request, including the
// "add application" row that the tests pass.
SheetRequest sheetRequest(const QString &name) {
    if (name == QLatin1String("add link")) {
        return {&EditorRequests::wantsAddLink, &EditorRequests::setWantsAddLink,
                &EditorWindow::addLinkSheet, &AddLinkSheet::staticMetaObject};
    }
    if (name == QLatin1String("appearance")) {
        return {&EditorRequests::wantsAppearance, &EditorRequests::setWantsAppearance,
                &EditorWindow::appearanceSheet, &DockAppearanceSheet::staticMetaObject};
    }
    return {&EditorRequests::wantsAddApp, &EditorRequests::setWantsAddApp,
            &EditorWindow::addAppSheet, &AddAppSheet::staticMetaObject};
}

// The sheets of the window on screen now.
int sheetsOnScreen(const EditorWindow &window) {
    // findChildren searches the whole child tree. Only dialogs that are visible count, so a sheet
    // that is closed but not yet deleted adds nothing.
    int count = 0;
    const QList<QDialog *> dialogs = window.findChildren<QDialog *>();
    for (const QDialog *dialog : dialogs) {
        count += dialog->isVisible() ? 1 : 0;
    }
    return count;
}

// Lets queued rebuilds and deferred steps run.
void settle() {
    // Three passes let work posted during an earlier pass run as well, up to a chain three steps
    // deep.
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each private slot is one test case, and QtTest runs it once per row of its _data slot when it
// has one.
class EditorWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixed values: the window's object name, its width bounds, and the accessible names a screen
    // reader announces for the header's controls.
    void looksAsItShould() {
        EditorRig e;
        QCOMPARE(e.window->objectName(), QStringLiteral("main"));
        QCOMPARE(e.window->minimumWidth(), 720);
        QCOMPARE(e.window->maximumWidth(), 1100);
        QCOMPARE(e.window->identityEditor()->colorButton()->accessibleName(),
                 QStringLiteral("Dock color, ") + e.docks.work.color.displayName());
        QCOMPARE(e.window->picker()->accessibleName(), QStringLiteral("Switch Dock"));
        QCOMPARE(e.window->overflowMenu()->accessibleName(), QStringLiteral("Edit Dock"));
        QCOMPARE(e.nameField()->accessibleName(), QStringLiteral("Dock name"));
    }

    // typed is appended to the end of "Work". ending picks how the edit finishes: Return, Escape,
    // or focus moving away. name and keepsFocus are the expected results.
    void renaming_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keepsFocus");
        QTest::newRow("Return commits") << QStringLiteral(" Office") << QStringLiteral("return")
                                        << QStringLiteral("Work Office") << true;
        QTest::newRow("Escape restores") << QStringLiteral(" Office") << QStringLiteral("escape")
                                         << QStringLiteral("Work") << false;
        QTest::newRow("leaving commits") << QStringLiteral(" Office") << QStringLiteral("leave")
                                         << QStringLiteral("Work Office") << false;
    }

    // Trace: "Work" plus " Office" shows live as "Work Office". Return or leaving keeps that text.
    // Escape goes back to "Work". Only Return leaves the field focused.
    void renaming() {
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QString, name);
        QFETCH(bool, keepsFocus);
        EditorRig e;
        DockNameField *field = e.nameField();
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        // end(false) moves the cursor to the end without selecting, so the keystrokes append to
        // the name instead of replacing a selection.
        field->end(false);
        QTest::keyClicks(field, typed);
        // Live: the draft follows each keystroke.
        QCOMPARE(e.draft().name(), QStringLiteral("Work") + typed);
        if (ending == QLatin1String("return")) {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (ending == QLatin1String("escape")) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else {
            // Moving focus to the overflow button takes it from the field, and that commits the
            // name just as Return does.
            e.window->overflowMenu()->setFocus();
        }
        QCOMPARE(e.draft().name(), name);
        QCOMPARE(field->text(), name);
        QCOMPARE(field->hasFocus(), keepsFocus);
        // The tooltip follows the committed name, so a name too long for the field can still be
        // read in full.
        QCOMPARE(field->toolTip(), name);
    }

    void theNameIsTrackedByAnEm() {
        EditorRig e;
        const QFont font = e.nameField()->font();
        // pixelSize() is -1 when the font was sized in points, so the point size is used in that
        // case.
        const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
        // Qt keeps the spacing in 64ths of a pixel.
        QVERIFY(qAbs(font.letterSpacing() + 0.015 * size) <= 1.0 / 64);
    }

    // The palette's 20-point dots are the kit's dot, ring included.
    void swatchDotsCarryTheRing() {
        EditorRig e;
        // Clicking the colour button opens the palette. QTRY waits because it may appear after the
        // click returns.
        QTest::mouseClick(e.window->identityEditor()->colorButton(), Qt::LeftButton);
        SwatchPalette *palette = e.window->identityEditor()->palette();
        QTRY_VERIFY(palette && palette->isVisible());
        PressableButton *swatch = palette->swatches().at(0);
        const QImage drawn = swatch->grab().toImage();
        ColorDot reference(ColorDot::colorOf(ProfileColor{QStringLiteral("0A84FF")}), 20);
        // The reference dot is resized to exactly 20 by 20, so its grab holds nothing but the dot,
        // and its middle row is y = 10.
        reference.resize(20, 20);
        const QImage expected = reference.grab().toImage();
        // The dot's leftmost column at its middle row: the ring's pixels.
        const QPoint inSwatch((drawn.width() - 20) / 2, drawn.height() / 2);
        const QColor got = drawn.pixelColor(inSwatch);
        const QColor want = expected.pixelColor(0, 10);
        // Up to 4 per channel is allowed, so small rendering differences between the two grabs
        // still pass. On failure both colours are printed.
        QVERIFY2(qAbs(got.red() - want.red()) <= 4 && qAbs(got.green() - want.green()) <= 4 &&
                     qAbs(got.blue() - want.blue()) <= 4,
                 qPrintable(got.name() + QStringLiteral(" for ") + want.name()));
    }

    void aLongNameShowsItsBeginning() {
        EditorRig e;
        // Ten copies of the phrase, with the final trailing space trimmed, make a name far wider
        // than the field.
        const QString name = QStringLiteral("Everything I use on Mondays ").repeated(10).trimmed();
        // The rename comes from the draft, not from typing. The field updates without taking
        // focus, and its cursor stays at 0, so the name's beginning is what shows.
        e.draft().rename(name);
        QCOMPARE(e.nameField()->text(), name);
        QVERIFY(!e.nameField()->hasFocus());
        QCOMPARE(e.nameField()->cursorPosition(), 0);
    }

    // Return commits "Workplace". The next " later" is then typed, and Escape drops only that: it
    // goes back to the last committed name, not to the original "Work".
    void escapeAfterReturnRestoresTheCommittedName() {
        EditorRig e;
        DockNameField *field = e.nameField();
        QTest::mouseClick(field, Qt::LeftButton);
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("place"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, QStringLiteral(" later"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(e.draft().name(), QStringLiteral("Workplace"));
    }

    // A switch from elsewhere shows another dock while the name is being edited: Escape then
    // brings back the name of the dock now shown, and no dock takes another's name.
    void escapeAfterASwitchKeepsTheShownDocksName_data() {
        // Each row switches from a different source. Only the last row types before switching,
        // which shows that typed text stays with the dock it was typed for.
        QTest::addColumn<SwitchRequest::Source>("source");
        QTest::addColumn<QString>("typed");
        QTest::newRow("a shortcut") << SwitchRequest::Source::shortcut << QString();
        QTest::newRow("a display rule") << SwitchRequest::Source::displayRule << QString();
        QTest::newRow("an automation") << SwitchRequest::Source::automation << QString();
        QTest::newRow("a shortcut after typing")
            << SwitchRequest::Source::shortcut << QStringLiteral(" Office");
    }

    void escapeAfterASwitchKeepsTheShownDocksName() {
        QFETCH(SwitchRequest::Source, source);
        QFETCH(QString, typed);
        EditorRig e;
        DockNameField *field = e.nameField();
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        field->end(false);
        QTest::keyClicks(field, typed);

        // The switch comes from outside the window while the name field still has focus.
        const SwitchOutcome outcome =
            switchNow(*e.rig.switcher, SwitchRequest::toDock(e.docks.home.id, source));
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.reason()));
        QCOMPARE(e.draft().selectedProfileID(), e.docks.home.id);
        // The field keeps focus but now shows the new dock's name. What was typed for Work does
        // not carry over into Home.
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("Home"));

        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(e.draft().name(), QStringLiteral("Home"));
        QCOMPARE(field->text(), QStringLiteral("Home"));
        // Escape on the new dock leaves the draft clean, because its name is back to what the
        // library holds.
        QVERIFY(!e.draft().isDirty());
        // After the save, the disk shows Home unchanged and Work with whatever was typed. In the
        // rows with nothing typed, that is still plain "Work".
        e.draft().save();
        const DockLibrary onDisk = e.rig.libraryOnDisk();
        QCOMPARE(onDisk.profile(e.docks.home.id)->name, QStringLiteral("Home"));
        // What was typed before the switch was kept with the dock it was typed for.
        QCOMPARE(onDisk.profile(e.docks.work.id)->name, QStringLiteral("Work") + typed);
    }

    // The draft selects Home, yet the expected check mark is on Work, the dock on the dock. So the
    // mark follows the live dock, not the draft's selection.
    void theDocksMenuChecksTheDockOnTheDock() {
        EditorRig e;
        e.draft().select(e.docks.home.id);
        ProfilePickerButton *picker = e.window->picker();
        QTest::mouseClick(picker, Qt::LeftButton);
        const QList<QAction *> entries = picker->menu()->actions();
        QStringList texts;
        for (const QAction *entry : entries) {
            // A separator becomes "-", and a checked entry gets "✓" appended, so the menu can be
            // compared as one string list.
            texts << (entry->isSeparator()
                          ? QStringLiteral("-")
                          : entry->text() + (entry->isChecked() ? QStringLiteral("✓") : QString()));
        }
        // The menu is closed before the comparison because a failing QCOMPARE returns from the
        // test at once and would leave the menu open.
        picker->menu()->close();
        QCOMPARE(texts, QStringList({QStringLiteral("Work✓"), QStringLiteral("Home"),
                                     QStringLiteral("Play"), QStringLiteral("-"),
                                     QStringLiteral("New Dock…"),
                                     QStringLiteral("Save Current Dock as New Dock…")}));
        // Entry 2 is Play, after Work and Home. Triggering it moves the draft's selection to Play
        // once the queued steps run.
        entries.at(2)->trigger();
        settle();
        QCOMPARE(e.draft().selectedProfileID(), e.docks.play.id);
    }

    // The "no name" row still expects a new dock, so an empty name does not stop creation. Only
    // Escape does.
    void theNamingDialogMakesADock_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("create");
        QTest::newRow("named") << QStringLiteral("Travel") << true;
        QTest::newRow("no name") << QString() << true;
        QTest::newRow("cancelled") << QStringLiteral("Travel") << false;
    }

    void theNamingDialogMakesADock() {
        QFETCH(QString, typed);
        QFETCH(bool, create);
        EditorRig e;
        const qsizetype before = e.store().library().profiles.size();
        // Setting the request opens the naming dialog from the picker. The dialog's field gets
        // focus, possibly later, so QTRY waits.
        e.requests().setWantsNewDockName(true);
        NamePrompt *dialog = e.window->picker()->namingDialog();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->nameField()->hasFocus());
        QTest::keyClicks(dialog->nameField(), typed);
        // Return accepts and Escape cancels. Either way the request flag ends up cleared.
        QTest::keyClick(dialog->nameField(), create ? Qt::Key_Return : Qt::Key_Escape);
        settle();
        QVERIFY(!e.requests().wantsNewDockName());
        // The profile count grows by one only when the dialog was accepted.
        QCOMPARE(e.store().library().profiles.size(), before + (create ? 1 : 0));
        // The new dock's name is checked only when something was typed, because the expected
        // default name for an empty entry is not fixed here.
        if (create && !typed.isEmpty()) {
            QCOMPARE(e.store().library().profiles.last().name, typed);
        }
    }

    void pickingAColourClosesThePalette() {
        EditorRig e;
        ProfileIdentityEditor *identity = e.window->identityEditor();
        QTest::mouseClick(identity->colorButton(), Qt::LeftButton);
        SwatchPalette *palette = identity->palette();
        QVERIFY(palette);
        QTRY_VERIFY(palette->isVisible());
        const QList<PressableButton *> swatches = palette->swatches();
        // The palette offers eight colours.
        QCOMPARE(swatches.size(), 8);
        // Work is orange, the second swatch: the one selected, and the only one said so.
        QVERIFY(swatches.at(1)->isChecked());
        for (PressableButton *swatch : swatches) {
            // For each swatch, screen readers must hear a radio button, and only the swatch
            // matching the draft's colour may report checked.
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(swatch);
            QCOMPARE(reader->role(), QAccessible::RadioButton);
            QCOMPARE(bool(reader->state().checked), swatch == swatches.at(1));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(swatches.at(1))->text(QAccessible::Name),
                 e.docks.work.color.displayName());
        // Clicking the seventh swatch sets that colour on the draft at once. The palette then
        // closes by itself, possibly later, hence QTRY, and the draft is left dirty.
        QTest::mouseClick(swatches.at(6), Qt::LeftButton);
        QCOMPARE(e.draft().color().hex, QStringLiteral("64D2FF"));
        QTRY_VERIFY(!identity->palette());
        QVERIFY(e.draft().isDirty());
    }

    // Trace of the rows: Work clean shows current and no buttons. Any edit shows dirty and Save.
    // Home not on the dock also shows Use. Home edited shows both.
    void chipAndButtonsFollowTheDraft_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("use");
        QTest::newRow("clean, on the Dock")
            << QStringLiteral("work") << int(StatusChip::State::current) << false << false;
        QTest::newRow("edited, active")
            << QStringLiteral("work edited") << int(StatusChip::State::dirty) << true << false;
        QTest::newRow("clean, not on the Dock")
            << QStringLiteral("home") << int(StatusChip::State::neutral) << false << true;
        QTest::newRow("edited, not active")
            << QStringLiteral("home edited") << int(StatusChip::State::dirty) << true << true;
    }

    void chipAndButtonsFollowTheDraft() {
        QFETCH(QString, situation);
        QFETCH(int, chip);
        QFETCH(bool, save);
        QFETCH(bool, use);
        EditorRig e;
        // The situation's prefix picks the dock, and its suffix decides whether to edit.
        if (situation.startsWith(QLatin1String("home"))) {
            e.draft().select(e.docks.home.id);
        }
        if (situation.endsWith(QLatin1String("edited"))) {
            // Adding a spacer is the edit that makes the draft dirty.
            e.draft().addSpacer();
        }
        // The state is compared as an int because the data column holds an int.
        QCOMPARE(int(e.window->statusChip()->state()), chip);
        QCOMPARE(e.window->primaryActions()->saveButton()->isVisible(), save);
        QCOMPARE(e.window->primaryActions()->useButton()->isVisible(), use);
    }

    // The buttons, the keys and the commands' own trigger are one action: chosen any way, a
    // command switches the Dock once, and it is off whenever the store leaves it nothing to do.
    void theButtonsAreTheCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("way");
        QTest::newRow("Save Changes, button") << QStringLiteral("save") << QStringLiteral("button");
        QTest::newRow("Save Changes, command")
            << QStringLiteral("save") << QStringLiteral("command");
        QTest::newRow("Save Changes, keys") << QStringLiteral("save") << QStringLiteral("keys");
        QTest::newRow("Use This Dock, button") << QStringLiteral("use") << QStringLiteral("button");
        QTest::newRow("Use This Dock, command")
            << QStringLiteral("use") << QStringLiteral("command");
    }

    void theButtonsAreTheCommands() {
        QFETCH(QString, command);
        QFETCH(QString, way);
        EditorRig e;
        // Save is tested by editing Work, the active dock, so saving applies Work again. Use is
        // tested by selecting the inactive Home.
        const bool save = command == QLatin1String("save");
        if (save) {
            e.draft().addSpacer();
        } else {
            e.draft().select(e.docks.home.id);
        }
        EditorCommands &commands = e.window->commands();
        QAction *action = save ? commands.saveChanges() : commands.useThisDock();
        QVERIFY(action->isEnabled());
        QSignalSpy triggered(action, &QAction::triggered);
        int switches = 0;
        // Each finished signal from the switcher counts one switch of the dock.
        connect(e.rig.switcher.get(), &DockSwitcher::finished, this, [&switches] { ++switches; });
        bool offWhileApplying = false;
        // This callback runs while the rig's processes run during the apply. It records whether
        // both commands were off at that moment.
        e.rig.processes.setWhileRunning([&] {
            offWhileApplying =
                !commands.saveChanges()->isEnabled() && !commands.useThisDock()->isEnabled();
        });

        if (way == QLatin1String("button")) {
            PrimaryActions *buttons = e.window->primaryActions();
            QTest::mouseClick(save ? buttons->saveButton() : buttons->useButton(), Qt::LeftButton);
        } else if (way == QLatin1String("keys")) {
            QTest::keySequence(e.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
        } else {
            action->trigger();
        }
        settle();
        // Exactly one triggered signal means the button and the keys fire the same QAction, not a
        // copy of it.
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(switches, 1);
        QVERIFY(offWhileApplying);
        // Afterwards, Work stays active after a save, and Home becomes active after Use.
        QCOMPARE(e.store().library().activeProfileID,
                 std::optional<QUuid>(save ? e.docks.work.id : e.docks.home.id));
        QVERIFY(!e.draft().isDirty());
        // Once applied and clean, the store leaves the command nothing to do, so it turns off.
        QVERIFY(!action->isEnabled());
    }

    // The edit menu's additions are the commands of the same names, not copies of them.
    void theEditMenuAddsThroughTheCommands() {
        EditorRig e;
        EditorCommands &commands = e.window->commands();
        // QCOMPARE on the pointers checks that the menu holds the very QAction objects of the
        // commands.
        QCOMPARE(e.overflowEntry(QStringLiteral("Add Application…")), commands.addApplication());
        QAction *addSpacer = e.overflowEntry(QStringLiteral("Add Spacer"));
        QCOMPARE(addSpacer, commands.addSpacer());
        // Triggering the menu's Add Spacer adds exactly one item to the draft, at the end, of kind
        // spacer.
        const qsizetype before = e.draft().items().size();
        addSpacer->trigger();
        QCOMPARE(e.draft().items().size(), before + 1);
        QCOMPARE(e.draft().items().last().kind, DockItem::Kind::spacer);
    }

    // During an apply, the Use button stays visible at its own size but is disabled. It tells
    // screen readers "Applying…", and the chip shows applying. Afterwards the button hides and the
    // chip shows current.
    void whileApplyingTheButtonsWait() {
        EditorRig e;
        e.draft().select(e.docks.home.id);
        AccentCapsuleButton *use = e.window->primaryActions()->useButton();
        const QSize size = use->size();
        bool waited = false;
        e.rig.processes.setWhileRunning([&] {
            waited = !use->isEnabled() && use->isVisible() && use->size() == size &&
                     use->accessibleName() == QStringLiteral("Applying…") &&
                     e.window->statusChip()->state() == StatusChip::State::applying;
        });
        // waited is checked right after the click with no event pumping, so the test requires the
        // apply's processes to run within the click.
        QTest::mouseClick(use, Qt::LeftButton);
        QVERIFY(waited);
        QCOMPARE(e.store().library().activeProfileID, std::optional<QUuid>(e.docks.home.id));
        QVERIFY(!use->isVisible());
        QCOMPARE(int(e.window->statusChip()->state()), int(StatusChip::State::current));
    }

    void deleteNeedsAnotherDock() {
        ThreeDocks docks;
        // A library holding only Work leaves nothing to switch to, so Delete is turned off.
        EditorRig single(DockLibrary({docks.work}, docks.work.id, std::nullopt, std::nullopt));
        QVERIFY(!single.overflowEntry(QStringLiteral("Delete Dock…"))->isEnabled());

        EditorRig e;
        QVERIFY(e.overflowEntry(QStringLiteral("Delete Dock…"))->isEnabled());
        e.draft().select(e.docks.play.id);
        ModalDriver driver;
        e.window->overflowMenu()->confirmDelete();
        auto *alert = e.window->findChild<QMessageBox *>();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Delete this dock?"));
        QCOMPARE(alert->informativeText(),
                 QStringLiteral("“Play” will be removed from this Mac. The real Dock does not "
                                "change until you apply another setup."));
        // The alert's buttons are matched by their text, and only "Delete Dock" is clicked.
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() == QLatin1String("Delete Dock")) {
                button->click();
            }
        }
        // Deleting Play takes the three docks down to two, and Play can no longer be looked up.
        QCOMPARE(e.store().library().profiles.size(), 2);
        QVERIFY(!e.store().library().profile(e.docks.play.id));
    }

    void aFailedImportSaysWhyAndChangesNothing() {
        EditorRig e;
        // The library file's bytes are kept so the check afterwards can prove the failed import
        // wrote nothing.
        const QByteArray before = readFile(e.rig.libraryPath());
        const QString path = e.rig.userFile(QStringLiteral("broken.json"));
        // The file's content is not valid JSON, so the import has to fail.
        writeFile(path, "{ not json");
        e.window->overflowMenu()->importDock();
        auto *panel = e.window->findChild<QFileDialog *>();
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Import a dock"));
        panel->selectFile(path);
        static_cast<QDialog *>(panel)->accept();
        auto *alert = e.window->findChild<QMessageBox *>();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Import failed"));
        QVERIFY(!alert->informativeText().isEmpty());
        // The library file must be byte-for-byte the same as before the import.
        QCOMPARE(readFile(e.rig.libraryPath()), before);
    }

    void exportSuggestsTheDocksFileName() {
        EditorRig e;
        // Export suggests the dock's name followed by ".moorvane.json", here for Work.
        e.window->overflowMenu()->exportThisDock();
        auto *panel = e.window->findChild<QFileDialog *>();
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Export this dock"));
        QVERIFY(!panel->selectedFiles().isEmpty());
        QCOMPARE(QFileInfo(panel->selectedFiles().constFirst()).fileName(),
                 QStringLiteral("Work.moorvane.json"));
        const QString path = e.rig.userFile(QStringLiteral("Work.moorvane.json"));
        panel->selectFile(path);
        static_cast<QDialog *>(panel)->accept();
        // Accepting the panel writes the file at the chosen path.
        QVERIFY(QFileInfo::exists(path));
    }

    // Traces: slashes, backslashes, colons and line breaks each become "-". Leading dots are
    // dropped, so ".Work" gives "Work", and "../../.config/autostart" gives
    // "-..-.config-autostart". A name of only dots falls back to "Dock". 300 W's are cut to 200.
    void exportSuggestsASafeFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("plain") << QStringLiteral("Tom & Jerry")
                               << QStringLiteral("Tom & Jerry.moorvane.json");
        QTest::newRow("slash") << QStringLiteral("AC/DC") << QStringLiteral("AC-DC.moorvane.json");
        QTest::newRow("climbs out") << QStringLiteral("../../.config/autostart")
                                    << QStringLiteral("-..-.config-autostart.moorvane.json");
        QTest::newRow("backslash and colon")
            << QStringLiteral("C:\\Work") << QStringLiteral("C--Work.moorvane.json");
        QTest::newRow("hidden") << QStringLiteral(".Work") << QStringLiteral("Work.moorvane.json");
        QTest::newRow("line break")
            << QStringLiteral("Work\nPlay") << QStringLiteral("Work-Play.moorvane.json");
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("Dock.moorvane.json");
        QTest::newRow("very long")
            << QString(300, QLatin1Char('W'))
            << QString(200, QLatin1Char('W')) + QStringLiteral(".moorvane.json");
    }

    void exportSuggestsASafeFileName() {
        QFETCH(QString, name);
        QFETCH(QString, suggested);
        EditorRig e;
        e.draft().rename(name);
        // The name is committed so the export sees it. The rename alone is not enough.
        e.draft().commitName();
        e.window->overflowMenu()->exportThisDock();
        auto *panel = e.window->findChild<QFileDialog *>();
        QVERIFY(panel);
        QVERIFY(!panel->selectedFiles().isEmpty());
        const QFileInfo chosen(panel->selectedFiles().constFirst());
        QCOMPARE(chosen.fileName(), suggested);
        // Still the folder the panel shows, not one the name made up.
        QCOMPARE(chosen.absolutePath(),
                 QFileInfo(panel->directory().absolutePath()).absoluteFilePath());
    }

    void aFailedExportSaysSoUnderAnExportTitle_data() {
        QTest::addColumn<bool>("wholeLibrary");
        QTest::newRow("this dock") << false;
        QTest::newRow("all docks") << true;
    }

    void aFailedExportSaysSoUnderAnExportTitle() {
        QFETCH(bool, wholeLibrary);
        EditorRig e;
        // Moorvane's own library is never written over by an export.
        const QString path = e.rig.libraryPath();
        if (wholeLibrary) {
            e.window->overflowMenu()->exportAllDocks();
        } else {
            e.window->overflowMenu()->exportThisDock();
        }
        auto *panel = e.window->findChild<QFileDialog *>();
        QVERIFY(panel);
        // Turning off the overwrite question lets accept() go straight to the export instead of
        // stopping to ask.
        panel->setOption(QFileDialog::DontConfirmOverwrite);
        panel->selectFile(path);
        static_cast<QDialog *>(panel)->accept();
        auto *alert = e.window->findChild<QMessageBox *>();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Export failed"));
        QVERIFY(!alert->informativeText().isEmpty());
    }

    // A name that looks like markup reaches the screen and the screen reader as typed.
    void namesShowAsTyped_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("docks menu") << QStringLiteral("menu");
        QTest::newRow("delete alert") << QStringLiteral("delete");
    }

    void namesShowAsTyped() {
        QFETCH(QString, where);
        // The name holds a link tag and an ampersand, both of which a rich-text label would render
        // instead of showing.
        const QString name = QStringLiteral("<a href=\"https://example.org\">Tom</a> & Jerry");
        EditorRig e;
        e.draft().rename(name);
        e.draft().commitName();
        QVERIFY(e.draft().save().ok());
        if (where == QLatin1String("menu")) {
            QTest::mouseClick(e.window->picker(), Qt::LeftButton);
            QMenu *menu = e.window->picker()->menu();
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(menu);
            // The menu's first accessible child is the first dock entry. Its name must be exactly
            // the raw string.
            QCOMPARE(reader->child(0)->text(QAccessible::Name), name);
            menu->close();
            return;
        }
        ModalDriver driver;
        e.window->overflowMenu()->confirmDelete();
        auto *alert = e.window->findChild<QMessageBox *>();
        QVERIFY(alert);
        // "qt_msgbox_informativelabel" is the object name QMessageBox gives its informative-text
        // label.
        auto *details = alert->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(details);
        // The label's text holds the raw name, its accessible name matches that text, and it does
        // not open links.
        QVERIFY(details->text().contains(name));
        QCOMPARE(QAccessible::queryAccessibleInterface(details)->text(QAccessible::Name),
                 details->text());
        QVERIFY(!details->openExternalLinks());
    }

    void turningOnTheQuitChoiceAsksFirst_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }

    void turningOnTheQuitChoiceAsksFirst() {
        QFETCH(bool, confirm);
        EditorRig e;
        // The rig's answer is set before the trigger, because the confirmation replies inside the
        // call.
        e.confirmQuit = confirm;
        e.overflowEntry(QStringLiteral("Quit Apps Not in This Dock"))->trigger();
        settle();
        // Turning the choice on asks once. The draft takes the setting, and becomes dirty, only
        // when the answer was yes.
        QCOMPARE(e.quitQuestions, 1);
        QCOMPARE(e.draft().quitOthers(), confirm);
        QCOMPARE(e.draft().isDirty(), confirm);
        QCOMPARE(e.overflowEntry(QStringLiteral("Quit Apps Not in This Dock"))->isChecked(),
                 confirm);

        // Turning it off asks nothing.
        if (confirm) {
            // Triggering the checked entry again turns the choice off without asking, so the count
            // stays at 1.
            e.overflowEntry(QStringLiteral("Quit Apps Not in This Dock"))->trigger();
            settle();
            QCOMPARE(e.quitQuestions, 1);
            QVERIFY(!e.draft().quitOthers());
        }
    }

    // The real question, answered as a person does: it opens without holding anything up,
    // modal to the window, and only its answer changes the draft, of the dock it was asked
    // for.
    void theQuitQuestionWaitsForItsAnswer_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("switchMeanwhile");
        QTest::addColumn<bool>("turnedOn");
        QTest::newRow("Turn On") << QStringLiteral("Turn On") << false << true;
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << false << false;
        QTest::newRow("Turn On after a switch to another dock")
            << QStringLiteral("Turn On") << true << false;
    }

    // This test uses the real question. It builds the window without EditorRig and routes the
    // confirmation through SwitchActions, which shows its dialogs on this window.
    void theQuitQuestionWaitsForItsAnswer() {
        QFETCH(QString, button);
        QFETCH(bool, switchMeanwhile);
        QFETCH(bool, turnedOn);
        StoreRig rig;
        ThreeDocks docks;
        rig.start(docks.library());
        std::unique_ptr<SwitchActions> actions;
        const EditorWindow::Services services{
            .confirmQuitOthers = [&actions](const auto &confirmed) {
                actions->confirmQuitOthers(confirmed);
            }};
        EditorWindow window(*rig.draft, *rig.switcher, services);
        WidgetSwitchDialogs dialogs(&window);
        actions = std::make_unique<SwitchActions>(rig.workspace, rig.defaults, &dialogs);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool workQuits = rig.draft->quitOthers();
        QVERIFY(!workQuits);

        window.overflowMenu()->entry(QStringLiteral("Quit Apps Not in This Dock"))->trigger();
        QMessageBox *box = nullptr;
        // QTRY waits until the question is the active modal widget. It must belong to this window
        // and be window-modal.
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        QCOMPARE(box->parentWidget(), &window);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        // While the question is open, the draft is unchanged.
        QVERIFY(!rig.draft->quitOthers());
        // The switch happens while the question is still open, so the answer then arrives for a
        // dock that is no longer shown.
        if (switchMeanwhile) {
            const SwitchOutcome outcome =
                switchNow(*rig.switcher,
                          SwitchRequest::toDock(docks.home.id, SwitchRequest::Source::shortcut));
            QVERIFY2(outcome.succeeded(), qPrintable(outcome.reason()));
            QCOMPARE(rig.draft->selectedProfileID(), docks.home.id);
        }
        QAbstractButton *answer = nullptr;
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button) {
                answer = candidate;
            }
        }
        QVERIFY(answer);
        QTest::mouseClick(answer, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Expected: the shown dock's own quit setting, or on when the answer turned it on for that
        // dock. After a switch, Home's setting stands.
        const DockProfile shown = switchMeanwhile ? docks.home : docks.work;
        QCOMPARE(rig.draft->quitOthers(), turnedOn || shown.quitOthersOnSwitch.value_or(false));
        QCOMPARE(rig.draft->isDirty(), turnedOn);
        // The defaults remember a confirmation whenever "Turn On" was clicked, even when a switch
        // kept it from changing the draft.
        QCOMPARE(rig.defaults.boolValue(SwitchActions::confirmedQuitOthersKey, false),
                 button == QLatin1String("Turn On"));
        // Nothing reached the library of either dock.
        QCOMPARE(rig.libraryOnDisk().profile(docks.work.id)->quitOthersOnSwitch,
                 docks.work.quitOthersOnSwitch);
    }

    // The appearance sheet learns what the dock lacks from what the tiles are told it holds,
    // so a setting the dock has no counterpart for cannot be changed from the editor.
    void theAppearanceSheetLocksWhatTheDockLacks_data() {
        QTest::addColumn<bool>("knowsCapabilities");
        QTest::newRow("a dock without magnification") << true;
        QTest::newRow("capabilities not given") << false;
    }

    void theAppearanceSheetLocksWhatTheDockLacks() {
        QFETCH(bool, knowsCapabilities);
        StoreRig rig;
        ThreeDocks docks;
        rig.start(docks.library());
        // Services start empty. Only the first row tells the window which settings the dock lacks.
        EditorWindow::Services services;
        if (knowsCapabilities) {
            services.strip.capabilities =
                DockTarget::Capabilities{.lackedSettings = {QStringLiteral("Magnification")}};
        }
        EditorWindow window(*rig.draft, *rig.switcher, services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requests().setWantsAppearance(true);
        auto *sheet = qobject_cast<DockAppearanceSheet *>(window.appearanceSheet()->sheet());
        QVERIFY(sheet);
        // Magnification carries the locked reason as its tooltip only when it was listed as
        // lacked. Autohide is never listed, so its tooltip stays empty in both rows.
        QCOMPARE(sheet->magnificationToggle()->toolTip() == DockAppearanceSheet::lackedReason(),
                 knowsCapabilities);
        QVERIFY(sheet->autohideToggle()->toolTip().isEmpty());
    }

    void eachRequestBringsUpItsSheet_data() {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("add application") << QStringLiteral("add application");
        QTest::newRow("add link") << QStringLiteral("add link");
        QTest::newRow("appearance") << QStringLiteral("appearance");
    }

    // The row's pointers to members pick the flag, the presenter and the sheet type, so one body
    // covers all three sheets.
    void eachRequestBringsUpItsSheet() {
        QFETCH(QString, sheet);
        const SheetRequest request = sheetRequest(sheet);
        EditorRig e;
        EditorRequests &store = e.requests();
        // The presenter is fetched before the request is set, and the same presenter is asked for
        // its sheet each time.
        SheetPresenter *presenter = (e.window.get()->*request.presenter)();
        (store.*request.setWants)(true);
        QDialog *shown = presenter->sheet();
        QVERIFY(shown);
        // The metaObject must match exactly, so a sheet of some other dialog type fails.
        QCOMPARE(shown->metaObject(), request.sheetType);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowModality(), Qt::WindowModal);
        QCOMPARE(shown->parentWidget(), e.window.get());
        // Cleared elsewhere, the sheet goes as Cancel would; asked again, it comes back once.
        (store.*request.setWants)(false);
        // QTRY because the sheet may hide after the flag is cleared rather than at once.
        QTRY_VERIFY(!shown->isVisible());
        QVERIFY(!(store.*request.wants)());
        (store.*request.setWants)(true);
        QDialog *again = presenter->sheet();
        QVERIFY(again);
        // Asking again must leave exactly one visible sheet, not the old one plus a new one.
        QCOMPARE(sheetsOnScreen(*e.window), 1);

        // Closing it, here with Escape, clears the request.
        QWidget *focused = again->focusWidget();
        // Escape goes to the sheet's focused widget, or to the sheet itself when nothing inside
        // has focus.
        QTest::keyClick(focused ? focused : again, Qt::Key_Escape);
        QVERIFY(!again->isVisible());
        QVERIFY(!(store.*request.wants)());
        QVERIFY(!presenter->sheet());
        // Once pending events have run, no visible dialog remains under the window.
        settle();
        QCOMPARE(sheetsOnScreen(*e.window), 0);
    }

    // A request made while the window is hidden shows no sheet. Showing the window brings up the
    // sheet at once.
    void aRequestWhileHiddenWaitsForTheWindow() {
        EditorRig e;
        e.window->hide();
        e.requests().setWantsAddLink(true);
        QVERIFY(!e.window->addLinkSheet()->sheet());
        e.window->show();
        QVERIFY(e.window->addLinkSheet()->sheet());
        QVERIFY(e.window->addLinkSheet()->sheet()->isVisible());
    }

    void theErrorBarComesAndIsDismissed() {
        EditorRig e;
        ErrorSlot *slot = e.window->errorSlot();
        // With no error, the slot asks for no height.
        QCOMPARE(slot->sizeHint().height(), 0);
        // The rig's domain is made to fail its flushes with this message, so applying Home fails
        // and leaves a last error in the store.
        e.rig.domain.failFlushes(QStringLiteral("disk full"));
        e.rig.apply(e.docks.home.id, false);
        QVERIFY(e.store().lastError());
        QVERIFY(slot->bar()->isVisible());
        QCOMPARE(slot->bar()->message(), *e.store().lastError());
        // Presence rises to 1.0 over time, hence QTRY. Only then does the slot ask for height.
        QTRY_COMPARE(slot->presence(), 1.0);
        QVERIFY(slot->sizeHint().height() > 0);

        // A long message uses the bar's width, up to the button.
        e.store().reportError(QStringLiteral(
            "Moorvane could not write the Dock's preferences: the disk is full, and the Dock "
            "keeps the layout it had before. Free some space, then use the dock again."));
        // QTRY waits for the bar's label to show the new, long message.
        QTRY_VERIFY(
            slot->bar()->findChild<QLabel *>()->text().startsWith(QStringLiteral("Moorvane")));
        QCoreApplication::processEvents();
        const QLabel *words = slot->bar()->findChild<QLabel *>();
        // This is the label's right edge in the bar's coordinates. It must reach to within 8
        // pixels, plus 1, of the dismiss button: with the button at x = 400, the edge must be at
        // least 391.
        const int wordsEnd = words->mapTo(slot->bar(), QPoint(words->width(), 0)).x();
        QVERIFY2(wordsEnd >= slot->bar()->dismissButton()->x() - 8 - 1,
                 qPrintable(QString::number(words->width())));
        // The long message may wrap, but to no more than three lines.
        QVERIFY(words->height() <= 3 * words->fontMetrics().lineSpacing());

        // Dismissing clears the store's error. The bar then hides, possibly later, and the slot
        // goes back to zero height.
        QTest::mouseClick(slot->bar()->dismissButton(), Qt::LeftButton);
        QVERIFY(!e.store().lastError());
        QTRY_VERIFY(!slot->bar()->isVisible());
        QCOMPARE(slot->sizeHint().height(), 0);
    }
};

// The macro supplies main() for this test class.
MOORVANE_TEST_MAIN(EditorWindowTest)
#include "tst_editor_window.moc"
