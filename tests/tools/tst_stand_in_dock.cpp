/*
 * Checks the Dock program in two ways. As a child process started offscreen on fixture plist
 * files, its first printed line and its stderr are checked. In-process, a DockWindow is built from
 * a layout that DockPreferencesReader reads through fake bundle and workspace services. The
 * child-process tests cover the printed summary, unreadable files and killall; the in-process
 * tests cover accessible names, placement on each edge, magnification and hiding. Layouts read
 * from fixtures can be altered before the window is built, as the edge and magnification tests do.
 */
#include "dock/DockPreferencesReader.h"
#include "dock/DockTileView.h"
#include "dock/DockWindow.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestRegistry.h"
#include "ui/icons/AppIconService.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>

using namespace moorvane;
using namespace moorvane::standin;

namespace {

// The trailing slash lets fixture file names be appended directly.
const QString fixtures = QStringLiteral(MOORVANE_TEST_FIXTURES "/stand-in-dock/");
const QString dockProgram = QStringLiteral(MOORVANE_TOOLS_DIR "/Dock");

// Starts the stand-in Dock on a preference file, headless, and waits for its one line.
class RunningDock {
public:
    // Passes the plist path through MOORVANE_DOCK_PLIST, forces Qt's offscreen platform so no
    // display is needed, and drops the session bus. The process starts at once, and the
    // constructor does not wait for it.
    explicit RunningDock(const QString &preferences) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), preferences);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process.setProcessEnvironment(environment);
        process.start(dockProgram, {});
    }
    // Terminates a Dock that is still running and waits up to five seconds, so no Dock outlives
    // its test.
    ~RunningDock() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(5000);
        }
    }

    // Waits in ten-second steps until a whole line is buffered, stopping early if no more output
    // arrives; chopped(1) strips the trailing newline.
    QString firstLine() {
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(process.readLine()).chopped(1);
    }

    // Public, so tests can read stderr and check the process state directly.
    QProcess process;
};

} // namespace

class StandInDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // What a terminal without a display sees: the layout the Dock shows, as one line.
    void printsItsLayout_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        // The line column holds the exact first line the Dock must print for that fixture.
        QTest::newRow("every kind of tile, and settings")
            << QStringLiteral("every-tile.plist")
            << QStringLiteral("Dock at left, tile size 40, magnified to 90, hidden until pointed "
                              "at: Mail, [spacer], [small spacer], [flexible spacer], Text Edit | "
                              "Downloads (folder), Plan.pdf (file), Debian (link)");
        QTest::newRow("nothing set reads as the Dock's defaults")
            << QStringLiteral("empty-domain.plist")
            << QStringLiteral("Dock at bottom, tile size 48, no magnification, always shown: "
                              "empty");
        QTest::newRow("no file at all is an empty Dock")
            << QStringLiteral("missing.plist")
            << QStringLiteral("Dock at bottom, tile size 48, no magnification, always shown: "
                              "empty");
        // The label's newline must appear as the two characters backslash and n, which keeps the
        // forged text on the one summary line; the tile size must read as 128.
        QTest::newRow("a label cannot add a line; sizes are limited")
            << QStringLiteral("forged-label.plist")
            << QStringLiteral("Dock at bottom, tile size 128, no magnification, always shown: "
                              "Notes\\nDock at right: Forged");
    }
    void printsItsLayout() {
        QFETCH(QString, file);
        QFETCH(QString, line);
        RunningDock dock(fixtures + file);
        QCOMPARE(dock.firstLine(), line);
        // Stderr must hold no "Dock: " message, which is how the Dock reports a problem, as the
        // unreadable test shows.
        QVERIFY(!dock.process.readAllStandardError().contains("Dock: "));
    }

    // An unreadable file is said, and the Dock is drawn empty rather than ending.
    void unreadablePreferencesGiveAnEmptyDock() {
        RunningDock dock(fixtures + QStringLiteral("unreadable.plist"));
        QCOMPARE(dock.firstLine(), QStringLiteral("Dock at bottom, tile size 48, no "
                                                  "magnification, always shown: empty"));
        QByteArray said;
        // Stderr is gathered across retries; the message may start the output or follow an earlier
        // line, hence the two checks.
        QTRY_VERIFY((said += dock.process.readAllStandardError()).contains("\nDock: ") ||
                    said.startsWith("Dock: "));
        // The Dock must still be running 300 ms later, so an unreadable file does not end it.
        QVERIFY(!dock.process.waitForFinished(300));
        QCOMPARE(dock.process.state(), QProcess::Running);
    }

    // The Dock ends as the Dock on a Mac does when Moorvane restarts it.
    void killallDockEndsIt() {
        RunningDock dock(fixtures + QStringLiteral("every-tile.plist"));
        QVERIFY(!dock.firstLine().isEmpty());
        // killall matches by process name, so it signals every process named Dock on the machine,
        // not only this one; exit 0 means at least one was signalled.
        QCOMPARE(QProcess::execute(QStringLiteral("/usr/bin/killall"), {QStringLiteral("Dock")}),
                 0);
        QVERIFY(dock.process.waitForFinished(5000));
        // Qt reports a process ended by a signal as CrashExit.
        QCOMPARE(dock.process.exitStatus(), QProcess::CrashExit); // ended by SIGTERM
    }

    // A screen reader finds every tile by its label, spacers by their kind, in Dock order.
    void tilesAreNamedForScreenReaders() {
        const StandInLayout layout = read(QStringLiteral("every-tile.plist"));
        AppIconService icons(m_workspace, m_bundles);
        DockWindow window(layout, icons, m_workspace);
        QStringList names;
        // The window's accessible interface; its children must come one per tile in Dock order,
        // with spacers named by their kind.
        QAccessibleInterface *dock = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(dock);
        QCOMPARE(dock->text(QAccessible::Name), QStringLiteral("Dock"));
        for (int i = 0; i < dock->childCount(); ++i) {
            names.append(dock->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Mail"), QStringLiteral("Spacer"),
                              QStringLiteral("Small Spacer"), QStringLiteral("Flexible Spacer"),
                              QStringLiteral("Text Edit"), QStringLiteral("Downloads"),
                              QStringLiteral("Plan.pdf"), QStringLiteral("Debian")}));
    }

    // The strip lies along its edge, its tiles in a row along it, the first one nearest the
    // screen's start.
    void liesAlongItsEdge_data() {
        QTest::addColumn<QString>("orientation");
        QTest::newRow("bottom") << QStringLiteral("bottom");
        QTest::newRow("left") << QStringLiteral("left");
        QTest::newRow("right") << QStringLiteral("right");
    }
    void liesAlongItsEdge() {
        QFETCH(QString, orientation);
        StandInLayout layout = read(QStringLiteral("every-tile.plist"));
        // The fixture hides the Dock, as hidesWhenAskedTo shows, so hiding is turned off to keep
        // the tiles visible for the geometry checks.
        layout.appearance.autohide = false;
        layout.appearance.position =
            orientation == QLatin1String("left")    ? DockAppearance::Position::left
            : orientation == QLatin1String("right") ? DockAppearance::Position::right
                                                    : DockAppearance::Position::bottom;
        AppIconService icons(m_workspace, m_bundles);
        DockWindow window(layout, icons, m_workspace);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = window.geometry();
        const QList<DockTileView *> &tiles = window.tiles();
        const QRect first = tiles.constFirst()->geometry();
        const QRect last = tiles.constLast()->geometry();
        if (orientation == QLatin1String("bottom")) {
            QCOMPARE(frame.bottom(), screen.bottom());
            QCOMPARE(frame.width(), screen.width());
            // The first tile ending left of where the last begins shows that tiles run along the
            // edge from its start.
            QVERIFY(first.right() < last.left());
        } else {
            QCOMPARE(orientation == QLatin1String("left") ? frame.left() : frame.right(),
                     orientation == QLatin1String("left") ? screen.left() : screen.right());
            QCOMPARE(frame.height(), screen.height());
            QVERIFY(first.bottom() < last.top());
        }
        // A flexible spacer takes what the edge has left: the strip spans the edge.
        const int length = orientation == QLatin1String("bottom") ? frame.width() : frame.height();
        const int firstStart = orientation == QLatin1String("bottom") ? first.left() : first.top();
        const int lastEnd = orientation == QLatin1String("bottom") ? last.right() : last.bottom();
        QVERIFY2(
            firstStart < 16 && lastEnd > length - 16,
            qPrintable(QStringLiteral("%1 to %2 of %3").arg(firstStart).arg(lastEnd).arg(length)));
        for (const DockTileView *tile : tiles) {
            QVERIFY(tile->isVisibleTo(&window));
        }
    }

    // The tile under the pointer grows to the magnified size; one far from it keeps its size.
    void magnifiesNearThePointer() {
        StandInLayout layout = read(QStringLiteral("every-tile.plist"));
        layout.appearance.autohide = false;
        layout.appearance.position = DockAppearance::Position::bottom;
        AppIconService icons(m_workspace, m_bundles);
        DockWindow window(layout, icons, m_workspace);
        DockTileView *mail = window.tiles().constFirst();
        DockTileView *link = window.tiles().constLast();
        // The pointer is placed at the centre of the first tile, Mail.
        const QPointF centre = QRectF(mail->geometry()).center();
        QMouseEvent move(QEvent::MouseMove, centre, window.mapToGlobal(centre), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        // Any size above 85 passes, just below the fixture's magnified size of 90.
        QVERIFY2(mail->iconSide() > 85, qPrintable(QString::number(mail->iconSide())));
        // The last tile, at the far end, keeps the fixture's tile size of 40.
        QCOMPARE(link->iconSide(), 40.0);

        QEvent leave(QEvent::Leave);
        // Leaving the window must bring the magnified tile back to 40.
        QApplication::sendEvent(&window, &leave);
        QCOMPARE(mail->iconSide(), 40.0);
    }

    // A Dock that hides itself starts hidden, its tiles out of sight.
    void hidesWhenAskedTo() {
        const StandInLayout layout = read(QStringLiteral("every-tile.plist"));
        AppIconService icons(m_workspace, m_bundles);
        DockWindow window(layout, icons, m_workspace);
        // The fixture asks for hiding, so the window starts hidden and its first tile is not
        // visible.
        QVERIFY(!window.isRevealed());
        QVERIFY(!window.tiles().constFirst()->isVisibleTo(&window));
    }

private:
    StandInLayout read(const QString &file) const {
        // Reads a fixture through the same fakes the window uses, so the layout and the window
        // resolve tiles alike.
        return DockPreferencesReader(m_bundles, m_workspace).read(fixtures + file);
    }

    fakes::FakeBundleInspector m_bundles;
    fakes::FakeWorkspace m_workspace;
};

MOORVANE_TEST_MAIN(StandInDockTest)
#include "tst_stand_in_dock.moc"
