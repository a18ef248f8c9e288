// Switching the GNOME dock through the one switch pipeline: a dock with tiles and settings the
// GNOME dock cannot show is switched to with those named in the preview and the outcome, and
// kept in the library; a store that refuses writes fails the switch with its reason and leaves
// the library and the dock as they were.

#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchPreview.h"
#include "fakes/FakeWorkspace.h"
#include "gnome/GnomeDesk.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;
using moorvane::testing::Desk;
using moorvane::testing::favouritesLine;
using moorvane::testing::readFile;
using moorvane::testing::Schemas;
using moorvane::testing::writeFile;

namespace {

// Each tile gets a new random UUID; both optional arguments are left empty.
DockItem app(const QString &identifier) {
    return DockItem::application(QUuid::createUuid(), identifier, std::nullopt, std::nullopt);
}

// Home is on the dock; Work has a spacer, a folder and settings GNOME has no place for.
struct Library {
    // Home has a single Editor tile and no appearance of its own.
    DockProfile home{QUuid::createUuid(),
                     QStringLiteral("Home"),
                     ProfileColor{QStringLiteral("30D158")},
                     {app(QStringLiteral("org.example.Editor"))},
                     QList<DockOtherItem>{},
                     std::nullopt,
                     std::nullopt,
                     QDateTime::currentDateTimeUtc(),
                     QDateTime::currentDateTimeUtc()};
    // Work's folder and spacer become the two named tiles, and its appearance carries
    // magnification, which the GNOME dock cannot show.
    DockProfile work{
        QUuid::createUuid(),
        QStringLiteral("Work"),
        ProfileColor{QStringLiteral("FF9F0A")},
        {app(QStringLiteral("org.example.Gone")), DockItem::spacer(QUuid::createUuid()),
         app(QStringLiteral("org.example.Editor"))},
        QList<DockOtherItem>{
            DockOtherItem::folder(QUuid::createUuid(), QStringLiteral("/home/me/Downloads"),
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        DockAppearance{true, 32, true, 64, DockAppearance::Position::left, false, true},
        std::nullopt,
        QDateTime::currentDateTimeUtc(),
        QDateTime::currentDateTimeUtc()};

    // Home is active with its own layout signature, matching the desk's favourites of Editor
    // alone.
    DockLibrary library() const {
        return DockLibrary({home, work}, home.id, home.layoutSignature(), std::nullopt);
    }
};

} // namespace

class GnomeSwitchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatTheDockCannotShowIsNamedAndKept();
    void aRefusingStoreFailsTheSwitchAndChangesNothing();
};

void GnomeSwitchTest::whatTheDockCannotShowIsNamedAndKept() {
    const Desk desk(Schemas::shellAndDock,
                    favouritesLine({QStringLiteral("org.example.Editor.desktop")}));
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    const Library docks;
    QTemporaryDir base;
    QVERIFY(writeFile(base.filePath(QStringLiteral("Moorvane/library.json")),
                      LibraryCodec::encode(docks.library())));
    // The library is read from base; the other four locations are left empty.
    DockLibraryStore store(*target, {base.path(), {}, {}, {}, {}});
    DockDraft draft(store);
    fakes::FakeWorkspace workspace;

    // The preview is taken before anything is switched and reads the same store the switch uses.
    const std::optional<SwitchPreviewReport> preview =
        SwitchPreview(*target, workspace).preview(store.library(), docks.work.id);
    QVERIFY(preview);
    QStringList notShown;
    for (const SwitchPreviewReport::LeftOut &tile : preview->notShown) {
        notShown.append(tile.name);
    }
    QCOMPARE(notShown, (QStringList{QStringLiteral("Spacer"), QStringLiteral("Downloads")}));
    QVERIFY(preview->leftOut.isEmpty());
    QVERIFY(preview->settingsNotShown.contains(QStringLiteral("Magnification")));
    // Size is not listed because the GNOME dock can show a tile size.
    QVERIFY(!preview->settingsNotShown.contains(QStringLiteral("Size")));

    DockSwitcher switcher(draft, *target, nullptr);
    std::optional<SwitchOutcome> outcome;
    switcher.request(SwitchRequest::toDock(docks.work.id, SwitchRequest::Source::window),
                     [&outcome](const SwitchOutcome &done) { outcome = done; });
    // The GNOME dock shows a write at once: nothing is waited for.
    QVERIFY(outcome);
    QCOMPARE(outcome->kind(), SwitchOutcome::Kind::switched);
    QCOMPARE(outcome->message(),
             QStringLiteral("2 items are not shown on this dock and stay in the dock: "
                            "\u201CSpacer\u201D, \u201CDownloads\u201D."));
    // Gone stays a favourite, while the spacer and the folder are not written to the settings.
    QCOMPARE(desk.favourites(),
             QStringLiteral("['org.example.Gone.desktop', 'org.example.Editor.desktop']"));
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), QStringLiteral("'LEFT'"));
    QCOMPARE(desk.dock(GnomeDockTarget::iconSizeKey), QStringLiteral("32"));
    QCOMPARE(store.library().activeProfileID, std::optional<QUuid>(docks.work.id));
    // The dock keeps what this dock could not show, for a dock that can.
    const std::optional<DockProfile> kept = store.library().profile(docks.work.id);
    QVERIFY(kept);
    // The stored dock still has all three tiles, with the spacer in its place at index 1.
    QCOMPARE(kept->items.size(), 3);
    QCOMPARE(kept->items.at(1).kind, DockItem::Kind::spacer);
    QCOMPARE(kept->otherItems->size(), 1);
    QCOMPARE(kept->appearance->magnification, true);
}

void GnomeSwitchTest::aRefusingStoreFailsTheSwitchAndChangesNothing() {
    const QByteArray stored = favouritesLine({QStringLiteral("org.example.Editor.desktop")});
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    // GLib's null settings backend refuses every write, so the target's first settings write
    // fails.
    gio::ObjectPtr<GSettingsBackend> refusing(g_null_settings_backend_new());
    // The target reads the desk's compiled schemas but writes through the refusing backend, so the
    // desk's keyfile can only change through other code.
    GnomeDockTarget target(GnomeSettingsSource::in(desk.schemaFolder(), refusing.get()));
    const Library docks;
    QTemporaryDir base;
    const QString libraryPath = base.filePath(QStringLiteral("Moorvane/library.json"));
    QVERIFY(writeFile(libraryPath, LibraryCodec::encode(docks.library())));
    DockLibraryStore store(target, {base.path(), {}, {}, {}, {}});
    DockDraft draft(store);
    // The library in memory and its bytes on disk are kept to compare after the failed switch.
    const DockLibrary before = store.library();
    const QByteArray onDisk = readFile(libraryPath);

    DockSwitcher switcher(draft, target, nullptr);
    std::optional<SwitchOutcome> outcome;
    switcher.request(SwitchRequest::toDock(docks.work.id, SwitchRequest::Source::window),
                     [&outcome](const SwitchOutcome &done) { outcome = done; });
    QVERIFY(outcome);
    QCOMPARE(outcome->kind(), SwitchOutcome::Kind::failed);
    // The failure names the key that could not be written.
    QVERIFY2(outcome->message().contains(QLatin1String("favorite-apps")),
             qPrintable(outcome->message()));
    // The store, the library file and the desk's keyfile are all unchanged.
    QCOMPARE(store.library(), before);
    QCOMPARE(readFile(libraryPath), onDisk);
    QCOMPARE(readFile(desk.keyfile()), stored);
}

MOORVANE_TEST_GUILESS_MAIN(GnomeSwitchTest)
#include "tst_gnome_switch.moc"
