// What a switch would do, worked out against an in-memory Dock and a machine of the test's
// own: the tiles that come, go and move on each side, the settings that change, the
// applications asked to quit and opened, and what cannot be found. A preview never writes.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/model/DockLibrary.h"
#include "core/switching/SwitchPreview.h"
#include "core/switching/TileChanges.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;
using Running = platform::Workspace::RunningApplication;

namespace {

// Identifiers for the table's tile names; gone belongs to the tile whose app the rig never
// installs.
const QString safari = QStringLiteral("com.apple.Safari");
const QString mail = QStringLiteral("com.apple.mail");
const QString notes = QStringLiteral("com.apple.Notes");
const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");
const QString music = QStringLiteral("com.apple.Music");
const QString gone = QStringLiteral("com.example.Gone");

// A tile as the table names it: "Safari", "spacer", "folder:/tmp/x", "Gone" (not installed),
// "Lost" (neither installed nor with a stored path).
DockItem app(const QString &name) {
    // Every spacer gets a fresh UUID, so a row with two spacers holds two distinct tiles.
    if (name == QLatin1String("spacer")) {
        return DockItem::spacer(QUuid::createUuid());
    }
    // Only a name, with no identifier and no stored path, so the preview has nothing to find it
    // by; its row expects it to be left out.
    if (name == QLatin1String("Lost")) {
        return DockItem::application(QUuid::createUuid(), std::nullopt, std::nullopt, name);
    }
    // Maps table names to identifiers; value() yields a null string for a name that is not listed.
    static const QHash<QString, QString> identifiers{
        {QStringLiteral("Safari"), safari}, {QStringLiteral("Mail"), mail},
        {QStringLiteral("Notes"), notes},   {QStringLiteral("Slack"), slack},
        {QStringLiteral("Music"), music},   {QStringLiteral("Gone"), gone}};
    // Every stored path points under /Applications, while the rig installs bundles in a temporary
    // folder; Gone keeps such a stored path yet is expected as missing.
    return DockItem::application(QUuid::createUuid(), identifiers.value(name),
                                 QStringLiteral("/Applications/") + name + QStringLiteral(".app"),
                                 name);
}

// Each call makes new UUIDs, so live and target tiles never share an id; the same-tiles row
// therefore shows that the comparison does not pair tiles by id.
QList<DockItem> apps(const QStringList &tiles) {
    QList<DockItem> items;
    for (const QString &name : tiles) {
        items.append(app(name));
    }
    return items;
}

// Folder items with only a path; the other four fields are left unset.
QList<DockOtherItem> folders(const QStringList &paths) {
    QList<DockOtherItem> items;
    for (const QString &path : paths) {
        items.append(DockOtherItem::folder(QUuid::createUuid(), path, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt));
    }
    return items;
}

// Lets table rows be written as plain string literals.
QStringList names(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

// Turns a 0-based index into a 1-based position, so index 3 prints 4. It dereferences without a
// check, so it is only used on an index the change has: to for additions, from for removals, both
// for moves.
QString place(const std::optional<qsizetype> &index) {
    return QString::number(*index + 1);
}

// The report in one line per thing it says, so that a table row reads as the outcome.
QStringList summary(const SwitchPreviewReport &report) {
    QStringList lines;
    // Set when the previewed dock is already the active one; see
    // aDockTheDockShowsIsNotWrittenAgain.
    if (report.alreadyOnDock) {
        lines << QStringLiteral("already on the Dock");
    }
    // For each side, additions come first, then removals, then moves, each in the report's own
    // order; the apps side prints before the others side.
    const auto side = [&lines](const QString &name, const TileChanges &changes) {
        for (const TileChanges::Tile &tile : changes.added)
            lines << name + QStringLiteral(" add ") + tile.name + QLatin1Char('@') + place(tile.to);
        for (const TileChanges::Tile &tile : changes.removed)
            lines << name + QStringLiteral(" remove ") + tile.name + QLatin1Char('@') +
                         place(tile.from);
        for (const TileChanges::Tile &tile : changes.moved)
            lines << name + QStringLiteral(" move ") + tile.name + QLatin1Char('@') +
                         place(tile.from) + QLatin1Char('>') + place(tile.to);
    };
    side(QStringLiteral("apps"), report.applications);
    side(QStringLiteral("others"), report.others);
    // In these tests, this line appears whenever the profile has no other items.
    if (report.keepsOthers) {
        lines << QStringLiteral("others kept");
    }
    // from and to become text through QVariant, so a line reads like setting tilesize 48>128.
    for (const SwitchPreviewReport::SettingChange &change : report.settings) {
        lines << QStringLiteral("setting %1 %2>%3")
                     .arg(change.key, change.from.toVariant().toString(),
                          change.to.toVariant().toString());
    }
    for (const QString &identifier : report.actions.toQuit) {
        lines << QStringLiteral("quit ") + identifier;
    }
    // An opening prints its target if it has one; otherwise it prints forward when the app already
    // runs and launch when it does not.
    for (const SwitchPlan::Opening &opening : report.actions.toOpen) {
        lines << QStringLiteral("open ") + opening.item.title() + QLatin1Char(' ') +
                     (opening.target    ? opening.target->toString()
                      : opening.running ? QStringLiteral("forward")
                                        : QStringLiteral("launch"));
    }
    for (const SwitchPreviewReport::LeftOut &item : report.leftOut) {
        lines << QStringLiteral("left out ") + item.name;
    }
    // Tiles the switch would write to the Dock even though their app cannot be found.
    for (const DockItem &item : report.missingApplications) {
        lines << QStringLiteral("missing ") + item.title();
    }
    return lines;
}

// An in-memory Dock showing `live`, and a machine where every application of the table but
// "Gone" is installed as a bundle folder.
struct Rig {
    // Temporary folder that serves as the machine's disk; it and the bundle folders inside it are
    // removed when the rig is destroyed.
    QTemporaryDir machine;
    fakes::FakeDockPreferenceDomain domain;
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    // Declared after the fakes it is built from, because members are initialised in declaration
    // order; target, in turn, wraps the applicator.
    DockApplicator applicator{domain, bundles, workspace, processes};
    PreferenceFileDockTarget target{applicator};

    Rig() {
        // Each listed app gets a real folder and is registered with the workspace under its
        // identifier; Gone and Lost get neither, so they stay uninstalled.
        for (const auto &[name, identifier] :
             {std::pair{QStringLiteral("Safari"), safari}, std::pair{QStringLiteral("Mail"), mail},
              std::pair{QStringLiteral("Notes"), notes}, std::pair{QStringLiteral("Slack"), slack},
              std::pair{QStringLiteral("Music"), music}}) {
            const QString path = machine.filePath(name + QStringLiteral(".app"));
            QDir().mkpath(path);
            workspace.install(identifier, path);
        }
    }

    void showOnDock(const QList<DockItem> &items, const QList<DockOtherItem> &others,
                    const DockAppearance &appearance) {
        // Any value returned by apply fails the test; QVERIFY records the failure and returns from
        // this helper only, so the calling test goes on.
        QVERIFY(!applicator.apply(items, others, appearance));
    }
};

} // namespace

class SwitchPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewSaysWhatTheSwitchWouldDo_data();
    void previewSaysWhatTheSwitchWouldDo();
    void aDockTheDockShowsIsNotWrittenAgain();
    void aMissingDockHasNoPreview();
    void nextDockIsTheOneAfterTheActive();
    void tileChangesPairEqualTilesInOrder_data();
    void tileChangesPairEqualTilesInOrder();
};

void SwitchPreviewTest::previewSaysWhatTheSwitchWouldDo_data() {
    QTest::addColumn<QStringList>("live");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<bool>("quitOthers");
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QStringList>("expected");

    // live is what the Dock shows, target is the tiles of the previewed profile, running is the
    // identifiers reported as running, and expected is the summary lines.
    QTest::newRow("same tiles: nothing changes on the Dock")
        << names({"Safari", "spacer", "Mail"}) << names({"Safari", "spacer", "Mail"}) << false
        << QStringList{} << QStringList{};
    // Moving the first tile to the end is enough, so only that tile is reported as moved, not the
    // three that shift.
    QTest::newRow("reordered: the fewest tiles move")
        << names({"Safari", "Mail", "Notes", "Slack"})
        << names({"Mail", "Notes", "Slack", "Safari"}) << false << QStringList{}
        << names({"apps move Safari@1>4"});
    // Each position refers to its own side: additions to the target layout and removals to the
    // live one, so one tile is removed at 2 while another is added at 2.
    QTest::newRow("added and removed")
        << names({"Safari", "Mail"}) << names({"Safari", "Notes", "spacer"}) << false
        << QStringList{} << names({"apps add Notes@2", "apps add Spacer@3", "apps remove Mail@2"});
    // The first spacers pair up, and the extra one is an addition at position 3.
    QTest::newRow("a second spacer is a tile of its own")
        << names({"spacer", "Safari"}) << names({"spacer", "Safari", "spacer"}) << false
        << QStringList{} << names({"apps add Spacer@3"});
    // The duplicated identifier is quit once; the app on the target dock and Finder are spared
    // even though they run.
    QTest::newRow("quit spares the dock's applications and Finder")
        << names({"Safari"}) << names({"Safari", "Mail"}) << true
        << QStringList{safari, slack, music, slack, QStringLiteral("com.apple.finder")}
        << names({"apps add Mail@2", "quit com.tinyspeck.slackmacgap", "quit com.apple.Music"});
    QTest::newRow("quitting off asks nothing to quit")
        << names({"Safari"}) << names({"Safari"}) << false << QStringList{slack} << QStringList{};
    // The missing tile is still added to the Dock and is also listed as missing.
    QTest::newRow("missing applications are written but not found")
        << names({"Safari"}) << names({"Safari", "Gone"}) << false << QStringList{}
        << names({"apps add Gone@2", "missing Gone"});
    // The left-out tile takes no place, so the remaining tile stays at position 1 and shows no
    // move.
    QTest::newRow("an application with nothing to point at is left out")
        << names({"Safari"}) << names({"Lost", "Safari"}) << false << QStringList{}
        << names({"left out Lost"});
}

void SwitchPreviewTest::previewSaysWhatTheSwitchWouldDo() {
    QFETCH(QStringList, live);
    QFETCH(QStringList, target);
    QFETCH(bool, quitOthers);
    QFETCH(QStringList, running);
    QFETCH(QStringList, expected);

    Rig rig;
    // Both sides get the same Downloads folder, so the others side reports no change.
    rig.showOnDock(apps(live), folders({QStringLiteral("/Users/me/Downloads")}), {});
    QList<Running> runningApps;
    for (const QString &identifier : running) {
        runningApps.append({identifier, true});
    }
    rig.workspace.setRunning(runningApps);

    DockProfile dock;
    dock.id = QUuid::createUuid();
    dock.name = QStringLiteral("Work");
    dock.items = apps(target);
    dock.otherItems = folders({QStringLiteral("/Users/me/Downloads")});
    dock.quitOthersOnSwitch = quitOthers;
    DockLibrary library;
    library.profiles = {dock};
    // Snapshot taken after setup, so only what the preview itself does is checked below.
    const QStringList operationsBefore = rig.domain.operations();
    const qsizetype processesBefore = rig.processes.calls().size();

    const std::optional<SwitchPreviewReport> report =
        SwitchPreview(rig.target, rig.workspace).preview(library, dock.id);

    QVERIFY(report);
    QCOMPARE(report->dockName, dock.name);
    QCOMPARE(summary(*report), expected);
    // Read, never written or flushed; the Dock is not restarted and nobody is asked anything.
    for (qsizetype i = operationsBefore.size(); i < rig.domain.operations().size(); ++i) {
        QCOMPARE(rig.domain.operations().at(i), QStringLiteral("synchronize"));
    }
    // No process was run, so the Dock was not restarted.
    QCOMPARE(rig.processes.calls().size(), processesBefore);
    QVERIFY(rig.workspace.terminated().isEmpty());
    QVERIFY(rig.workspace.launched().isEmpty());
    QVERIFY(rig.workspace.activated().isEmpty());
    QVERIFY(rig.workspace.opened().isEmpty());
}

void SwitchPreviewTest::aDockTheDockShowsIsNotWrittenAgain() {
    Rig rig;
    DockProfile dock;
    dock.id = QUuid::createUuid();
    dock.name = QStringLiteral("Work");
    dock.items = apps({QStringLiteral("Safari"), QStringLiteral("Mail")});
    // The second tile is marked to open when used, so a switch would launch it.
    dock.items[1].opensWhenUsed = true;
    dock.quitOthersOnSwitch = true;
    // The Dock already shows exactly these items, with the same UUIDs.
    rig.showOnDock(dock.items, {}, {});
    rig.workspace.setRunning({{slack, true}});
    DockLibrary library;
    library.profiles = {dock};

    // Not the active dock: the switch would write it, quit Slack and open Mail.
    QCOMPARE(summary(*SwitchPreview(rig.target, rig.workspace).preview(library, dock.id)),
             names({"others kept", "quit com.tinyspeck.slackmacgap", "open Mail launch"}));

    // Marking the profile active is the only change: the report then says it is already on the
    // Dock and lists no quit or open.
    library.activeProfileID = dock.id;
    QCOMPARE(summary(*SwitchPreview(rig.target, rig.workspace).preview(library, dock.id)),
             names({"already on the Dock", "others kept"}));
}

void SwitchPreviewTest::aMissingDockHasNoPreview() {
    Rig rig;
    DockLibrary library;
    // With an empty library, neither an unknown id nor previewNext gives a report.
    QVERIFY(!SwitchPreview(rig.target, rig.workspace).preview(library, QUuid::createUuid()));
    QVERIFY(!SwitchPreview(rig.target, rig.workspace).previewNext(library));
}

void SwitchPreviewTest::nextDockIsTheOneAfterTheActive() {
    Rig rig;
    rig.showOnDock(apps({QStringLiteral("Safari")}), {}, {});
    DockLibrary library;
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two")}) {
        DockProfile dock;
        dock.id = QUuid::createUuid();
        dock.name = name;
        dock.items = apps({QStringLiteral("Safari")});
        DockAppearance appearance;
        // The expected summary shows 300 written as 128, and left written as the Dock's
        // orientation value left.
        appearance.tileSize = 300;
        appearance.position = DockAppearance::Position::left;
        dock.appearance = appearance;
        library.profiles.append(dock);
    }
    // The first profile is active, so the next one is the second.
    library.activeProfileID = library.profiles.constFirst().id;

    const std::optional<SwitchPreviewReport> report =
        SwitchPreview(rig.target, rig.workspace).previewNext(library);
    QVERIFY(report);
    QCOMPARE(report->dockName, QStringLiteral("Two"));
    // Written as the apply writes them: clamped, in the Dock's own values.
    QCOMPARE(summary(*report),
             names({"others kept", "setting tilesize 48>128", "setting orientation bottom>left"}));
}

void SwitchPreviewTest::tileChangesPairEqualTilesInOrder_data() {
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{};
    // In a swap only one tile moves: b stays paired in place and a is moved after it.
    QTest::newRow("swap of two") << names({"a", "b"}) << names({"b", "a"}) << names({"move a 1>2"});
    // c is the tile kept in place; b and a are both listed as moved, in target order, and b counts
    // as moved even though its position stays 2.
    QTest::newRow("reversed three")
        << names({"a", "b", "c"}) << names({"c", "b", "a"}) << names({"move b 2>2", "move a 1>3"});
    // Equal tiles are paired in order, so the first s and a match, and the last s, at position 3,
    // is removed.
    QTest::newRow("one of two equal tiles goes")
        << names({"s", "a", "s"}) << names({"s", "a"}) << names({"remove s 3"});
    // No tile in common: a removal and an addition, both at position 1.
    QTest::newRow("everything new")
        << names({"a"}) << names({"b"}) << names({"remove a 1", "add b 1"});
}

void SwitchPreviewTest::tileChangesPairEqualTilesInOrder() {
    QFETCH(QStringList, now);
    QFETCH(QStringList, then);
    QFETCH(QStringList, expected);
    // Each entry is built from the name twice, so tiles with equal names count as equal.
    const auto entries = [](const QStringList &tiles) {
        QList<TileChanges::Entry> list;
        for (const QString &name : tiles) {
            list.append({name, name});
        }
        return list;
    };
    // now is the current order and then the target order.
    const TileChanges changes = TileChanges::between(entries(now), entries(then));
    QStringList lines;
    // Removals are printed before additions here, unlike in summary above.
    for (const TileChanges::Tile &tile : changes.removed)
        lines << QStringLiteral("remove ") + tile.name + QLatin1Char(' ') + place(tile.from);
    for (const TileChanges::Tile &tile : changes.added)
        lines << QStringLiteral("add ") + tile.name + QLatin1Char(' ') + place(tile.to);
    for (const TileChanges::Tile &tile : changes.moved)
        lines << QStringLiteral("move ") + tile.name + QLatin1Char(' ') + place(tile.from) +
                     QLatin1Char('>') + place(tile.to);
    QCOMPARE(lines, expected);
}

MOORVANE_TEST_GUILESS_MAIN(SwitchPreviewTest)
#include "tst_switch_preview.moc"
