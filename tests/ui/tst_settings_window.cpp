// The settings window as a person meets it: the pane it opens on and remembers, the version
// line, the login item and the Dock-icon toggles, what it reads again each time it shows, and
// how its words look in either appearance.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/SettingsRig.h"
#include "support/TestRegistry.h"
#include "ui/settings/DisplaysPane.h"
#include "ui/settings/GeneralPane.h"
#include "ui/settings/SettingsSidebar.h"
#include "ui/settings/ShortcutsPane.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/StyledLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <cmath>

using namespace moorvane;
using namespace moorvane::testing;

// These declarations let QTest data columns and QFETCH carry the pane, login status, colour scheme
// and optional-string types used by the data slots below; QVariant, QString, QStringList and bool
// need none.
Q_DECLARE_METATYPE(moorvane::SettingsPane)
Q_DECLARE_METATYPE(moorvane::LoginItemStatus)
Q_DECLARE_METATYPE(moorvane::platform::ColorScheme)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The defaults key that holds the chosen pane's raw name, such as "data" or "keepOpen". The tests
// both seed it before a window opens and read it back after a choice.
const QString paneKey = QStringLiteral("settingsPane");
// The fake login item reports this exact text when it refuses a request, and the error label is
// compared against it character for character.
const QString refusal = QStringLiteral("The autostart folder cannot be written.");

// Clicks the sidebar row whose text equals the title exactly. If no row or more than one row
// matches, QVERIFY2 records the failure with the title and returns from this helper only, so no
// click happens.
void clickItem(QListWidget &list, const QString &title) {
    const QList<QListWidgetItem *> found = list.findItems(title, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(title));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport at the row's
    // centre with no modifiers.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(found.first()).center());
}

// The pane on screen: the stack's page, not just the sidebar's selection.
QString shownTitle(const SettingsView &view) {
    // This takes the first QStackedWidget below the view and dereferences it and its current page
    // without a check. The view must hold a stack that has a page showing.
    const auto *stack = view.findChild<QStackedWidget *>();
    // Each page must carry its pane title as its accessible name, or comparisons with
    // SettingsPanes::title fail even when the right page is up.
    return stack->currentWidget()->accessibleName();
}

// The contrast ratio of two opaque colours, as accessibility guidelines count it.
double contrast(const QColor &first, const QColor &second) {
    // Relative luminance: each sRGB channel is linearised, then weighted by how bright the eye
    // finds red, green and blue. The weights sum to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor &color) {
        const auto linear = [](double channel) {
            // The straight segment covers very dark channels and the power curve covers the rest.
            // For example, 0.04 gives 0.04/12.92 ≈ 0.0031, and 0.5 gives (0.555/1.055)^2.4 ≈
            // 0.214.
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    // Both luminances are offset by 0.05 so that black does not divide by zero. White against
    // black gives 1.05/0.05 = 21, the top of the 1 to 21 range.
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    // The brighter value always goes on top, so the argument order does not matter and the result
    // is never below 1.
    return a > b ? a / b : b / a;
}

// What a screen reader says for the control that has the focus.
QString readAs(QWidget *focused) {
    // The interface is dereferenced without a check, so the widget must have an accessible
    // interface.
    return QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
}

} // namespace

// Each private slot is one test. A slot ending in _data fills a table, and QtTest runs the slot of
// the same name without the suffix once per row.
class SettingsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Only an exact, case-sensitive match of a known raw name selects a pane. An unset key, an
    // unknown name, a name with different letter case and an empty string all fall back to
    // General.
    void opensOnTheStoredPane_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<SettingsPane>("shown");
        QTest::newRow("never chosen") << QVariant() << SettingsPane::general;
        QTest::newRow("displays") << QVariant(QStringLiteral("displays")) << SettingsPane::displays;
        QTest::newRow("keep open")
            << QVariant(QStringLiteral("keepOpen")) << SettingsPane::keepOpen;
        QTest::newRow("no such pane")
            << QVariant(QStringLiteral("advanced")) << SettingsPane::general;
        // "Data" is a pane's title, not its stored name; the stored name is lowercase "data", as
        // the remembering test shows.
        QTest::newRow("case differs") << QVariant(QStringLiteral("Data")) << SettingsPane::general;
        QTest::newRow("empty") << QVariant(QString()) << SettingsPane::general;
    }

    void opensOnTheStoredPane() {
        QFETCH(QVariant, stored);
        QFETCH(SettingsPane, shown);
        SettingsRig s;
        // An invalid QVariant row leaves the key unset rather than storing an empty value, so
        // "never chosen" and "empty" are tested as different inputs.
        if (stored.isValid()) {
            s.rig.defaults.setValue(paneKey, stored);
        }
        // The window opens after seeding because the stored pane is read when it opens.
        s.open();
        // Three things must agree: the view's own pane value, the sidebar's selected row and the
        // page the stack shows.
        QCOMPARE(s.view().pane(), shown);
        QCOMPARE(s.view().sidebar()->list()->currentItem()->text(), SettingsPanes::title(shown));
        QCOMPARE(shownTitle(s.view()), SettingsPanes::title(shown));
    }

    void theChosenPaneIsRememberedForTheNextWindow() {
        SettingsRig s;
        s.open();
        QListWidget &list = *s.view().sidebar()->list();
        // The choice is stored as soon as the row is clicked, not when the window closes; the
        // check comes straight after the click.
        clickItem(list, QStringLiteral("Data"));
        QCOMPARE(shownTitle(s.view()), QStringLiteral("Data"));
        QCOMPARE(s.rig.defaults.value(paneKey), QVariant(QStringLiteral("data")));

        // The arrow keys move through the sidebar as well.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(shownTitle(s.view()), QStringLiteral("Keep Open"));
        QCOMPARE(s.rig.defaults.value(paneKey), QVariant(QStringLiteral("keepOpen")));

        // Resetting the window destroys it while the rig's defaults live on, so the next open must
        // restore "keepOpen" from storage.
        s.window.reset();
        s.open();
        QCOMPARE(s.view().pane(), SettingsPane::keepOpen);
    }

    void theSidebarListsEveryPaneInOrder() {
        SettingsRig s;
        s.open();
        const QListWidget &list = *s.view().sidebar()->list();
        QStringList titles;
        for (int row = 0; row < list.count(); ++row) {
            titles << list.item(row)->text();
            // Every row must have an icon as well as a title.
            QVERIFY(!list.item(row)->icon().isNull());
        }
        // The order is checked exactly, so adding, removing or moving a pane changes this list.
        QCOMPARE(titles, QStringList({QStringLiteral("General"), QStringLiteral("Shortcuts"),
                                      QStringLiteral("Displays"), QStringLiteral("Keep Open"),
                                      QStringLiteral("Data")}));
    }

    // A missing part shows as "?". An empty string counts as missing, the same as an absent
    // optional, as the last row shows.
    void showsTheVersion_data() {
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<std::optional<QString>>("build");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << std::optional<QString>(QStringLiteral("1.4"))
                              << std::optional<QString>(QStringLiteral("27"))
                              << QStringLiteral("Moorvane 1.4 (27)");
        QTest::newRow("no build") << std::optional<QString>(QStringLiteral("1.4"))
                                  << std::optional<QString>() << QStringLiteral("Moorvane 1.4 (?)");
        QTest::newRow("no version")
            << std::optional<QString>() << std::optional<QString>(QStringLiteral("27"))
            << QStringLiteral("Moorvane ? (27)");
        QTest::newRow("empty parts")
            << std::optional<QString>(QString()) << std::optional<QString>(QString())
            << QStringLiteral("Moorvane ? (?)");
    }

    void showsTheVersion() {
        QFETCH(std::optional<QString>, version);
        QFETCH(std::optional<QString>, build);
        QFETCH(QString, line);
        SettingsRig s;
        // The version and build are set before open because the label is filled when the window
        // opens.
        s.version = version;
        s.build = build;
        s.open();
        const StyledLabel &label = *s.view().sidebar()->versionLabel();
        QVERIFY(label.isVisible());
        QCOMPARE(label.text(), line);
        // The label is heard as "Version " followed by the visible text, so a screen reader says
        // what the numbers are.
        QCOMPARE(label.accessibleName(), QStringLiteral("Version ") + line);
    }

    // Any given description is shown as it is, and only an empty string becomes "Not known".
    void showsTheDockBeingDriven_data() {
        QTest::addColumn<QString>("driven");
        QTest::addColumn<QString>("shown");
        QTest::newRow("GNOME") << QStringLiteral("Dash to Dock (GNOME Shell)")
                               << QStringLiteral("Dash to Dock (GNOME Shell)");
        QTest::newRow("none") << QStringLiteral("none (no supported dock found on this desktop)")
                              << QStringLiteral("none (no supported dock found on this desktop)");
        QTest::newRow("not given") << QString() << QStringLiteral("Not known");
    }

    // In the words `moorvane status` gives after "Driving:", heard with what they are.
    void showsTheDockBeingDriven() {
        QFETCH(QString, driven);
        QFETCH(QString, shown);
        SettingsRig s;
        s.drivenDock = driven;
        s.open();
        const StyledLabel &label = *s.view().generalPane()->drivenDockLabel();
        QVERIFY(label.isVisible());
        QCOMPARE(label.text(), shown);
        // The spoken name adds the "Driving: " prefix to the shown text.
        QCOMPARE(label.accessibleName(), QStringLiteral("Driving: ") + shown);
    }

    // The menu is offered only when there are at least two docks; one dock or none hides it.
    void offersAChoiceOfDockOnlyWhereThereIsOne_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("offered");
        QTest::newRow("GNOME's dock and two Plank docks")
            << QStringList{QStringLiteral("Dash to Dock (GNOME Shell)"),
                           QStringLiteral("Plank (dock1)"), QStringLiteral("Plank (dock2)")}
            << true;
        QTest::newRow("one dock") << QStringList{QStringLiteral("Plank (dock1)")} << false;
        QTest::newRow("none") << QStringList{} << false;
    }

    // The choice is stored for the next start, and the pane says so.
    void offersAChoiceOfDockOnlyWhereThereIsOne() {
        QFETCH(QStringList, options);
        QFETCH(bool, offered);
        SettingsRig s;
        QList<int> chosen;
        // The choice is given as the options, the index chosen at start (0) and a callback. The
        // callback appends each index it is given, so the list shows both how many reports came
        // and which option each named.
        s.dockChoice = {options, 0, [&chosen](int option) { chosen.append(option); }};
        s.open();
        QComboBox *choice = s.view().generalPane()->dockChoice();
        // isVisible is true only for a shown widget inside a shown window, so this depends on
        // open() showing the window.
        QCOMPARE(choice->isVisible(), offered);
        if (!offered) {
            return;
        }
        // The starting index 0 makes the first option current.
        QCOMPARE(choice->currentText(), options.first());
        QVERIFY(!s.view().generalPane()->dockChoiceNote()->isVisible());
        // setCurrentIndex emits currentIndexChanged but not activated, which Qt sends only for a
        // user choice. The test emits activated itself to act as the user.
        choice->setCurrentIndex(2);
        Q_EMIT choice->activated(2);
        // Exactly one entry must arrive even though both signals fired, so the pane reports a
        // choice once, with index 2.
        QCOMPARE(chosen, QList<int>{2});
        // The note is hidden until a choice is made and shown afterwards.
        QVERIFY(s.view().generalPane()->dockChoiceNote()->isVisible());
        QCOMPARE(s.view().generalPane()->dockChoiceNote()->text(),
                 QStringLiteral("Moorvane drives this dock from its next start."));
    }

    // The toggle must end in the state that really holds. A refusal leaves it at its starting
    // state, and success flips it.
    void theLoginToggleShowsTheRealState_data() {
        QTest::addColumn<LoginItemStatus>("before");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("turned on") << LoginItemStatus::notRegistered << false << true;
        QTest::newRow("turning on refused") << LoginItemStatus::notRegistered << true << false;
        QTest::newRow("turned off") << LoginItemStatus::enabled << false << false;
        QTest::newRow("turning off refused") << LoginItemStatus::enabled << true << true;
    }

    void theLoginToggleShowsTheRealState() {
        QFETCH(LoginItemStatus, before);
        QFETCH(bool, refused);
        QFETCH(bool, checkedAfter);
        SettingsRig s;
        s.login.status = before;
        // With a refusal set, the fake refuses every request and reports that text.
        if (refused) {
            s.login.refusal = refusal;
        }
        s.open();
        GeneralPane &general = *s.view().generalPane();
        QCheckBox &toggle = *general.loginToggle();
        // The toggle starts checked only when the status is enabled.
        QCOMPARE(toggle.isChecked(), before == LoginItemStatus::enabled);

        QTest::mouseClick(&toggle, Qt::LeftButton);
        // One click makes exactly one request, asking for the opposite of the starting state: true
        // from notRegistered, false from enabled.
        QCOMPARE(s.login.requests, QList<bool>{before != LoginItemStatus::enabled});
        QCOMPARE(toggle.isChecked(), checkedAfter);
        QCOMPARE(general.errorLabel()->isVisible(), refused);
        if (refused) {
            QCOMPARE(general.errorLabel()->text(), refusal);
            // The error uses the system red, resolved for the current appearance.
            QCOMPARE(general.errorLabel()->textColor(),
                     ThemedColor::system(SystemColor::red).resolved());
            // A later change that works takes the error away.
            s.login.refusal.reset();
            QTest::mouseClick(&toggle, Qt::LeftButton);
            QCOMPARE(toggle.isChecked(), before != LoginItemStatus::enabled);
            QVERIFY(!general.errorLabel()->isVisible());
        }
        // The warning follows the registration, never the error.
        QVERIFY(general.loginWarningText().isEmpty());
    }

    // requiresApproval and notFound both warn, but only requiresApproval offers the button that
    // opens the login items.
    void theLoginWarningFollowsTheStatus_data() {
        QTest::addColumn<LoginItemStatus>("status");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<bool>("offersLoginItems");
        QTest::newRow("awaiting approval") << LoginItemStatus::requiresApproval << true << true;
        QTest::newRow("not found") << LoginItemStatus::notFound << true << false;
        QTest::newRow("enabled") << LoginItemStatus::enabled << false << false;
        QTest::newRow("not registered") << LoginItemStatus::notRegistered << false << false;
        QTest::newRow("not known") << LoginItemStatus::unknown << false << false;
    }

    void theLoginWarningFollowsTheStatus() {
        QFETCH(LoginItemStatus, status);
        QFETCH(bool, warns);
        QFETCH(bool, offersLoginItems);
        SettingsRig s;
        s.login.status = status;
        s.open();
        GeneralPane &general = *s.view().generalPane();
        // The expected warning is the fake's own sentence for the same status, so the pane shows
        // the text it is given rather than wording of its own.
        QCOMPARE(general.loginWarningText(), warns ? FakeLoginItem::sentence(status) : QString());
        QCOMPARE(general.openLoginItemsButton()->isVisible(), offersLoginItems);
        if (offersLoginItems) {
            QTest::mouseClick(general.openLoginItemsButton(), Qt::LeftButton);
            // One click must give exactly one call, not two, for example from both a press and a
            // release.
            QCOMPARE(s.login.openLoginItemsCalls, 1);
        }
    }

    void aLoginItemNoServiceAnswersForSaysSo() {
        SettingsRig s;
        // An unwired control has no service behind it. The toggle shows unchecked, stays unchecked
        // when clicked and explains why in the error label.
        s.loginControl = LoginItemControl::unwired();
        s.open();
        GeneralPane &general = *s.view().generalPane();
        QVERIFY(!general.loginToggle()->isChecked());
        QTest::mouseClick(general.loginToggle(), Qt::LeftButton);
        QVERIFY(!general.loginToggle()->isChecked());
        QCOMPARE(general.errorLabel()->text(), QStringLiteral("Login status is not known."));
        QVERIFY(general.errorLabel()->isVisible());
    }

    void theDockIconToggleAsksForTheSettingAndShowsWhatHolds_data() {
        QTest::addColumn<bool>("obeyed");
        QTest::newRow("turned off") << true;
        QTest::newRow("change not taken") << false;
    }

    void theDockIconToggleAsksForTheSettingAndShowsWhatHolds() {
        QFETCH(bool, obeyed);
        SettingsRig s;
        // When not obeyed, the request is made but the setting keeps its old value.
        s.dockIconObeys = obeyed;
        s.open();
        GeneralPane &general = *s.view().generalPane();
        QCheckBox &toggle = *general.dockToggle();
        // The rig starts with the Dock icon shown, so the toggle begins checked.
        QVERIFY(toggle.isChecked());
        QCOMPARE(general.dockNote()->text(),
                 QStringLiteral("Shows while a Moorvane window is open. Moorvane stays in the "
                                "menu bar after you close it."));
        QTest::mouseClick(&toggle, Qt::LeftButton);
        // A single request is made, to hide the icon.
        QCOMPARE(s.dockIconRequests, QList<bool>{false});
        // Afterwards the toggle follows the setting: unchecked if the request was obeyed, back to
        // checked if not. The note changes only when the setting really changed.
        QCOMPARE(toggle.isChecked(), !obeyed);
        QCOMPARE(general.dockNote()->text(),
                 obeyed ? QStringLiteral("Moorvane stays in the menu bar only.")
                        : QStringLiteral("Shows while a Moorvane window is open. Moorvane stays "
                                         "in the menu bar after you close it."));
    }

    void eachOpeningReadsTheSettingsAgain() {
        SettingsRig s;
        s.open();
        GeneralPane &general = *s.view().generalPane();
        QVERIFY(!general.loginToggle()->isChecked());
        // The window is hidden, not destroyed, so the same pane objects are reused. The settings
        // must be read on each show, not only when the window is built.
        s.window->hide();

        // Changed elsewhere while the window was closed.
        s.login.status = LoginItemStatus::enabled;
        s.showInDock = false;
        // Storing false for showSwitchHUD should leave the shortcuts pane's notice toggle
        // unchecked when the window is shown again.
        s.rig.defaults.setValue(QStringLiteral("showSwitchHUD"), false);
        s.window->show();
        QVERIFY(general.loginToggle()->isChecked());
        QVERIFY(!general.dockToggle()->isChecked());
        QCOMPARE(general.dockNote()->text(),
                 QStringLiteral("Moorvane stays in the menu bar only."));
        QVERIFY(!s.view().shortcutsPane()->noticeToggle()->isChecked());
    }

    void wordsFollowTheAppearance_data() {
        QTest::addColumn<platform::ColorScheme>("scheme");
        QTest::newRow("light") << platform::ColorScheme::light;
        QTest::newRow("dark") << platform::ColorScheme::dark;
    }

    void wordsFollowTheAppearance() {
        QFETCH(platform::ColorScheme, scheme);
        fakes::FakeAccessibilitySettings desktop;
        // The fake desktop is attached to the style environment for as long as `attached` lives,
        // which is the whole test, so colours are resolved from it.
        const StyleEnvironment::Attachment attached(&desktop, nullptr);
        SettingsRig s;
        // With notFound and a refusal set, the click below leaves the error label showing, so its
        // colour can be checked.
        s.login.status = LoginItemStatus::notFound;
        s.login.refusal = refusal;
        s.open();
        GeneralPane &general = *s.view().generalPane();
        QTest::mouseClick(general.loginToggle(), Qt::LeftButton);
        // Changed while the window is open.
        desktop.setColorScheme(scheme);
        QCOMPARE(general.errorLabel()->textColor(), systemColor(SystemColor::red, scheme));
        QCOMPARE(general.dockNote()->textColor(), MoorvaneStyle::secondary(scheme));
        // The dock note and the version label both use the secondary text colour for the current
        // scheme.
        QCOMPARE(s.view().sidebar()->versionLabel()->textColor(), MoorvaneStyle::secondary(scheme));
    }

    // Tab goes through the pane as it reads on screen, top to bottom, and never stops on the
    // pane itself; a screen reader reads the rows in the same order.
    void tabFollowsTheScreen_data() {
        QTest::addColumn<SettingsPane>("pane");
        QTest::addColumn<bool>("addDock");
        QTest::addColumn<QStringList>("stops");
        // The dock added while the window is open must get its own shortcut row, placed after the
        // existing docks and before the next-dock shortcut.
        QTest::newRow("shortcuts a dock added while open")
            << SettingsPane::shortcuts << true
            << QStringList{QStringLiteral("Shortcut for Work"),
                           QStringLiteral("Shortcut for Home"),
                           QStringLiteral("Shortcut for Play"),
                           QStringLiteral("Shortcut for Travel"),
                           QStringLiteral("Shortcut for Switch to Next Dock"),
                           QStringLiteral("Show a notice when the dock changes")};
        QTest::newRow("shortcuts")
            << SettingsPane::shortcuts << false
            << QStringList{QStringLiteral("Shortcut for Work"), QStringLiteral("Shortcut for Home"),
                           QStringLiteral("Shortcut for Play"),
                           QStringLiteral("Shortcut for Switch to Next Dock"),
                           QStringLiteral("Show a notice when the dock changes")};
    }

    void tabFollowsTheScreen() {
        QFETCH(SettingsPane, pane);
        QFETCH(bool, addDock);
        QFETCH(QStringList, stops);
        SettingsRig s;
        // rawValue gives the stored name for the pane, so the window opens on the pane being
        // tested.
        s.rig.defaults.setValue(paneKey, SettingsPanes::rawValue(pane));
        s.open();
        if (addDock) {
            // The dock is created on the draft while the window is open, and the creation must
            // report ok.
            QVERIFY(s.rig.draft->createDock(QStringLiteral("Travel")).ok());
        }
        // Focus and Tab keys only behave normally in an active window. qWaitForWindowActive
        // returns false if activation times out.
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QListWidget *sidebar = s.view().sidebar()->list();
        sidebar->setFocus();
        QStringList walked;
        // The walk ends when the focus comes back round to the sidebar. The limit of 20 steps
        // stops it if the focus never returns.
        for (int step = 0; step < 20; ++step) {
            // Each Tab goes to whatever widget has the focus now, so the walk follows the real
            // focus chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            if (focused == sidebar) {
                break;
            }
            walked << readAs(focused);
        }
        QCOMPARE(walked, stops);

        // A screen reader meets the rows in the same order.
        QStringList read;
        // A depth-first, pre-order walk of the window's accessibility tree. The children are put
        // in front of the pending nodes, so each subtree is finished before its next sibling
        // starts, giving on-screen reading order.
        const QList<QAccessibleInterface *> everything = [&s] {
            QList<QAccessibleInterface *> found;
            QList<QAccessibleInterface *> pending{
                QAccessible::queryAccessibleInterface(s.window.get())};
            while (!pending.isEmpty()) {
                QAccessibleInterface *node = pending.takeFirst();
                found.append(node);
                QList<QAccessibleInterface *> children;
                for (int i = 0; i < node->childCount(); ++i) {
                    children.append(node->child(i));
                }
                pending = children + pending;
            }
            return found;
        }();
        for (QAccessibleInterface *node : everything) {
            // Only names from the expected stops count. Invisible nodes are skipped, and a
            // repeated name is kept only the first time, so a control exposed twice is read once.
            if (stops.contains(node->text(QAccessible::Name)) && !node->state().invisible &&
                !read.contains(node->text(QAccessible::Name))) {
                read << node->text(QAccessible::Name);
            }
        }
        QCOMPARE(read, stops);
    }

    // A disabled "Clear" (no shortcut recorded) in the dark appearance: dimmer than an enabled
    // one, still readable on its button, at least 3:1.
    void aDisabledControlStaysReadableInTheDark() {
        fakes::FakeAccessibilitySettings desktop;
        const StyleEnvironment::Attachment attached(&desktop, nullptr);
        // Dark is set before the window opens, so the palette is built for it.
        desktop.setColorScheme(platform::ColorScheme::dark);
        SettingsRig s;
        s.rig.defaults.setValue(paneKey, QStringLiteral("shortcuts"));
        s.open();
        QToolButton *clear = nullptr;
        // Only the disabled "Clear shortcut" buttons qualify; the loop keeps the last one found,
        // and any of them will do.
        for (QToolButton *button : s.window->findChildren<QToolButton *>()) {
            if (button->accessibleName() == QLatin1String("Clear shortcut") &&
                !button->isEnabled()) {
                clear = button;
            }
        }
        QVERIFY(clear);
        const QPalette &colors = clear->palette();
        const QColor words = colors.color(QPalette::Disabled, QPalette::ButtonText);
        // Disabled text on a disabled button must reach at least 3:1. A failure prints both
        // colours in hex.
        QVERIFY2(contrast(words, colors.color(QPalette::Disabled, QPalette::Button)) >= 3.0,
                 qPrintable(words.name() + QStringLiteral(" on ") +
                            colors.color(QPalette::Disabled, QPalette::Button).name()));
        // A ratio of at least 1.5 against the enabled text colour makes the disabled text visibly
        // dimmer, not just the same colour.
        QVERIFY(contrast(words, colors.color(QPalette::Active, QPalette::ButtonText)) >= 1.5);
    }

    // Long button titles keep the kit's 12 points of padding; the sidebar's rows keep off the
    // window's edge.
    void spacingAsTheKitSays() {
        SettingsRig s;
        s.rig.defaults.setValue(paneKey, QStringLiteral("displays"));
        s.open();
        QPushButton *use = s.view().displaysPane()->useButton();
        // The text width is measured in the button's own font.
        const int words = use->fontMetrics().horizontalAdvance(use->text());
        // Half the spare width is the padding on each side, using integer division. For example,
        // width 120 and text 90 give 15 per side, which passes the 12-point minimum.
        QVERIFY2((use->width() - words) / 2 >= 12,
                 qPrintable(QString::number(use->width() - words)));

        QListWidget *list = s.view().sidebar()->list();
        const QRect row = list->visualItemRect(list->item(0));
        // The first row's left edge is mapped from viewport coordinates into the sidebar, so any
        // frame and margins count towards the 8-point gap.
        QVERIFY2(list->viewport()->mapTo(s.view().sidebar(), row.topLeft()).x() >= 8,
                 qPrintable(QString::number(row.left())));
    }

    void controlsHaveNamesAndRoles() {
        SettingsRig s;
        // requiresApproval is the only status that shows the open-login-items button, so the
        // button can be checked here.
        s.login.status = LoginItemStatus::requiresApproval;
        s.open();
        const GeneralPane &general = *s.view().generalPane();
        // Both lambdas dereference the accessible interface without a check.
        const auto roleOf = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->role();
        };
        const auto nameOf = [](QWidget *widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(roleOf(general.loginToggle()), QAccessible::CheckBox);
        QCOMPARE(nameOf(general.loginToggle()), QStringLiteral("Open Moorvane at login"));
        QCOMPARE(general.loginToggle()->toolTip(),
                 QStringLiteral("Uses the macOS login-item service. Put the app in Applications "
                                "for a reliable result."));
        QCOMPARE(roleOf(general.dockToggle()), QAccessible::CheckBox);
        QCOMPARE(nameOf(general.dockToggle()), QStringLiteral("Show Moorvane in Dock"));
        QCOMPARE(roleOf(general.openLoginItemsButton()), QAccessible::Button);
        QCOMPARE(nameOf(general.openLoginItemsButton()), QStringLiteral("Open Login Items…"));
        QCOMPARE(roleOf(s.view().sidebar()->list()), QAccessible::List);
        // Every control is reached with Tab.
        for (QWidget *control : {static_cast<QWidget *>(general.loginToggle()),
                                 static_cast<QWidget *>(general.dockToggle()),
                                 static_cast<QWidget *>(general.openLoginItemsButton())}) {
            // The check passes when the policy includes the TabFocus bit, as Qt::StrongFocus does;
            // Qt::ClickFocus and Qt::NoFocus fail it.
            QVERIFY(control->focusPolicy() & Qt::TabFocus);
        }
    }
};

MOORVANE_TEST_MAIN(SettingsWindowTest)
#include "tst_settings_window.moc"
