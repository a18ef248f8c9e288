// When Moorvane shows in the task bar: only while one of its own user windows is open (on
// screen or minimised) and the user has not chosen the tray only; closing the last window
// says once that Moorvane still runs.

#include "app/AppWindowPresentation.h"
#include "app/DockIconVisibilityService.h"
#include "fakes/FakeActivationPolicy.h"
#include "fakes/FakeUserDefaults.h"
#include "support/TestRegistry.h"
#include "support/TrayIconWindow.h"

#include <QDialog>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace moorvane;
using Policy = platform::ActivationPolicy::Policy;

namespace {

// The policy starts accessory. Policy and defaults are declared before the presentation and the
// service that take them, so they are built first. The hint callback bumps this rig's counter.
struct Rig {
    fakes::FakeActivationPolicy policy{Policy::accessory};
    fakes::FakeUserDefaults defaults;
    AppWindowPresentation presentation{policy};
    int hints = 0;
    DockIconVisibilityService service{policy, defaults, presentation, [this] { ++hints; }};

    // Window observation starts with every rig. Tests that call apply directly check the rule
    // without waiting for window events.
    Rig() { service.startObservingWindows(); }
};

// The caller owns the window, so it is deleted when the test's pointer goes out of scope.
std::unique_ptr<QWidget> shownWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    window->show();
    window->activateWindow();
    return window;
}

// Lets the turns of the event loop the service defers to run.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class DockIconVisibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Windows of one test must not count in the next.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            window->hide();
        }
    }

    // Only a plain top-level window counts. Dialogs, tool windows, menus, tool tips, windows that
    // take no focus, the X11 tray icon window and windows that bypass the window manager do not.
    void whichWindowsCount_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("counts");
        QTest::newRow("window") << QStringLiteral("window") << true;
        QTest::newRow("dialog") << QStringLiteral("dialog") << false;
        QTest::newRow("tool window") << QStringLiteral("tool") << false;
        QTest::newRow("menu") << QStringLiteral("menu") << false;
        QTest::newRow("tool tip") << QStringLiteral("tooltip") << false;
        QTest::newRow("takes no focus") << QStringLiteral("nofocus") << false;
        QTest::newRow("X11 tray icon") << QStringLiteral("trayicon") << false;
        QTest::newRow("bypasses the window manager") << QStringLiteral("bypass") << false;
    }

    // The rule is first asked about the widget before it is shown. The same window, once shown, is
    // then run through a fresh rig's apply, which must choose regular exactly when the window
    // counts.
    void whichWindowsCount() {
        QFETCH(QString, kind);
        QFETCH(bool, counts);
        std::unique_ptr<QWidget> window;
        if (kind == QLatin1String("dialog")) {
            window = std::make_unique<QDialog>();
        } else if (kind == QLatin1String("menu")) {
            window = std::make_unique<QMenu>();
        } else if (kind == QLatin1String("tool")) {
            window = std::make_unique<QWidget>(nullptr, Qt::Tool);
        } else if (kind == QLatin1String("tooltip")) {
            window = std::make_unique<QWidget>(nullptr, Qt::ToolTip);
        } else if (kind == QLatin1String("trayicon")) {
            window = testing::x11TrayIconWindow();
        } else if (kind == QLatin1String("bypass")) {
            window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::BypassWindowManagerHint);
        } else if (kind == QLatin1String("nofocus")) {
            window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowDoesNotAcceptFocus);
        } else {
            window = std::make_unique<QWidget>();
        }
        QCOMPARE(DockIconVisibilityService::countsForDock(*window), counts);

        Rig rig;
        window->show();
        rig.service.apply();
        QCOMPARE(rig.policy.policy(), counts ? Policy::regular : Policy::accessory);
    }

    // The first show makes the application regular and activates it. The close switches to
    // accessory, fires one hint and stores didShowCloseHint. A second show and close fires no
    // further hint, because the defaults remember it.
    void aWindowShowsTheApplicationAndClosingItHidesItWithOneHint() {
        Rig rig;
        std::unique_ptr<QWidget> window = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        const int activations = rig.policy.activations();
        QVERIFY(activations > 0);

        window->close();
        settle();
        QCOMPARE(rig.policy.policy(), Policy::accessory);
        QCOMPARE(rig.hints, 1);
        QCOMPARE(rig.defaults.value(QStringLiteral("didShowCloseHint")).toBool(), true);

        // The hint comes once per user.
        window->show();
        window->activateWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        window->close();
        settle();
        QCOMPARE(rig.hints, 1);
    }

    // While a second window stays open, closing the first keeps the policy regular and gives no
    // hint.
    void closingOneOfTwoWindowsKeepsThePresence() {
        Rig rig;
        std::unique_ptr<QWidget> first = shownWindow();
        std::unique_ptr<QWidget> second = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        first->close();
        settle();
        QCOMPARE(rig.policy.policy(), Policy::regular);
        QCOMPARE(rig.hints, 0);
    }

    // Minimising is not closing: the policy stays regular and the service still reports an open
    // user window.
    void aMinimisedWindowStillCounts() {
        Rig rig;
        std::unique_ptr<QWidget> window = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        window->setWindowState(Qt::WindowMinimized);
        settle();
        QCOMPARE(rig.policy.policy(), Policy::regular);
        QVERIFY(rig.service.hasOpenUserWindow());
    }

    void aClosedWindowNeverCounts_data() {
        QTest::addColumn<bool>("minimisedFirst");
        QTest::newRow("closed from the screen") << false;
        QTest::newRow("closed while minimised") << true;
    }

    // Whether closed from the screen or while minimised, the window stops counting, the policy
    // goes to accessory and one hint fires. A later direct apply does not bring the presence back.
    void aClosedWindowNeverCounts() {
        QFETCH(bool, minimisedFirst);
        Rig rig;
        std::unique_ptr<QWidget> window = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        if (minimisedFirst) {
            window->setWindowState(Qt::WindowMinimized);
            settle();
        }
        window->close();
        settle();
        QVERIFY(!rig.service.hasOpenUserWindow());
        QCOMPARE(rig.policy.policy(), Policy::accessory);
        QCOMPARE(rig.hints, 1);

        // A later update, from any other window's event, keeps it so.
        rig.service.apply();
        QCOMPARE(rig.policy.policy(), Policy::accessory);
    }

    // The tray-only default is written before any window shows. The fake records no policy change
    // at all, and closing the window gives no hint.
    void trayOnlyNeverShowsTheApplicationNorTheHint() {
        Rig rig;
        rig.defaults.setValue(QStringLiteral("showInDock"), false);
        std::unique_ptr<QWidget> window = shownWindow();
        settle();
        rig.service.apply();
        QCOMPARE(rig.policy.policy(), Policy::accessory);
        QVERIFY(rig.policy.changes().isEmpty());
        window->close();
        settle();
        QCOMPARE(rig.hints, 0);
    }

    // setVisible(false) hides both windows, sets accessory and stores showInDock false before any
    // settle, so the call acts at once. Hiding them this way gives no hint. Turning it back on
    // shows nothing by itself; only the next window shown restores regular.
    void turningTrayOnlyOnHidesEveryUserWindow() {
        Rig rig;
        std::unique_ptr<QWidget> editor = shownWindow();
        std::unique_ptr<QWidget> settings = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);

        rig.service.setVisible(false);
        QVERIFY(!editor->isVisible());
        QVERIFY(!settings->isVisible());
        QCOMPARE(rig.policy.policy(), Policy::accessory);
        QCOMPARE(rig.defaults.value(QStringLiteral("showInDock")).toBool(), false);
        settle();
        QCOMPARE(rig.hints, 0);

        // Back on: the next window shown brings the presence back.
        rig.service.setVisible(true);
        editor->show();
        editor->activateWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
    }

    void noHintWhileQuittingOrDuringALoginStart_data() {
        QTest::addColumn<bool>("terminating");
        QTest::newRow("quitting") << true;
        QTest::newRow("login start") << false;
    }

    // Either flag, set before the close, stops the hint. didShowCloseHint is then never written,
    // so the value stays invalid rather than false.
    void noHintWhileQuittingOrDuringALoginStart() {
        QFETCH(bool, terminating);
        Rig rig;
        std::unique_ptr<QWidget> window = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        if (terminating) {
            rig.service.setTerminating();
        } else {
            rig.service.setSuppressCloseHint(true);
        }
        window->close();
        settle();
        QCOMPARE(rig.hints, 0);
        QVERIFY(!rig.defaults.value(QStringLiteral("didShowCloseHint")).isValid());
    }

    // A second startObservingWindows call must not double the reactions. The fake records exactly
    // one regular and one accessory change, and one hint.
    void observingTwiceWatchesOnce() {
        Rig rig;
        rig.service.startObservingWindows();
        std::unique_ptr<QWidget> window = shownWindow();
        QTRY_COMPARE(rig.policy.policy(), Policy::regular);
        window->close();
        settle();
        QCOMPARE(rig.policy.changes(), (QList<Policy>{Policy::regular, Policy::accessory}));
        QCOMPARE(rig.hints, 1);
    }
};

MOORVANE_TEST_MAIN(DockIconVisibilityTest)
#include "tst_dock_icon_visibility.moc"
