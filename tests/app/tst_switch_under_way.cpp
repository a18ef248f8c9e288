// A switch under way, the dock not back yet, while the person goes on using the editor window:
// Ctrl+S, the docks menu, deleting the dock, and a global shortcut. Nothing is lost, nothing
// runs twice, each is refused or waits, and the window keeps drawing meanwhile.

#include "core/json/LibraryCodec.h"
#include "core/shortcuts/HotkeyNames.h"
#include "core/shortcuts/HotkeyService.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/StoreMessages.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchReporting.h"
#include "fakes/FakeApplyFailurePresenter.h"
#include "fakes/FakeDockTarget.h"
#include "fakes/FakeShortcutRegistry.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"
#include "ui/editor/EditorCommands.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/OverflowMenuButton.h"
#include "ui/editor/PrimaryActions.h"
#include "ui/editor/ProfilePickerButton.h"
#include "ui/style/AccentCapsuleButton.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>
#include <memory>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Counts the paint events of every widget while it lives.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++m_count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// The entry of the editor's docks menu that names the dock.
QAction *dockEntry(const EditorWindow &window, const QString &name) {
    for (QAction *entry : window.picker()->menu()->actions()) {
        if (entry->text() == name) {
            return entry;
        }
    }
    return nullptr;
}

// The editor window with its menu commands and the global shortcuts, over a store whose dock
// restarts and comes back only when the test says so.
struct WaitingRig {
    QTemporaryDir base;
    ThreeDocks docks;
    fakes::FakeDockTarget target{DockTarget::Effect::restart};
    fakes::FakeApplyFailurePresenter presenter;
    fakes::FakeShortcutRegistry shortcuts;
    std::unique_ptr<DockLibraryStore> store;
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<DockSwitcher> switcher;
    std::unique_ptr<SwitchReporting> reporting;
    std::unique_ptr<HotkeyService> hotkeys;
    const EditorWindow::Services services{};
    std::unique_ptr<EditorWindow> window;
    EditorCommands *commands = nullptr;

    QString libraryPath() const { return base.filePath(QStringLiteral("Moorvane/library.json")); }

    WaitingRig() {
        QVERIFY(base.isValid());
        QDir().mkpath(base.filePath(QStringLiteral("Moorvane")));
        writeFile(libraryPath(), LibraryCodec::encode(docks.library()));
        target.show(docks.work.items, *docks.work.otherItems);
        store = std::make_unique<DockLibraryStore>(
            target, DockLibraryStore::Options{base.path(), [] { return fixedNow; }});
        draft = std::make_unique<DockDraft>(*store);
        switcher = std::make_unique<DockSwitcher>(*draft, target, nullptr);
        reporting = std::make_unique<SwitchReporting>(*switcher, *store, nullptr, &presenter);
        hotkeys = std::make_unique<HotkeyService>(*store, *switcher, shortcuts);
        hotkeys->start();
        window = std::make_unique<EditorWindow>(*draft, *switcher, services);
        commands = &window->commands();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

} // namespace

class SwitchUnderWayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatThePersonDoesMeanwhileIsRefusedOrWaits() {
        WaitingRig r;
        QVERIFY(!QTest::currentTestFailed());
        const QString playShortcut = HotkeyNames::dock(r.docks.play.id);
        r.shortcuts.record(playShortcut, QStringLiteral("ctrl+alt+3"));
        r.draft->select(r.docks.home.id);

        // "Use This Dock" for Home: written, and the dock is restarting.
        QTest::mouseClick(r.window->primaryActions()->useButton(), Qt::LeftButton);
        QVERIFY(r.target.isWaiting());
        QVERIFY(r.switcher->isRunning());
        QCOMPARE(r.target.writes(), 1);
        const QByteArray libraryDuring = readFile(r.libraryPath());

        // An edit is taken into the draft, but Ctrl+S does not save it under the switch: the
        // command is off, and the store itself refuses a save asked for another way.
        r.draft->addSpacer();
        QVERIFY(r.draft->isDirty());
        QVERIFY(!r.commands->saveChanges()->isEnabled());
        QTest::keySequence(r.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(r.draft->isDirty());
        QCOMPARE(readFile(r.libraryPath()), libraryDuring);
        const StoreResult<> saved = r.draft->save();
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), StoreMessages::busy);
        QCOMPARE(r.store->lastError(), std::optional<QString>(StoreMessages::busy));
        QVERIFY(r.draft->isDirty());
        QCOMPARE(readFile(r.libraryPath()), libraryDuring);

        // Another dock cannot be chosen in the docks menu: its entry is off, and choosing it
        // another way is refused without touching the edit.
        r.window->picker()->rebuild();
        QAction *playEntry = dockEntry(*r.window, r.docks.play.name);
        QVERIFY(playEntry);
        QVERIFY(!playEntry->isEnabled());
        playEntry->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(r.draft->selectedProfileID(), r.docks.home.id);
        r.store->clearError();
        r.draft->select(r.docks.play.id);
        QCOMPARE(r.draft->selectedProfileID(), r.docks.home.id);
        QCOMPARE(r.store->lastError(), std::optional<QString>(StoreMessages::busy));
        QVERIFY(r.draft->isDirty());
        QCOMPARE(readFile(r.libraryPath()), libraryDuring);

        // Nor can the dock being written be deleted: the menu's entry is off, and a
        // confirmation still open says yes in vain, as the store refuses.
        QTRY_VERIFY(!r.window->overflowMenu()->entry(QStringLiteral("Delete Dock…"))->isEnabled());
        r.window->overflowMenu()->confirmDelete();
        auto *confirmation = r.window->findChild<QMessageBox *>();
        QVERIFY(confirmation);
        for (QAbstractButton *button : confirmation->buttons()) {
            if (button->text() == QLatin1String("Delete Dock")) {
                button->click();
            }
        }
        QCOMPARE(r.store->library().profiles.size(), 3);
        QVERIFY(r.store->library().profile(r.docks.home.id));
        QCOMPARE(r.store->lastError(), std::optional<QString>(StoreMessages::busy));
        QCOMPARE(readFile(r.libraryPath()), libraryDuring);

        // A shortcut for another dock is answered busy, and says so.
        QTest::ignoreMessage(QtWarningMsg, "moorvane: a shortcut was not taken: Moorvane is still "
                                           "applying another dock. Try again in a moment.");
        QVERIFY(r.shortcuts.press(playShortcut));
        QCOMPARE(r.target.writes(), 1);

        // The event loop is the application's own: the window goes on drawing.
        const PaintCounter paints;
        r.window->update();
        QTRY_VERIFY(paints.count() > 0);
        QVERIFY(r.target.isWaiting());
        QCOMPARE(readFile(r.libraryPath()), libraryDuring);

        // The dock comes back: Home is on it, written once, and the edit is still there.
        r.target.comeBack();
        QVERIFY(!r.switcher->isRunning());
        QCOMPARE(r.target.writes(), 1);
        QCOMPARE(r.store->library().activeProfileID, std::optional<QUuid>(r.docks.home.id));
        QCOMPARE(r.target.readSignature(), r.docks.home.layoutSignature());
        QCOMPARE(r.store->library().profiles.size(), 3);
        QCOMPARE(r.draft->selectedProfileID(), r.docks.home.id);
        QCOMPARE(r.draft->items().size(), r.docks.home.items.size() + 1);
        QCOMPARE(r.draft->items().last().kind, DockItem::Kind::spacer);
        QCOMPARE(r.presenter.presented(), QStringList{});
        QTRY_VERIFY(r.commands->saveChanges()->isEnabled());
        QTRY_VERIFY(r.window->overflowMenu()->entry(QStringLiteral("Delete Dock…"))->isEnabled());
        r.window->picker()->rebuild();
        QVERIFY(dockEntry(*r.window, r.docks.play.name)->isEnabled());

        // What was refused was refused for the switch alone: Ctrl+S now saves the edit and, as
        // Home is the active dock, writes it once more.
        r.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        QTest::keySequence(r.window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(!r.draft->isDirty());
        QVERIFY(r.target.isWaiting());
        r.target.comeBack();
        QVERIFY(!r.switcher->isRunning());
        QCOMPARE(r.target.writes(), 2);
        QString problem;
        const std::optional<DockLibrary> onDisk =
            LibraryCodec::decodeLibrary(readFile(r.libraryPath()), &problem);
        QVERIFY2(onDisk, qPrintable(problem));
        const std::optional<DockProfile> savedHome = onDisk->profile(r.docks.home.id);
        QVERIFY(savedHome);
        QCOMPARE(savedHome->items.size(), r.docks.home.items.size() + 1);
        QCOMPARE(savedHome->items.last().kind, DockItem::Kind::spacer);
    }
};

MOORVANE_TEST_MAIN(SwitchUnderWayTest)
#include "tst_switch_under_way.moc"
