// The dock strip driven as a person drives it: drags with the mouse, clicks on remove
// buttons and add tiles, context menus, the keyboard and a screen reader's actions; each test
// looks at what the store holds afterwards.

#include "core/switching/SwitchActions.h"
#include "fakes/FakeAccessibilitySettings.h"
#include "fakes/FakeFileViewer.h"
#include "fakes/FakeSwitchDialogs.h"
#include "support/StoreRig.h"
#include "support/TestRegistry.h"
#include "ui/editor/EditorRequests.h"
#include "ui/icons/AppIconService.h"
#include "ui/strip/AddTileButton.h"
#include "ui/strip/AddToDockPanel.h"
#include "ui/strip/DockStripRow.h"
#include "ui/strip/DockStripView.h"
#include "ui/strip/DockSwitchStagger.h"
#include "ui/strip/OtherTileView.h"
#include "ui/strip/StripEmptyState.h"
#include "ui/strip/StripOverflowFade.h"
#include "ui/strip/TileRemoveButton.h"
#include "ui/style/ContextualIconChrome.h"
#include "ui/style/QuietCapsuleButton.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace moorvane;
using namespace Qt::StringLiterals;
using namespace moorvane::testing;

namespace {

// Returns a copy of the item set to open when its dock is used. A nullopt target leaves it without
// one, which is the case where the menu offers to add a file, folder or address.
DockItem opening(DockItem item, const std::optional<QString> &target) {
    item.opensWhenUsed = true;
    item.openTarget = target;
    return item;
}

// One strip in a window over a store of fakes, as the editor window will host it.
struct StripHost {
    // Members are built in declaration order: settings before the style attachment, and the rig
    // before the services that take its workspace, defaults and bundles. On destruction the
    // window, declared late, goes before the services its strip points at.
    fakes::FakeAccessibilitySettings settings;
    StyleEnvironment::Attachment desktop{&settings, nullptr};
    StoreRig rig;
    fakes::FakeFileViewer viewer;
    fakes::FakeSwitchDialogs dialogs;
    // Takes the address of dialogs, so a test's answers set on the fake through host.dialogs reach
    // the actions the strip runs.
    SwitchActions actions{rig.workspace, rig.defaults, &dialogs};
    AppIconService icons{rig.workspace, rig.bundles};
    EditorRequests requests;
    // Counts add-application requests seen by the handler connected in start(); it only ever grows
    // during one host's life.
    int addApplicationRequests = 0;
    // What the dock being driven holds; unset, every tile shows.
    std::optional<DockTarget::Capabilities> capabilities;
    // Assigned in start(), so any capabilities must be set before start() is called, as
    // tilesTheDockCannotHoldAreNotShown does.
    StripServices services;
    // The strip and all its tiles are children of this window, so destroying it tears down the
    // whole view.
    std::unique_ptr<QWidget> window;
    DockStripView *strip = nullptr;

    DockLibraryStore &store() { return *rig.store; }
    DockDraft &draft() { return *rig.draft; }

    // docks must not be empty: the first dock becomes the selected one, along with its layout
    // signature. The strip sits at the top over a stretch in a window of the given width by 140,
    // and the result is whether the window became exposed, which every caller wraps in QVERIFY.
    bool start(const QList<DockProfile> &docks, int width = 900) {
        rig.start(
            DockLibrary(docks, docks.first().id, docks.first().layoutSignature(), std::nullopt));
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Each request counted, then answered as the sheet would, so that the next one shows.
        QObject::connect(&requests, &EditorRequests::wantsAddAppChanged, &requests, [this] {
            if (requests.wantsAddApp()) {
                ++addApplicationRequests;
                requests.setWantsAddApp(false);
            }
        });
        services = {&icons, &viewer, &actions, capabilities};
        strip = new DockStripView(draft(), services, requests, window.get());
        layout->addWidget(strip);
        layout->addStretch();
        window->resize(width, 140);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // QTest's mouse functions aim at this QWindow in window coordinates, so press, moveTo and
    // release reach whatever widget lies under the point, as a real pointer would, including
    // remove buttons and the add tiles.
    QWindow *handle() const { return window->windowHandle(); }

    // Looks a tile up by the id of the item now at that place in the draft, so after a reorder
    // tile(0) is whichever item comes first. The tile widget keeps its identity as it moves.
    DockTileView *tile(int place) { return strip->tileFor(draft().items()[place].id); }
    OtherTileView *other(int place) { return strip->otherTileFor(draft().others()[place].id); }

    // A point of a widget in the window's coordinates.
    QPoint inWindow(QWidget *widget, const QPointF &point) const {
        return widget->mapTo(window.get(), point.toPoint());
    }
    // Uses the centre of the tile's face rather than of the widget, which extends
    // StripTileWidget::outset past the face on each side.
    QPoint faceCentre(StripTileWidget *tile) const {
        return inWindow(tile, tile->faceRect().center());
    }

    // All three use the left button; a moveTo with no press before it is how the tests produce
    // hover.
    void press(const QPoint &at) { QTest::mousePress(handle(), Qt::LeftButton, {}, at); }
    void moveTo(const QPoint &at) { QTest::mouseMove(handle(), at); }
    void release(const QPoint &at) { QTest::mouseRelease(handle(), Qt::LeftButton, {}, at); }

    // Opens a tile's context menu with a right click and returns it.
    QMenu *rightClick(StripTileWidget *tile) {
        QTest::mouseClick(handle(), Qt::RightButton, {}, faceCentre(tile));
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // Titles of the draft's items in order; the others row is not included.
    QStringList titles() {
        QStringList names;
        for (const DockItem &item : draft().items()) {
            names.append(item.title());
        }
        return names;
    }
};

// A menu's entries as a person sees them: separators as "-" where Qt draws them, checked
// entries with a tick, submenus by their titles.
QStringList entries(QMenu *menu) {
    // A separator is kept only after a shown entry and never twice in a row, and trailing ones are
    // trimmed after the loop. For example, a hidden Move Left, then a separator, then Remove gives
    // just "Remove".
    QStringList shown;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible()) {
            continue;
        }
        if (action->isSeparator()) {
            if (!shown.isEmpty() && shown.last() != QLatin1String("-")) {
                shown.append(QStringLiteral("-"));
            }
            continue;
        }
        shown.append((action->isChecked() ? QStringLiteral("\u2713 ") : QString()) +
                     action->text());
    }
    while (!shown.isEmpty() && shown.last() == QLatin1String("-")) {
        shown.removeLast();
    }
    return shown;
}

// Returns the first action in this menu whose text matches exactly, visible or not, or null.
// Submenus are not searched.
QAction *entry(QMenu *menu, const QString &text) {
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void choose(QMenu *menu, const QString &text) {
    QAction *action = entry(menu, text);
    // A failure here records the failure and returns from choose only, so the calling test's next
    // line still runs.
    QVERIFY2(action, qPrintable(QStringLiteral("no entry ") + text));
    action->trigger();
    // As a click on an entry does, the menu and the menus it came from close.
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

// Two applications and one folder. The folder's path does not exist, so its tile is missing, and
// its name, taken from the path, is Downloads.
DockProfile workDock() {
    return dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                 app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"))},
                {folder(QStringLiteral("/nonexistent/Downloads"))});
}

// Every fifth item, at indexes 4, 9, 14 and so on, is a spacer; the rest are applications named by
// prefix and index, with no bundle id. For example, 12 tiles give spacers at 4 and 9 and ten
// applications.
DockProfile manyTiles(const QString &name, int count) {
    QList<DockItem> items;
    for (int i = 0; i < count; ++i) {
        items.append(i % 5 == 4 ? DockItem::spacer(QUuid::createUuid())
                                : app(name + QString::number(i), std::nullopt));
    }
    return dock(name, QStringLiteral("30D158"), items);
}

} // namespace

class TestDockStrip : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void dragReordersTheDraftOnce_data();
    void dragReordersTheDraftOnce();
    void whileDraggingTheTilesFollowThePointer();
    void aShortMoveIsNoDrag();
    void theDraggedTileIsDrawnAboveEverything();
    void theFadeKeepsToTheShelfsCorners();
    void removeButtonShowsUnderThePointerAndRemoves();
    void pressesOnTheFaceNeverRemove_data();
    void pressesOnTheFaceNeverRemove();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void contextMenuMovesAndRemoves_data();
    void contextMenuMovesAndRemoves();
    void openWhenUsedToggles();
    void openTargetIsChosen_data();
    void openTargetIsChosen();
    void spacerNeverLifts();
    void folderMenuShowsStoredOrDefaultChoices();
    void showInFinderAsksTheFileManager();
    void linkTileIsNeverMissing();
    void emptyDockShowsTheWaysToStart();
    void othersAloneShowTheRow();
    void addOtherMenu();
    void addFolderPanelAddsEachChosenFolder();
    void cancelledPanelAddsNothing();
    void overflowingRowScrollsExceptWhileDragging();
    void switchingDocksStaggersTheNewTiles();
    void switchingDuringADragDiscardsIt();
    void reduceMotionShowsEverythingAtOnce();
    void staggerWaitsAtMostEightTenths();
    void accessibility();
    void tilesTheDockCannotHoldAreNotShown_data();
    void tilesTheDockCannotHoldAreNotShown();
    void readingAndTabOrderFollowTheRow_data();
    void readingAndTabOrderFollowTheRow();
    void screenReaderRemovesAndOpensTheMenu();
    void keyboardOpensTheMenu();
};

// Each path is a list of x offsets from the pressed point, moved to in turn; the last offset is
// also where the button is released. Mail swaps with Safari at 64 to the right but not at 63, a
// slot being 64 apart as whileDraggingTheTilesFollowThePointer shows. Moving back to 0 undoes a
// swap, and far moves stop at the row's ends. changes is the expected count of DockDraft::changed
// signals.
void TestDockStrip::dragReordersTheDraftOnce_data() {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<int>("changes");

    const QString mail = QStringLiteral("Mail");
    const QString safari = QStringLiteral("Safari");
    QTest::newRow("first 64 right")
        << 0 << QList<int>{10, 40, 64} << QStringList{safari, mail} << 1;
    QTest::newRow("first 63 right")
        << 0 << QList<int>{10, 40, 63} << QStringList{mail, safari} << 0;
    QTest::newRow("second 6 left") << 1 << QList<int>{-6} << QStringList{safari, mail} << 1;
    QTest::newRow("second 6 left and back")
        << 1 << QList<int>{-6, 0} << QStringList{mail, safari} << 0;
    QTest::newRow("first far left") << 0 << QList<int>{-30, -300} << QStringList{mail, safari} << 0;
    QTest::newRow("first far right") << 0 << QList<int>{100, 400} << QStringList{safari, mail} << 1;
}

// The spy is attached before the press, so it covers the whole gesture. Once the mouse is
// released, no tile may still be a placeholder or reordering, and no floating tile may remain.
void TestDockStrip::dragReordersTheDraftOnce() {
    QFETCH(int, dragged);
    QFETCH(QList<int>, path);
    QFETCH(QStringList, result);
    QFETCH(int, changes);

    StripHost host;
    QVERIFY(host.start({workDock()}));
    QSignalSpy drafts(&host.draft(), &DockDraft::changed);
    const QPoint start = host.faceCentre(host.tile(dragged));
    host.press(start);
    for (const int dx : path) {
        host.moveTo(start + QPoint(dx, 0));
    }
    QVERIFY(host.strip->drag().isDragging());
    QCOMPARE(drafts.count(), 0); // nothing reaches the store before the end
    host.release(start + QPoint(path.last(), 0));
    QCOMPARE(drafts.count(), changes);
    QCOMPARE(host.titles(), result);
    QVERIFY(!host.strip->drag().isDragging());
    QVERIFY(!host.strip->floatingTile());
    QVERIFY(!host.draft().items().isEmpty());
    for (const DockItem &item : host.draft().items()) {
        QVERIFY(!host.strip->tileFor(item.id)->isPlaceholder());
        QVERIFY(!host.strip->tileFor(item.id)->isReordering());
    }
}

// A 20-point move starts the drag. A floating copy of Mail appears at the dragging scale and lets
// mouse events pass to what lies beneath it, Mail's own tile becomes a placeholder, Safari hides
// its remove button, and every tile shows the closed hand. At 70 points Safari takes the first
// display slot.
void TestDockStrip::whileDraggingTheTilesFollowThePointer() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    DockTileView *mail = host.tile(0);
    DockTileView *safari = host.tile(1);
    const qreal safariBefore = host.strip->row()->targetX(safari);
    const QPoint start = host.faceCentre(mail);
    host.press(start);
    host.moveTo(start + QPoint(20, 0));

    DockTileView *floating = host.strip->floatingTile();
    QVERIFY(floating);
    QCOMPARE(floating->item().id, mail->item().id);
    QCOMPARE(floating->drawnScale(), DockTileView::draggingScale);
    QVERIFY(floating->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Left edge at dragStartX + translation, 8 points down the row.
    QCOMPARE(floating->x() + StripTileWidget::outset, 8 + 20);
    // The face's top is 8 below the row's top, the same inset as on the left.
    QCOMPARE(floating->y() + StripTileWidget::outset, 8);
    QVERIFY(mail->isPlaceholder());
    QVERIFY(!safari->showsRemove());
    QCOMPARE(mail->cursor().shape(), Qt::ClosedHandCursor);
    QCOMPARE(safari->cursor().shape(), Qt::ClosedHandCursor);

    host.moveTo(start + QPoint(70, 0));
    QCOMPARE(host.strip->displayItems().first().id, safari->item().id);
    // The neighbour slides into the freed slot.
    QCOMPARE(host.strip->row()->targetX(safari), safariBefore - 64);
    QCOMPARE(floating->x() + StripTileWidget::outset, 8 + 70);
    host.release(start + QPoint(70, 0));
    QCOMPARE(mail->cursor().shape(), Qt::ArrowCursor);
}

// First 70, so the drag passes Safari and the order changes, then 128, two slots of 64, which puts
// the floating tile's centre on the add-application tile that follows Safari.
void TestDockStrip::theDraggedTileIsDrawnAboveEverything() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    const QPoint start = host.faceCentre(host.tile(0));
    host.press(start);
    // Past Safari and over the add tile.
    host.moveTo(start + QPoint(70, 0));
    host.moveTo(start + QPoint(128, 0));
    DockTileView *floating = host.strip->floatingTile();
    QVERIFY(floating);
    const QPoint centre = floating->geometry().center();
    QVERIFY(host.strip->addApplicationTile()->geometry().contains(centre));
    // Siblings are drawn in the order of the child list: the floating tile comes last.
    QWidget *drawnLast = nullptr;
    for (QObject *child : host.strip->row()->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isVisible()) {
            drawnLast = widget;
        }
    }
    QCOMPARE(drawnLast, floating);
    host.release(start + QPoint(128, 0));
}

// Selecting a second dock of 200 tiles makes the row overflow the 900-wide window; QTRY_VERIFY
// waits because the fade shows only after the switch. The opaque middle pixel proves the fade is
// drawn at that edge, so the clear corners come from the rounding.
void TestDockStrip::theFadeKeepsToTheShelfsCorners() {
    StripHost host;
    QVERIFY(host.start({workDock(), manyTiles(QStringLiteral("Big"), 200)}));
    host.draft().select(host.store().library().profiles.last().id);
    QTRY_VERIFY(host.strip->overflowFade()->isVisible());
    // The fade alone, over nothing.
    QWidget *fadeWidget = host.strip->overflowFade();
    QImage fade(fadeWidget->size(), QImage::Format_ARGB32_Premultiplied);
    fade.fill(Qt::transparent);
    fadeWidget->render(&fade, QPoint(), QRegion(), QWidget::DrawChildren);
    // The shelf's corner is round: nothing of the fade outside it.
    QCOMPARE(fade.pixelColor(fade.width() - 1, 0).alpha(), 0);
    QCOMPARE(fade.pixelColor(fade.width() - 1, fade.height() - 1).alpha(), 0);
    QVERIFY(fade.pixelColor(fade.width() - 1, fade.height() / 2).alpha() > 200);
}

// A 5-point move is too short to start a drag, while "second 6 left" in
// dragReordersTheDraftOnce_data starts one. The release after it must leave the draft unchanged.
void TestDockStrip::aShortMoveIsNoDrag() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    QSignalSpy drafts(&host.draft(), &DockDraft::changed);
    const QPoint start = host.faceCentre(host.tile(1));
    host.press(start);
    host.moveTo(start + QPoint(-5, 0));
    QVERIFY(!host.strip->drag().isDragging());
    QVERIFY(!host.strip->floatingTile());
    host.release(start + QPoint(-5, 0));
    QCOMPARE(drafts.count(), 0);
}

// The remove button exists only once the tile is hovered: it is null before and takes clicks
// after. The test waits until its chrome is fully shown, then clicks the cross at (32, 8) in the
// button, which leaves only Safari.
void TestDockStrip::removeButtonShowsUnderThePointerAndRemoves() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    DockTileView *mail = host.tile(0);
    QVERIFY(!mail->showsRemove());
    QVERIFY(!mail->removeButton());

    host.moveTo(host.faceCentre(mail));
    TileRemoveButton *remove = mail->removeButton();
    QVERIFY(remove);
    QVERIFY(!remove->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(mail->isHovering());
    QVERIFY(mail->showsRemove());
    QCOMPARE(mail->liftScale(), DockTileView::hoverScale);
    QCOMPARE(mail->cursor().shape(), Qt::OpenHandCursor);
    QCOMPARE(remove->accessibleName(), QStringLiteral("Remove Mail"));
    QCOMPARE(remove->toolTip(), QStringLiteral("Remove"));
    // Its square reaches 5 points past the face's top-right corner.
    const QRect square = remove->geometry();
    // QRect::right() is one less than left plus width, hence the + 1 when comparing with the
    // face's right edge plus 5.
    QCOMPARE(square.right() + 1, static_cast<int>(mail->faceRect().right()) + 5);
    QCOMPARE(square.top(), static_cast<int>(mail->faceRect().top()) - 5);

    const QPoint cross = host.inWindow(remove, QPointF(32, 8));
    host.moveTo(cross);
    QTRY_VERIFY(remove->chrome()->presence() == 1.0);
    QTest::mouseClick(host.handle(), Qt::LeftButton, {}, cross);
    QCOMPARE(host.titles(), QStringList{QStringLiteral("Safari")});
}

void TestDockStrip::pressesOnTheFaceNeverRemove_data() {
    QTest::addColumn<QPointF>("at"); // in the face, from its top-left corner
    QTest::addColumn<int>("dx");
    QTest::addColumn<QStringList>("result");

    // The remove button's square reaches over the face's centre; only its corner around the
    // cross removes, and a press anywhere that moves on is a drag.
    QTest::newRow("click on the centre")
        << QPointF(28, 30) << 0 << QStringList{u"Mail"_s, u"Safari"_s};
    // Points (28, 30) and (24, 32) lie inside the button's square but away from the cross, so a
    // click there changes nothing. (52, 2) sits near the face's top-right corner, yet a press
    // there that moves on still drags.
    QTest::newRow("click near the square's lower left")
        << QPointF(24, 32) << 0 << QStringList{u"Mail"_s, u"Safari"_s};
    QTest::newRow("drag from the centre")
        << QPointF(28, 30) << 70 << QStringList{u"Safari"_s, u"Mail"_s};
    QTest::newRow("drag from the cross")
        << QPointF(52, 2) << 70 << QStringList{u"Safari"_s, u"Mail"_s};
}

// The press point is hovered first so the remove button is showing, as under a real pointer. Moves
// go in 10-point steps up to dx, so 0 is a plain click and 70 is seven moves. One change is
// expected exactly when Mail no longer comes first.
void TestDockStrip::pressesOnTheFaceNeverRemove() {
    QFETCH(QPointF, at);
    QFETCH(int, dx);
    QFETCH(QStringList, result);

    StripHost host;
    QVERIFY(host.start({workDock()}));
    DockTileView *mail = host.tile(0);
    const QPoint start = host.inWindow(mail, mail->faceRect().topLeft() + at);
    host.moveTo(start);
    QVERIFY(mail->showsRemove());
    QSignalSpy drafts(&host.draft(), &DockDraft::changed);
    host.press(start);
    for (int moved = 10; moved <= dx; moved += 10) {
        host.moveTo(start + QPoint(moved, 0));
    }
    host.release(start + QPoint(dx, 0));
    QCOMPARE(host.titles(), result);
    QCOMPARE(drafts.count(), result.first() == QLatin1String("Mail") ? 0 : 1);
    QVERIFY(!host.strip->drag().isDragging());
}

void TestDockStrip::contextMenuEntries_data() {
    QTest::addColumn<QList<DockItem>>("items");
    QTest::addColumn<int>("place");
    QTest::addColumn<QStringList>("shown");

    // Four items reach each kind of menu: Mail is plain, the spacer has no open entries, Safari
    // opens without a target and is offered one, and Notes opens with a target and is offered a
    // change.
    const DockItem mail = app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail"));
    const DockItem spacer = DockItem::spacer(QUuid::createUuid());
    const DockItem safari =
        opening(app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")), std::nullopt);
    const DockItem notes = opening(app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
                                   QStringLiteral("https://example.com"));
    const QList<DockItem> four{mail, spacer, safari, notes};
    const QString open = QStringLiteral("Open When This Dock Is Used");
    const QString opened = QStringLiteral("\u2713 Open When This Dock Is Used");
    const QString remove = QStringLiteral("Remove");
    const QString left = QStringLiteral("Move Left");
    const QString right = QStringLiteral("Move Right");
    const QString dash = QStringLiteral("-");

    QTest::newRow("first: no move left, open entry unchecked")
        << four << 0 << QStringList{right, dash, open, dash, remove};
    QTest::newRow("spacer: no open entries") << four << 1 << QStringList{left, right, dash, remove};
    QTest::newRow("opens, no target: also open")
        << four << 2
        << QStringList{left,
                       right,
                       dash,
                       opened,
                       QStringLiteral("Also Open a File, Folder, or Web Address\u2026"),
                       dash,
                       remove};
    QTest::newRow("opens with a target: change it, last: no move right")
        << four << 3
        << QStringList{left, dash,  opened, QStringLiteral("Change What It Opens\u2026"),
                       dash, remove};
    // With no moves shown the list starts at the open entry, since entries() never begins with a
    // separator.
    QTest::newRow("single tile: no moves, no separator first")
        << QList<DockItem>{mail} << 0 << QStringList{open, dash, remove};
}

void TestDockStrip::contextMenuEntries() {
    QFETCH(QList<DockItem>, items);
    QFETCH(int, place);
    QFETCH(QStringList, shown);

    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), items)}));
    QMenu *menu = host.rightClick(host.tile(place));
    QVERIFY(menu);
    QCOMPARE(entries(menu), shown);
    // Closed so that no popup is left open when the host goes.
    menu->close();
}

void TestDockStrip::contextMenuMovesAndRemoves_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("result");

    // With Mail, Safari and Notes in that order, Safari swaps with the neighbour on the side
    // chosen, and removing Notes leaves the first two.
    QTest::newRow("move left") << 1 << u"Move Left"_s
                               << QStringList{u"Safari"_s, u"Mail"_s, u"Notes"_s};
    QTest::newRow("move right") << 1 << u"Move Right"_s
                                << QStringList{u"Mail"_s, u"Notes"_s, u"Safari"_s};
    QTest::newRow("remove") << 2 << u"Remove"_s << QStringList{u"Mail"_s, u"Safari"_s};
}

void TestDockStrip::contextMenuMovesAndRemoves() {
    QFETCH(int, place);
    QFETCH(QString, choice);
    QFETCH(QStringList, result);

    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                             {app(QStringLiteral("Mail"), std::nullopt),
                              app(QStringLiteral("Safari"), std::nullopt),
                              app(QStringLiteral("Notes"), std::nullopt)})}));
    // choose() triggers the entry and closes every popup, so the right-click below opens a fresh
    // menu for the tile now first.
    choose(host.rightClick(host.tile(place)), choice);
    QCOMPARE(host.titles(), result);
    // The menus follow the new places.
    QMenu *first = host.rightClick(host.tile(0));
    QVERIFY(!entry(first, QStringLiteral("Move Left")));
    first->close();
}

// The same checked entry sets opensWhenUsed to true and then to false, and the second value must
// be an explicit false, not an unset value.
void TestDockStrip::openWhenUsedToggles() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    choose(host.rightClick(host.tile(0)), QStringLiteral("Open When This Dock Is Used"));
    QCOMPARE(host.draft().items()[0].opensWhenUsed, std::optional<bool>(true));
    choose(host.rightClick(host.tile(0)), QStringLiteral("Open When This Dock Is Used"));
    QCOMPARE(host.draft().items()[0].opensWhenUsed, std::optional<bool>(false));
}

void TestDockStrip::openTargetIsChosen_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("stored");

    using Choice = SwitchDialogs::OpenTargetAnswer::Choice;
    // Each row is the fake dialog's answer: an address or a path is stored as typed, and a cancel
    // leaves the target unset. The choice travels as an int and is cast back in the test.
    QTest::newRow("address") << int(Choice::address) << u"https://example.com/news"_s
                             << std::optional<QString>(QStringLiteral("https://example.com/news"));
    QTest::newRow("folder") << int(Choice::fileOrFolder) << u"/home/me/Projects"_s
                            << std::optional<QString>(QStringLiteral("/home/me/Projects"));
    QTest::newRow("cancelled") << int(Choice::cancelled) << u""_s << std::optional<QString>();
}

void TestDockStrip::openTargetIsChosen() {
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, stored);

    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                             {opening(app(QStringLiteral("Mail"), std::nullopt), std::nullopt)})}));
    host.dialogs.setOpenTargetAnswer(
        {static_cast<SwitchDialogs::OpenTargetAnswer::Choice>(choice), typed});
    choose(host.rightClick(host.tile(0)),
           QStringLiteral("Also Open a File, Folder, or Web Address\u2026"));
    // The dialog must be asked exactly once per choice of the entry.
    QCOMPARE(host.dialogs.openTargetAsked(), 1);
    QCOMPARE(host.draft().items()[0].openTarget, stored);
}

// A spacer's tile is 28 wide plus the outset on both sides. Hovering it marks it hovered and shows
// remove, but its scale stays 1.0.
void TestDockStrip::spacerNeverLifts() {
    StripHost host;
    QVERIFY(host.start({dock(
        QStringLiteral("Work"), QStringLiteral("FF9F0A"),
        {DockItem::spacer(QUuid::createUuid()), app(QStringLiteral("Mail"), std::nullopt)})}));
    DockTileView *spacer = host.tile(0);
    QCOMPARE(spacer->width(), 28 + 2 * StripTileWidget::outset);
    host.moveTo(host.faceCentre(spacer));
    QVERIFY(spacer->isHovering());
    QCOMPARE(spacer->liftScale(), 1.0);
    QVERIFY(spacer->showsRemove());
    QCOMPARE(spacer->toolTip(), QStringLiteral("Spacer. Drag to reorder."));
}

// Display, sort and view are all unset, so each submenu checks its default: Folder, Date Modified
// and Automatic. Choosing Stack stores display alone, and sort stays unset, so picking one setting
// never writes the others' defaults.
void TestDockStrip::folderMenuShowsStoredOrDefaultChoices() {
    DockOtherItem unset = folder(QStringLiteral("/nonexistent/Stuff"));
    unset.display.reset();
    unset.sort.reset();
    unset.view.reset();
    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), {}, {unset})}));
    QMenu *menu = host.rightClick(host.other(0));
    QVERIFY(menu);
    QCOMPARE(entries(menu), (QStringList{u"Display as"_s, u"Sort by"_s, u"View content as"_s,
                                         u"-"_s, u"Show in Finder"_s, u"-"_s, u"Remove"_s}));
    QCOMPARE(entries(entry(menu, QStringLiteral("Display as"))->menu()),
             (QStringList{u"Stack"_s, u"\u2713 Folder"_s}));
    QCOMPARE(entries(entry(menu, QStringLiteral("Sort by"))->menu()),
             (QStringList{u"Name"_s, u"Date Added"_s, u"\u2713 Date Modified"_s, u"Date Created"_s,
                          u"Kind"_s}));
    QCOMPARE(entries(entry(menu, QStringLiteral("View content as"))->menu()),
             (QStringList{u"\u2713 Automatic"_s, u"Fan"_s, u"Grid"_s, u"List"_s}));
    choose(entry(menu, QStringLiteral("Display as"))->menu(), QStringLiteral("Stack"));
    QCOMPARE(host.draft().others()[0].display, std::optional(FolderDisplay::stack));
    QVERIFY(!host.draft().others()[0].sort.has_value());

    QMenu *again = host.rightClick(host.other(0));
    QCOMPARE(entries(entry(again, QStringLiteral("Display as"))->menu()),
             (QStringList{u"\u2713 Stack"_s, u"Folder"_s}));
    choose(entry(again, QStringLiteral("Sort by"))->menu(), QStringLiteral("Kind"));
    QCOMPARE(host.draft().others()[0].sort, std::optional(FolderSort::kind));
}

// A real temporary file keeps the tile from being missing, and as the first of two others its menu
// has Move Right but no Move Left. The reveal entry must hand exactly that path to the fake
// viewer.
void TestDockStrip::showInFinderAsksTheFileManager() {
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("notes.txt"));
    writeFile(file, "notes");
    StripHost host;
    QVERIFY(host.start(
        {dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), {},
              {DockOtherItem::file(QUuid::createUuid(), file, std::nullopt),
               DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.com"),
                                   std::nullopt)})}));
    QVERIFY(!host.other(0)->isMissing());
    QMenu *menu = host.rightClick(host.other(0));
    QCOMPARE(entries(menu),
             (QStringList{u"Show in Finder"_s, u"-"_s, u"Move Right"_s, u"-"_s, u"Remove"_s}));
    choose(menu, QStringLiteral("Show in Finder"));
    QCOMPARE(host.viewer.revealed(), QStringList{file});
}

// A folder path that does not exist makes the tile missing, with a badge and a tooltip saying so.
// A link tile has neither, and its tooltip is its title over its address.
void TestDockStrip::linkTileIsNeverMissing() {
    StripHost host;
    QVERIFY(host.start(
        {dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), {},
              {folder(QStringLiteral("/nonexistent/Gone")),
               DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.com"),
                                   QStringLiteral("Example"))})}));
    OtherTileView *gone = host.other(0);
    OtherTileView *link = host.other(1);
    QVERIFY(gone->isMissing());
    QVERIFY(gone->missingBadge());
    QCOMPARE(gone->toolTip(),
             QStringLiteral("Gone \u2014 missing on this Mac. Right-click to remove."));
    QVERIFY(!link->isMissing());
    QVERIFY(!link->missingBadge());
    QCOMPARE(link->toolTip(), QStringLiteral("Example\nhttps://example.com"));
    QMenu *menu = host.rightClick(link);
    QCOMPARE(entries(menu), (QStringList{u"Move Left"_s, u"-"_s, u"Remove"_s}));
    choose(menu, QStringLiteral("Move Left"));
    QCOMPARE(host.draft().others()[0].kind, DockOtherItem::Kind::link);
    // The test waits until the moved link stands at its target, so the hover below lands on it
    // where it is drawn. Moving to (1, 1) first ends any hover, so the next move enters the tile
    // afresh.
    QTRY_COMPARE(host.strip->row()->placedX(host.other(0)),
                 host.strip->row()->targetX(host.other(0)));
    host.moveTo(QPoint(1, 1));
    host.moveTo(host.faceCentre(host.other(0)));
    QCOMPARE(host.other(0)->liftScale(), OtherTileView::hoverScale);
}

// An empty dock hides the scroll area and shows the empty state at least its minimum height. Its
// add-application button goes through the same request counter as the tile, and adding a spacer
// swaps the row back in at once.
void TestDockStrip::emptyDockShowsTheWaysToStart() {
    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Empty"), QStringLiteral("FF9F0A"))}));
    QVERIFY(host.strip->isShowingEmptyState());
    QVERIFY(host.strip->emptyState()->isVisible());
    QVERIFY(!host.strip->scrollArea()->isVisible());
    QVERIFY(host.strip->emptyState()->height() >= StripEmptyState::minimumHeight);

    QTest::mouseClick(host.strip->emptyState()->addApplicationButton(), Qt::LeftButton);
    QCOMPARE(host.addApplicationRequests, 1);
    QTest::mouseClick(host.strip->emptyState()->addSpacerButton(), Qt::LeftButton);
    QCOMPARE(host.draft().items().size(), 1);
    QCOMPARE(host.draft().items()[0].kind, DockItem::Kind::spacer);
    QVERIFY(!host.strip->isShowingEmptyState());
    QVERIFY(host.strip->scrollArea()->isVisible());
}

// A dock holding only a folder still shows the row rather than the empty state. With no
// application tiles, the add-application tile stands first, at the row's leading inset of 8.
void TestDockStrip::othersAloneShowTheRow() {
    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Docs"), QStringLiteral("FF9F0A"), {},
                             {folder(QStringLiteral("/nonexistent/Docs"))})}));
    QVERIFY(!host.strip->isShowingEmptyState());
    QVERIFY(host.other(0)->isVisible());
    // The add-application tile comes first.
    QCOMPARE(host.strip->row()->targetX(host.strip->addApplicationTile()), 8.0);
    QTest::mouseClick(host.strip->addApplicationTile(), Qt::LeftButton);
    QCOMPARE(host.addApplicationRequests, 1);
}

// The add-other tile opens a three-entry menu, and choosing Add Link sets the link request on
// EditorRequests.
void TestDockStrip::addOtherMenu() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    AddTileButton *add = host.strip->addOtherTile();
    QCOMPARE(add->toolTip(), QStringLiteral("Add Folder, File, or Link"));
    QTest::mouseClick(add, Qt::LeftButton);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(entries(menu),
             (QStringList{u"Add Folder\u2026"_s, u"Add File\u2026"_s, u"Add Link\u2026"_s}));
    choose(menu, QStringLiteral("Add Link\u2026"));
    QVERIFY(host.requests.wantsAddLink());
}

// Two real folders are made in a temporary directory. Typing both quoted names into the panel's
// own name field, fileNameEdit, selects both, and confirming adds one folder per name in the order
// typed, Beta before Alpha.
void TestDockStrip::addFolderPanelAddsEachChosenFolder() {
    QTemporaryDir here;
    QVERIFY(QDir(here.path()).mkpath(QStringLiteral("Alpha")));
    QVERIFY(QDir(here.path()).mkpath(QStringLiteral("Beta")));
    StripHost host;
    QVERIFY(host.start({dock(QStringLiteral("Empty"), QStringLiteral("FF9F0A"))}));
    QTest::mouseClick(host.strip->emptyState()->addFolderButton(), Qt::LeftButton);
    AddToDockPanel *panel = host.window->findChild<AddToDockPanel *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->windowTitle(), QStringLiteral("Add a folder to this dock"));
    QCOMPARE(panel->labelText(QFileDialog::Accept), QStringLiteral("Add Folder"));
    QCOMPARE(panel->fileMode(), QFileDialog::Directory);
    QCOMPARE(QDir(panel->directory()).absolutePath(), QDir::homePath());
    // The window stays usable while the panel is open.
    QVERIFY(!QApplication::activeModalWidget());

    panel->setDirectory(here.path());
    auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(QStringLiteral("\"Beta\" \"Alpha\""));
    auto *buttons = panel->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *confirm = buttons->button(QDialogButtonBox::Open);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), QStringLiteral("Add Folder"));
    confirm->click();
    QCOMPARE(host.draft().others().size(), 2);
    QStringList paths;
    for (const DockOtherItem &item : host.draft().others()) {
        QCOMPARE(item.kind, DockOtherItem::Kind::folder);
        paths.append(*item.path);
    }
    QCOMPARE(paths, (QStringList{here.filePath(QStringLiteral("Beta")),
                                 here.filePath(QStringLiteral("Alpha"))}));
}

// Add File opens the panel for existing files. Rejecting it leaves the others as they were, and
// the panel is then destroyed; QTRY_VERIFY lets that deletion happen later in the event loop.
void TestDockStrip::cancelledPanelAddsNothing() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    QTest::mouseClick(host.strip->addOtherTile(), Qt::LeftButton);
    choose(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
           QStringLiteral("Add File\u2026"));
    AddToDockPanel *panel = host.strip->findChild<AddToDockPanel *>();
    QVERIFY(panel);
    QCOMPARE(panel->windowTitle(), QStringLiteral("Add a file to this dock"));
    QCOMPARE(panel->labelText(QFileDialog::Accept), QStringLiteral("Add File"));
    QCOMPARE(panel->fileMode(), QFileDialog::ExistingFiles);
    const QList<DockOtherItem> before = host.draft().others();
    const QPointer<AddToDockPanel> open(panel);
    panel->reject();
    QCOMPARE(host.draft().others(), before);
    QTRY_VERIFY(!open);
}

// Twenty tiles in a 500-wide window overflow: the trailing padding is 20 instead of the 8 used
// without overflow, and the fade ends at the strip's side padding. One wheel notch down, -120,
// moves the horizontal bar off 0, but the same notch during a drag leaves it where it was.
void TestDockStrip::overflowingRowScrollsExceptWhileDragging() {
    StripHost host;
    QVERIFY(host.start({manyTiles(QStringLiteral("Many"), 20)}, 500));
    QVERIFY(host.strip->overflows());
    QCOMPARE(host.strip->trailingPadding(), 20.0);
    QVERIFY(host.strip->overflowFade()->isVisible());
    QCOMPARE(host.strip->overflowFade()->geometry().right(),
             host.strip->width() - DockStripView::sidePadding - 1);
    QScrollBar *bar = host.strip->scrollArea()->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    QWidget *viewport = host.strip->scrollArea()->viewport();
    const QPoint inside(100, 30);
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);

    const QPoint start = host.faceCentre(host.tile(1));
    host.press(start);
    host.moveTo(start + QPoint(10, 0));
    QVERIFY(host.strip->drag().isDragging());
    QWheelEvent during(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                       Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &during);
    QCOMPARE(bar->value(), scrolled);
    host.release(start + QPoint(10, 0));

    // A second host side by side with the first, holding the two-application dock, which fits in
    // the default 900 width.
    StripHost wide;
    QVERIFY(wide.start({workDock()}));
    QVERIFY(!wide.strip->overflows());
    QCOMPARE(wide.strip->trailingPadding(), 8.0);
    QVERIFY(!wide.strip->overflowFade()->isVisible());
}

// From Work to Home, three tiles. Each new tile gets a stagger starting at presence 0 and delayed
// 100 ms per index, so index 2 waits 200 ms. The add-application tile takes index 3, right after
// them.
void TestDockStrip::switchingDocksStaggersTheNewTiles() {
    const DockProfile work = workDock();
    const DockProfile home = manyTiles(QStringLiteral("Home"), 3);
    StripHost host;
    QVERIFY(host.start({work, home}));
    QCOMPARE(host.strip->renderedProfileID(), std::optional<QUuid>(work.id));
    // The first drawing plays nothing.
    QVERIFY(!host.strip->staggerOf(host.tile(0)));

    host.draft().select(home.id);
    QVERIFY(host.strip->isSwitchingDock());
    DockSwitchStagger *first = host.strip->staggerOf(host.tile(0));
    DockSwitchStagger *third = host.strip->staggerOf(host.tile(2));
    QVERIFY(first && third);
    QCOMPARE(first->presence(), 0.0);
    QCOMPARE(third->index(), 2);
    QCOMPARE(third->delay(), std::chrono::milliseconds(200));
    // The add-application tile plays again, after the new dock's tiles.
    DockSwitchStagger *add = host.strip->staggerOf(host.strip->addApplicationTile());
    QCOMPARE(add->index(), 3);
    QCOMPARE(add->presence(), 0.0);
    QTRY_VERIFY(!host.strip->isSwitchingDock());
    QCOMPARE(host.strip->renderedProfileID(), std::optional<QUuid>(home.id));
    QTRY_COMPARE(third->presence(), 1.0);
    QTRY_COMPARE(add->presence(), 1.0);
}

// A dock switch mid-drag ends the drag and removes the floating tile. The move and release that
// follow must reorder nothing, in the new dock or in the old one.
void TestDockStrip::switchingDuringADragDiscardsIt() {
    const DockProfile work = workDock();
    const DockProfile home = manyTiles(QStringLiteral("Home"), 2);
    StripHost host;
    QVERIFY(host.start({work, home}));
    const QPoint start = host.faceCentre(host.tile(0));
    host.press(start);
    host.moveTo(start + QPoint(70, 0));
    QVERIFY(host.strip->drag().isDragging());

    host.draft().select(home.id);
    QVERIFY(!host.strip->drag().isDragging());
    QVERIFY(!host.strip->floatingTile());
    // The row of the new dock stands where it belongs at once.
    DockTileView *second = host.tile(1);
    QCOMPARE(host.strip->row()->placedX(second), host.strip->row()->targetX(second));
    host.moveTo(start + QPoint(-70, 0));
    host.release(start + QPoint(-70, 0));
    QVERIFY(!host.strip->drag().isDragging());
    // Neither dock's order changed.
    QCOMPARE(host.draft().items(), home.items);
    host.draft().select(work.id);
    QCOMPARE(host.draft().items(), work.items);
}

// Reduce motion is set before start(). After a switch no tile gets a stagger, and the
// add-application tile's stagger is already at presence 1. Hover gives no lift, the floating tile
// is drawn at scale 1.0, and a displaced tile stands at its target at once.
void TestDockStrip::reduceMotionShowsEverythingAtOnce() {
    const DockProfile work = workDock();
    const DockProfile home = manyTiles(QStringLiteral("Home"), 4);
    StripHost host;
    host.settings.setReduceMotion(true);
    QVERIFY(host.start({work, home}));
    host.draft().select(home.id);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!host.strip->staggerOf(host.tile(i)));
    }
    QCOMPARE(host.strip->staggerOf(host.strip->addApplicationTile())->presence(), 1.0);
    host.moveTo(host.faceCentre(host.tile(0)));
    QCOMPARE(host.tile(0)->liftScale(), 1.0);

    const QPoint start = host.faceCentre(host.tile(0));
    host.press(start);
    host.moveTo(start + QPoint(70, 0));
    QCOMPARE(host.strip->floatingTile()->drawnScale(), 1.0);
    DockTileView *moved = host.tile(1);
    QCOMPARE(host.strip->row()->placedX(moved), host.strip->row()->targetX(moved));
    host.release(start + QPoint(70, 0));
}

// The delay is 100 ms per index, capped at 800. Tile 7 waits 700 and tile 8 waits 800; tile 11
// would wait 1100 but is held to 800, as is the add tile at index 12.
void TestDockStrip::staggerWaitsAtMostEightTenths() {
    const DockProfile work = workDock();
    const DockProfile big = manyTiles(QStringLiteral("Big"), 12);
    StripHost host;
    QVERIFY(host.start({work, big}));
    host.draft().select(big.id);
    QCOMPARE(host.strip->staggerOf(host.tile(7))->delay(), std::chrono::milliseconds(700));
    QCOMPARE(host.strip->staggerOf(host.tile(8))->delay(), std::chrono::milliseconds(800));
    QCOMPARE(host.strip->staggerOf(host.tile(11))->delay(), std::chrono::milliseconds(800));
    QCOMPARE(host.strip->staggerOf(host.strip->addApplicationTile())->delay(),
             std::chrono::milliseconds(800));
}

void TestDockStrip::readingAndTabOrderFollowTheRow_data() {
    QTest::addColumn<bool>("byTab");
    QTest::newRow("screen reader") << false;
    QTest::newRow("Tab") << true;
}

// The expected order is the items, then the add-application tile, then the others, then the
// add-other tile. The Tab walk stops when focus is lost, when a name repeats because focus
// wrapped, or after 12 steps, twice the six expected. The screen-reader walk keeps only visible
// children of the row whose names are expected, so their order is what gets compared.
void TestDockStrip::readingAndTabOrderFollowTheRow() {
    QFETCH(bool, byTab);
    StripHost host;
    QVERIFY(host.start({workDock()}));
    // A tile added later still comes in its place, before the add tile.
    host.draft().addSpacer();
    const QStringList onScreen{QStringLiteral("Mail"),
                               QStringLiteral("Safari"),
                               QStringLiteral("Spacer"),
                               QStringLiteral("Add Application"),
                               QStringLiteral("Folder, Downloads"),
                               QStringLiteral("Add Folder, File, or Link")};
    QStringList met;
    if (byTab) {
        host.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
        host.tile(0)->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 12 && QApplication::focusWidget(); ++step) {
            QWidget *focused = QApplication::focusWidget();
            const QString name =
                QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
            if (met.contains(name)) {
                break;
            }
            met << name;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
    } else {
        QAccessibleInterface *row =
            QAccessible::queryAccessibleInterface(host.tile(0)->parentWidget());
        for (int i = 0; i < row->childCount(); ++i) {
            QAccessibleInterface *element = row->child(i);
            if (!element->state().invisible &&
                onScreen.contains(element->text(QAccessible::Name))) {
                met << element->text(QAccessible::Name);
            }
        }
    }
    QCOMPARE(met, onScreen);
}

void TestDockStrip::tilesTheDockCannotHoldAreNotShown_data() {
    QTest::addColumn<QString>("dock");
    QTest::addColumn<QString>("spacerReason");
    QTest::addColumn<QString>("folderReason");
    // The "applications only" dock accepts application items and no other kinds, so the spacer and
    // the folder each get a reason. "every kind" accepts all of them, and "not known" leaves
    // capabilities unset.
    const QString tail =
        QStringLiteral(" The tile stays in this dock for a dock that can show it.");
    QTest::newRow("applications only")
        << QStringLiteral("applications only")
        << QStringLiteral("Not shown on this dock: it has no spacers.") + tail
        << QStringLiteral("Not shown on this dock: it has no folders, files or links.") + tail;
    QTest::newRow("every kind") << QStringLiteral("every kind") << QString() << QString();
    QTest::newRow("not known") << QStringLiteral("not known") << QString() << QString();
}

// Dimmed, with the reason as help text and for screen readers; the application beside them,
// which the dock holds, keeps its own words.
void TestDockStrip::tilesTheDockCannotHoldAreNotShown() {
    QFETCH(QString, dock);
    QFETCH(QString, spacerReason);
    QFETCH(QString, folderReason);
    StripHost host;
    if (dock == QLatin1String("applications only")) {
        host.capabilities = DockTarget::Capabilities{
            DockTarget::Effect::live, {DockItem::Kind::application}, {}, true, {}};
    } else if (dock == QLatin1String("every kind")) {
        host.capabilities = DockTarget::Capabilities{
            DockTarget::Effect::restart,
            {DockItem::Kind::application, DockItem::Kind::spacer},
            {DockOtherItem::Kind::folder, DockOtherItem::Kind::file, DockOtherItem::Kind::link},
            true,
            {}};
    }
    DockProfile shown = workDock();
    shown.items.insert(1, DockItem::spacer(QUuid::createUuid()));
    QVERIFY(host.start({shown}));

    DockTileView *spacer = host.tile(1);
    QCOMPARE(spacer->notShownReason(), spacerReason);
    QCOMPARE(spacer->toolTip(),
             spacerReason.isEmpty() ? QStringLiteral("Spacer. Drag to reorder.") : spacerReason);
    QCOMPARE(QAccessible::queryAccessibleInterface(spacer)->text(QAccessible::Description),
             spacerReason.isEmpty() ? QStringLiteral("Drag to reorder") : spacerReason);

    OtherTileView *folder = host.other(0);
    QCOMPARE(folder->notShownReason(), folderReason);
    QCOMPARE(folder->toolTip(), folderReason.isEmpty()
                                    ? QStringLiteral("Downloads \u2014 missing on this Mac. "
                                                     "Right-click to remove.")
                                    : folderReason);
    QCOMPARE(QAccessible::queryAccessibleInterface(folder)->text(QAccessible::Description),
             folderReason.isEmpty() ? folder->accessibleHint() : folderReason);

    DockTileView *mail = host.tile(0);
    QVERIFY(!mail->isNotShown());
    QCOMPARE(QAccessible::queryAccessibleInterface(mail)->text(QAccessible::Description),
             QStringLiteral("Drag to reorder"));

    // Moved, the same tile keeps its reason.
    const QList<DockItem> items = host.draft().items();
    // Swaps the first two items so the spacer comes first. tile(0) must then be the same widget,
    // so the reason follows the item, not its place.
    host.draft().replaceItems({items[1], items[0], items[2]});
    QCOMPARE(host.tile(0), spacer);
    QCOMPARE(spacer->notShownReason(), spacerReason);
}

// Each tile is a button named by its title, with a description and two actions: Remove and show
// menu. Mail's bundle id resolves to no installed application during this check, so its missing
// state arrives later and is waited for. The remove button is offered to screen readers only while
// its tile is hovered.
void TestDockStrip::accessibility() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    DockTileView *mail = host.tile(0);
    QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(mail);
    QVERIFY(tile);
    QCOMPARE(tile->role(), QAccessible::Button);
    QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Mail"));
    QCOMPARE(tile->text(QAccessible::Description), QStringLiteral("Drag to reorder"));
    QVERIFY(tile->actionInterface());
    QVERIFY(tile->actionInterface()->actionNames().contains(QStringLiteral("Remove")));
    QVERIFY(tile->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));

    // The application is not installed here: its badge says so.
    QTRY_VERIFY(mail->isMissing());
    QAccessibleInterface *badge = QAccessible::queryAccessibleInterface(mail->missingBadge());
    QCOMPARE(badge->role(), QAccessible::Graphic);
    QCOMPARE(badge->text(QAccessible::Name), QStringLiteral("Application is missing"));
    QCOMPARE(mail->toolTip(), QStringLiteral("Mail \u2014 missing on this Mac. Hover for Remove."));

    host.moveTo(host.faceCentre(mail));
    QAccessibleInterface *remove = QAccessible::queryAccessibleInterface(mail->removeButton());
    QCOMPARE(remove->role(), QAccessible::Button);
    QCOMPARE(remove->text(QAccessible::Name), QStringLiteral("Remove Mail"));
    QVERIFY(!remove->state().invisible);
    QVERIFY(remove->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // (1, 1) is a window corner outside any tile, so the hover ends and the remove button hides,
    // with no actions left.
    host.moveTo(QPoint(1, 1));
    QVERIFY(remove->state().invisible);
    QVERIFY(remove->actionInterface()->actionNames().isEmpty());

    QCOMPARE(QAccessible::queryAccessibleInterface(host.strip->addApplicationTile())
                 ->text(QAccessible::Name),
             QStringLiteral("Add Application"));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(host.strip->addOtherTile())->text(QAccessible::Name),
        QStringLiteral("Add Folder, File, or Link"));
    QAccessibleInterface *folderTile = QAccessible::queryAccessibleInterface(host.other(0));
    QCOMPARE(folderTile->text(QAccessible::Name), QStringLiteral("Folder, Downloads"));
    QCOMPARE(QAccessible::queryAccessibleInterface(host.other(0)->missingBadge())
                 ->text(QAccessible::Name),
             QStringLiteral("Item is missing"));

    // The slot of a dragged tile is nothing to a screen reader.
    const QPoint start = host.faceCentre(mail);
    // While the drag lasts, Mail's own tile is only a placeholder and offers no actions; after the
    // release it is visible again.
    host.press(start);
    host.moveTo(start + QPoint(20, 0));
    QVERIFY(tile->state().invisible);
    QVERIFY(tile->actionInterface()->actionNames().isEmpty());
    host.release(start + QPoint(20, 0));
    QVERIFY(!tile->state().invisible);
}

// The show-menu action opens the same context menu as a right click. After Move Left, Mail is at
// place 1, which is why its interface is looked up afresh before Remove.
void TestDockStrip::screenReaderRemovesAndOpensTheMenu() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    QAccessibleInterface *safari = QAccessible::queryAccessibleInterface(host.tile(1));
    safari->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    choose(menu, QStringLiteral("Move Left"));
    QCOMPARE(host.titles(), (QStringList{u"Safari"_s, u"Mail"_s}));

    QAccessibleInterface *folderTile = QAccessible::queryAccessibleInterface(host.other(0));
    folderTile->actionInterface()->doAction(QStringLiteral("Remove"));
    QVERIFY(host.draft().others().isEmpty());
    QAccessibleInterface *mail = QAccessible::queryAccessibleInterface(host.tile(1));
    mail->actionInterface()->doAction(QStringLiteral("Remove"));
    QCOMPARE(host.titles(), QStringList{QStringLiteral("Safari")});
}

// Tab walks from Mail to Safari to the add-application tile. Shift+F10 is then sent straight to
// Mail's widget, not to the focused add tile, so the menu that opens is Mail's, and Move Right
// puts it after Safari.
void TestDockStrip::keyboardOpensTheMenu() {
    StripHost host;
    QVERIFY(host.start({workDock()}));
    QApplication::setActiveWindow(host.window.get());
    QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
    DockTileView *mail = host.tile(0);
    mail->setFocus(Qt::TabFocusReason);
    QVERIFY(mail->hasFocus());
    // Tab goes along the row.
    QTest::keyClick(mail, Qt::Key_Tab);
    QVERIFY(host.tile(1)->hasFocus());
    QTest::keyClick(host.tile(1), Qt::Key_Tab);
    QVERIFY(host.strip->addApplicationTile()->hasFocus());

    QTest::keyClick(mail, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    choose(menu, QStringLiteral("Move Right"));
    QCOMPARE(host.titles(), (QStringList{u"Safari"_s, u"Mail"_s}));
}

MOORVANE_TEST_MAIN(TestDockStrip)
#include "tst_dock_strip.moc"
