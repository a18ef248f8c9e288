/*
 * Exercises the dock-switch notice end to end. It covers whether the stored setting lets the
 * notice appear at all, the fade-in, hold and fade-out phases, and how a new notice restarts them.
 * It also checks where the notice lands across screens, how a dock name is laid out on one line,
 * and that the window never takes focus or input. Each test builds a Rig, whose fake defaults and
 * accessibility settings exist before the notice is constructed, calls show, and then inspects the
 * panel window the notice creates on showing and keeps for reuse. Placement is tested through the
 * static noticePosition on synthetic screen lists, and once on the real primary screen.
 */
#include "fakes/FakeAccessibilitySettings.h"
#include "fakes/FakeUserDefaults.h"
#include "support/TestRegistry.h"
#include "ui/style/ColorDot.h"
#include "ui/notice/SwitchHUD.h"
#include "ui/notice/SwitchHUDView.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace moorvane;
using namespace std::chrono_literals;

// Registers ScreenArea with the meta-type system so the placement data table can hold lists of it
// and QFETCH can read them back.
Q_DECLARE_METATYPE(moorvane::SwitchHUD::ScreenArea)

namespace {

// Key under which the notice keeps its enabled flag; setEnabled writes it as a bool, and a key
// never written counts as enabled, as the first enabledSetting row shows.
const QString enabledKey = QStringLiteral("showSwitchHUD");

// Short enough that the tests do not wait seconds, long enough to watch each phase.
constexpr SwitchHUDTimings quickTimings{20ms, 150ms, 30ms};

// Builds a profile with only the two fields the notice displays, a name and a hex colour.
DockProfile dock(const QString &name, const QString &hex) {
    DockProfile profile;
    profile.name = name;
    profile.color = ProfileColor{hex};
    return profile;
}

// Collects the top-level widgets named SwitchHUD, so tests can check that the notice opened
// exactly one window, or none when it is off.
QList<QWidget *> noticeWindows() {
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("SwitchHUD")) {
            found.append(widget);
        }
    }
    return found;
}

// The desktop's preferences reach the notice through the style kit's environment.
struct Rig {
    // The notice gets the defaults at construction; defaults, accessibility and desktop are
    // declared before hud, so they are built first and destroyed after it.
    explicit Rig(const SwitchHUDTimings &timings = quickTimings)
        : hud(defaults, timings) {}

    // Null while the notice has no panel, for example when it is disabled and has never shown.
    SwitchHUDView *view() const {
        return hud.panel() ? hud.panel()->findChild<SwitchHUDView *>() : nullptr;
    }
    QLabel *label() const { return view() ? view()->findChild<QLabel *>() : nullptr; }

    fakes::FakeUserDefaults defaults;
    fakes::FakeAccessibilitySettings accessibility;
    // Attaches the fake accessibility settings to the style environment for the Rig's lifetime,
    // which is how setReduceMotion reaches the notice.
    StyleEnvironment::Attachment desktop{&accessibility, nullptr};
    SwitchHUD hud;
};

} // namespace

class TestSwitchHUD : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enabledSetting_data();
    void enabledSetting();
    void turningOffIsRemembered();
    void fadesInAndOut();
    void secondNoticeReplacesTheFirst();
    void noticeDuringFadeOutStays();
    void reduceMotionSkipsFades();
    void placement_data();
    void placement();
    void placedUnderThePointer();
    void nameStaysOnOneLine_data();
    void nameStaysOnOneLine();
    void shortNameKeepsMinimumWidth();
    void staysOutOfTheWay();
};

void TestSwitchHUD::enabledSetting_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shows");

    QTest::newRow("never written") << QVariant() << true;
    QTest::newRow("on") << QVariant(true) << true;
    QTest::newRow("off") << QVariant(false) << false;
}

void TestSwitchHUD::enabledSetting() {
    QFETCH(QVariant, stored);
    QFETCH(bool, shows);

    Rig rig;
    // Writes only when the row supplies a value, so the never-written row really tests the
    // default.
    if (stored.isValid()) {
        rig.defaults.setValue(enabledKey, stored);
    }
    QCOMPARE(rig.hud.isEnabled(), shows);
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    if (shows) {
        QVERIFY(rig.hud.panel());
        QVERIFY(rig.hud.panel()->isVisible());
        // Exactly one notice window, and it is the panel itself.
        QCOMPARE(noticeWindows(), QList<QWidget *>{rig.hud.panel()});
    } else {
        // Turned off, the notice costs nothing: not even a window.
        QVERIFY(!rig.hud.panel());
        QVERIFY(noticeWindows().isEmpty());
    }
}

void TestSwitchHUD::turningOffIsRemembered() {
    Rig rig;
    rig.hud.setEnabled(false);
    // The choice is persisted at once, not only when a notice is next shown.
    QCOMPARE(rig.defaults.value(enabledKey), QVariant(false));
    rig.hud.showSwitchNotice(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QVERIFY(!rig.hud.panel());

    rig.hud.setEnabled(true);
    QCOMPARE(rig.defaults.value(enabledKey), QVariant(true));
    rig.hud.showSwitchNotice(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QVERIFY(rig.hud.panel() && rig.hud.panel()->isVisible());
}

void TestSwitchHUD::fadesInAndOut() {
    Rig rig;
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    QVERIFY(panel && panel->isVisible());
    // A notice starts fully transparent and the fade-in raises it from there.
    QCOMPARE(panel->windowOpacity(), 0.0);
    // Polls until the 20 ms fade-in completes, then until the 150 ms hold and 30 ms fade-out end
    // with the window hidden.
    QTRY_COMPARE(panel->windowOpacity(), 1.0);
    QTRY_VERIFY(!panel->isVisible());
    // Opacity is left at zero after hiding, ready for the next fade-in.
    QCOMPARE(panel->windowOpacity(), 0.0);

    // The window is kept for the next notice.
    rig.hud.show(dock(QStringLiteral("Home"), QStringLiteral("FF9F0A")));
    QCOMPARE(rig.hud.panel(), panel);
    QVERIFY(panel->isVisible());
}

void TestSwitchHUD::secondNoticeReplacesTheFirst() {
    // A long hold keeps the two notices' end times far apart: shown at 0 and about 400 ms, the
    // first would end near 20 + 800 + 30 = 850 ms, the second near 1250 ms.
    const SwitchHUDTimings timings{20ms, 800ms, 30ms};
    Rig rig(timings);
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    QVERIFY(panel);
    // Lands the second notice mid-way through the first one's hold.
    QTest::qWait(400);

    rig.hud.show(dock(QStringLiteral("Home"), QStringLiteral("FF9F0A")));
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    // The second notice reuses the same window rather than opening another.
    QCOMPARE(rig.hud.panel(), panel);
    QCOMPARE(noticeWindows().size(), 1);
    const SwitchHUDView *view = rig.view();
    QVERIFY(view);
    // The view, its colour dot and its label all take the second dock's name and colour at once.
    QCOMPARE(view->name(), QStringLiteral("Home"));
    QCOMPARE(view->color(), QColor(0xFF, 0x9F, 0x0A));
    const ColorDot *dot = view->findChild<ColorDot *>();
    QVERIFY(dot);
    QCOMPARE(dot->color(), QColor(0xFF, 0x9F, 0x0A));
    const QLabel *label = rig.label();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Home"));

    // Past the first notice's time and its fade-out, within the second's.
    QTest::qWait(550);
    // 550 ms after the second show is past the first notice's end at about 450 ms but before the
    // second's hold ends at about 820 ms; if the wait overran to 750 ms the check would be too
    // close to call, so the test skips.
    if (sinceSecond.elapsed() >= 750) {
        QSKIP("The machine was too busy to look while the second notice was due.");
    }
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->windowOpacity(), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 5000);
    // Hiding no earlier than 800 ms after the second show proves its hold was timed from the
    // second show.
    QVERIFY(sinceSecond.elapsed() >= 800);
}

void TestSwitchHUD::noticeDuringFadeOutStays() {
    // A 50 ms hold and a 3 s fade-out leave a long stretch in which the panel is partly faded.
    const SwitchHUDTimings timings{20ms, 50ms, 3000ms};
    Rig rig(timings);
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    QTRY_COMPARE(panel->windowOpacity(), 1.0);
    // Waits until the fade-out has begun.
    QTRY_VERIFY(panel->windowOpacity() < 1.0);

    // A notice arriving mid-fade-out cancels it: the panel stays visible and climbs back to full
    // opacity.
    rig.hud.show(dock(QStringLiteral("Home"), QStringLiteral("FF9F0A")));
    QVERIFY(panel->isVisible());
    QTRY_COMPARE(panel->windowOpacity(), 1.0);
    QVERIFY(panel->isVisible());
}

void TestSwitchHUD::reduceMotionSkipsFades() {
    // Fades this slow would be seen, and would outlast the wait below.
    const SwitchHUDTimings timings{5000ms, 100ms, 5000ms};
    Rig rig(timings);
    // Set before show, so the notice reads it through the style environment when it starts.
    rig.accessibility.setReduceMotion(true);
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    QVERIFY(panel->isVisible());
    // Full opacity immediately, with no trace of the 5 s fade-in.
    QCOMPARE(panel->windowOpacity(), 1.0);

    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for up to 3 s: opacity must stay exactly 1 until hiding, so no fade-out
    // step is ever seen, and the 100 ms hold ends well inside the 3 s.
    while (panel->isVisible() && waited.elapsed() < 3000) {
        QCOMPARE(panel->windowOpacity(), 1.0);
        QTest::qWait(5);
    }
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->windowOpacity(), 0.0);
}

void TestSwitchHUD::placement_data() {
    QTest::addColumn<QList<SwitchHUD::ScreenArea>>("screens");
    QTest::addColumn<int>("primary"); // -1: none
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("expected");

    // A 1920x1080 screen with a 25-pixel bar at the top, and a 1280x1024 one to its right with
    // a 44-pixel panel at the bottom. The notice is 300x60.
    const SwitchHUD::ScreenArea left{{0, 0, 1920, 1080}, {0, 25, 1920, 1055}};
    // Its geometry starts at x 1920, directly beside the first screen.
    const SwitchHUD::ScreenArea right{{1920, 0, 1280, 1024}, {1920, 0, 1280, 980}};
    const QList<SwitchHUD::ScreenArea> pair{left, right};
    // Expected points centre the 300-wide notice in the chosen screen's available area with its
    // bottom 96 pixels above that area's bottom: here x = (1920 - 300) / 2 = 810 and y = 1080 - 96
    // - 60 = 924.
    const QPoint onLeft(810, 1080 - 96 - 60);
    // On the right x = 1920 + (1280 - 300) / 2 = 2410 and y = 980 - 96 - 60 = 824, using the
    // available height rather than the full 1024.
    const QPoint onRight(1920 + 490, 980 - 96 - 60);

    QTest::newRow("pointer on the first") << pair << 0 << QPoint(100, 700) << true << onLeft;
    QTest::newRow("pointer on the second") << pair << 0 << QPoint(2000, 10) << true << onRight;
    // Screen membership is half-open: column 1919 still belongs to the first screen, while 1920
    // already belongs to the second.
    QTest::newRow("last column of the first") << pair << 0 << QPoint(1919, 500) << true << onLeft;
    QTest::newRow("first column of the second")
        << pair << 0 << QPoint(1920, 500) << true << onRight;
    QTest::newRow("pointer on none: primary second")
        << pair << 1 << QPoint(5000, 5000) << true << onRight;
    // (-1, 0) lies just left of the first screen, so with the pointer on no screen the primary
    // index decides.
    QTest::newRow("pointer on none: primary first") << pair << 0 << QPoint(-1, 0) << true << onLeft;
    // No screen under the pointer and no primary yields no position at all.
    QTest::newRow("pointer on none, no primary")
        << pair << -1 << QPoint(5000, 5000) << false << QPoint();
    QTest::newRow("no screens") << QList<SwitchHUD::ScreenArea>{} << -1 << QPoint(0, 0) << false
                                << QPoint();
    // Two screens over the same area: the first in list order wins, so its 980-high available area
    // is used, not the mirror's 1024.
    QTest::newRow("mirrored: the first in order")
        << QList<SwitchHUD::ScreenArea>{right, {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}} << 1
        << QPoint(2000, 10) << true << onRight;
    // Negative coordinates work the same way: x = -1280 + 490 = -790.
    QTest::newRow("left of the origin")
        << QList<SwitchHUD::ScreenArea>{left, {{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}}} << 0
        << QPoint(-5, 10) << true << QPoint(-1280 + 490, 1024 - 96 - 60);
}

void TestSwitchHUD::placement() {
    QFETCH(QList<SwitchHUD::ScreenArea>, screens);
    QFETCH(int, primary);
    QFETCH(QPoint, pointer);
    QFETCH(bool, placed);
    QFETCH(QPoint, expected);

    // Calls the pure placement function with no real screens; a primary of -1 becomes
    // std::nullopt.
    const std::optional<QPoint> at =
        SwitchHUD::noticePosition(QSize(300, 60), pointer, screens,
                                  primary < 0 ? std::nullopt : std::optional<qsizetype>(primary));
    QCOMPARE(at.has_value(), placed);
    if (placed) {
        QCOMPARE(*at, expected);
    }
}

void TestSwitchHUD::placedUnderThePointer() {
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect area = screen->availableGeometry();
    // Places the pointer on the primary screen so the notice is placed there.
    QCursor::setPos(screen, screen->geometry().center());
    Rig rig;
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    const QRect notice = rig.hud.panel()->geometry();
    // Centred horizontally: the margins to the available area's left and right differ by at most
    // one pixel of rounding.
    QVERIFY(qAbs((notice.left() - area.left()) - (area.right() - notice.right())) <= 1);
    // QRect bottoms are inclusive, hence the +1 on each side: the notice ends exactly 96 pixels
    // above the available area's bottom.
    QCOMPARE(notice.bottom() + 1, area.bottom() + 1 - 96);
}

void TestSwitchHUD::nameStaysOnOneLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("shortened");

    // Six repeats of a sentence, far wider than 360 pixels.
    const QString longName =
        QStringLiteral("The dock with every application I use on Mondays, ").repeated(6).trimmed();
    // Shortened at the end to the widest a name is drawn, 360: the card stays a notice.
    QTest::newRow("longer than the screen") << longName
                                            << QFontMetrics(SystemFont::ofSize(15, QFont::DemiBold))
                                                   .elidedText(longName, Qt::ElideRight, 360)
                                            << true;
    // With no spaces, wrapping cannot help, so this name must be elided too.
    QTest::newRow("one long word")
        << QString(300, QLatin1Char('W'))
        << QFontMetrics(SystemFont::ofSize(15, QFont::DemiBold))
               .elidedText(QString(300, QLatin1Char('W')), Qt::ElideRight, 360)
        << true;
    // A newline and a U+2028 separator each become a single space, and the result is short enough
    // to need no elision.
    QTest::newRow("line breaks") << QStringLiteral("Work\nand\u2028play")
                                 << QStringLiteral("Work and play") << false;
}

void TestSwitchHUD::nameStaysOnOneLine() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(bool, shortened);

    Rig rig;
    rig.hud.show(dock(name, QStringLiteral("BF5AF2")));
    QLabel *label = rig.label();
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    // 15 device-independent pixels at the desktop's own text size, as every other size of
    // the kit, whatever the screen's dots per inch.
    QCOMPARE(label->font().pixelSize(), SystemFont::ofSize(15, QFont::DemiBold).pixelSize());
    // A point size of -1 confirms the font was set in pixels, not points.
    QCOMPARE(label->font().pointSize(), -1);

    const QFontMetrics metrics(label->font());
    const int textWidth = metrics.horizontalAdvance(shown);
    QVERIFY2(label->width() >= textWidth, qPrintable(QString::number(label->width())));
    // Under two line spacings high, so the text occupies a single line.
    QVERIFY(label->height() < 2 * metrics.lineSpacing());
    // Dot, gap, text and the card's padding and inset: nothing is cut off.
    QVERIFY(rig.hud.panel()->width() >= textWidth + 12 + 10 + 2 * (20 + 8));
    const SwitchHUDView *view = rig.view();
    QVERIFY(view);
    QCOMPARE(view->size(), rig.hud.panel()->size());
    // The accessible name carries the full name as given, not the shortened text.
    QCOMPARE(view->accessibleName(), QStringLiteral("Dock changed to ") + name);
    if (shortened) {
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // Capped near 360 + 78 = 438, with 8 pixels of slack.
        QVERIFY(rig.hud.panel()->width() <= 360 + 12 + 10 + 2 * (20 + 8) + 8);
    }
}

void TestSwitchHUD::shortNameKeepsMinimumWidth() {
    Rig rig;
    rig.hud.show(dock(QStringLiteral("A"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    // The card is at least 140 wide, inside an 8-pixel inset.
    QVERIFY(panel->width() >= 140 + 2 * 8);
    const SwitchHUDView *view = rig.view();
    QVERIFY(view);
    const ColorDot *dotWidget = view->findChild<ColorDot *>();
    const QLabel *labelWidget = rig.label();
    QVERIFY(dotWidget && labelWidget);
    // Both rectangles are mapped into panel coordinates so margins can be compared directly.
    const QRect dot(dotWidget->mapTo(panel, QPoint(0, 0)), dotWidget->size());
    const QRect label(labelWidget->mapTo(panel, QPoint(0, 0)), labelWidget->size());
    QCOMPARE(dot.width(), 12);
    // The label starts exactly 10 pixels after the dot's last column.
    QCOMPARE(label.left() - (dot.right() + 1), 10);
    // The row sits in the middle of the card.
    QVERIFY(qAbs(dot.left() - (panel->width() - 1 - label.right())) <= 1);
}

void TestSwitchHUD::staysOutOfTheWay() {
    Rig rig;
    rig.hud.show(dock(QStringLiteral("Work"), QStringLiteral("0A84FF")));
    QWidget *panel = rig.hud.panel();
    const Qt::WindowFlags flags = panel->windowFlags();
    // Input passes through, the window never takes focus, it stays above other windows and it has
    // no frame.
    QVERIFY(flags.testFlag(Qt::WindowTransparentForInput));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(panel->windowType(), Qt::Tool);
    QVERIFY(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(panel->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!panel->isActiveWindow());
    // Showing activated no window of the application at all.
    QCOMPARE(QApplication::activeWindow(), nullptr);

    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(rig.view());
    QVERIFY(notice);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Dock changed to Work"));
    // Assistive technology sees a single notification, with its text in the name and no child
    // elements.
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->childCount(), 0);
}

MOORVANE_TEST_MAIN(TestSwitchHUD)
#include "tst_switch_hud.moc"
