// The GNOME dock read and written through the real schemas of GNOME Shell and Dash to Dock,
// compiled into a folder of the test's own, in a key-file settings store of its own: what a
// capture reads, what a write stores (seen by another process, as the Shell would see it), what
// a backup puts back, and that a missing schema, a store that refuses writes or a strange
// favourite costs nothing the user had.

#include "core/signature/DockLayout.h"
#include "core/store/DockLibraryStore.h"
#include "gnome/GnomeDesk.h"
#include "support/TestRegistry.h"

#include <QTest>

using moorvane::DockAppearance;
using moorvane::DockItem;
using moorvane::DockOtherItem;
using moorvane::DockTarget;
using moorvane::GnomeDockTarget;
using moorvane::GnomeSettingsSource;
using moorvane::PlistValue;
using Position = DockAppearance::Position;
using moorvane::testing::Desk;
using moorvane::testing::favouritesLine;
using moorvane::testing::readFile;
using moorvane::testing::Schemas;
using moorvane::testing::writeFile;

namespace {

// An application tile with a fresh UUID and only a bundle identifier; the path and the last
// optional field stay empty, so the write must derive the favourite from the identifier.
DockItem app(const QString &identifier) {
    return DockItem::application(QUuid::createUuid(), identifier, std::nullopt, std::nullopt);
}

QStringList identifiersOf(const QList<DockItem> &items) {
    QStringList identifiers;
    for (const DockItem &item : items) {
        identifiers.append(item.bundleIdentifier.value_or(QStringLiteral("<none>")));
    }
    return identifiers;
}

} // namespace

// Each test builds its own Desk, with a schema folder and key file in a temporary directory, so no
// row sees another's store; only the desktop entries in m_data are shared.
class GnomeDockTargetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void capture_data();
    void capture();
    void writeAndReadBack();
    void appearanceWrite_data();
    void appearanceWrite();
    void appearanceRead_data();
    void appearanceRead();
    void missingSchemas_data();
    void missingSchemas();
    void refusedWrites_data();
    void refusedWrites();
    void tenThousandFavourites();
    void backupPutsBackExactly_data();
    void backupPutsBackExactly();
    void foreignBackupRefused();
    void newerSchemaKeysKept();
    void firstStartKeepsTheLiveDock();

private:
    // Holds the desktop entries for the whole run; the XDG variables point into it, so it must
    // outlive every test.
    QTemporaryDir m_data;
};

// Each Desk copies these two schema files from the system folder; without them no Desk would
// compile anything and every later test would fail on desk.compiled.
void GnomeDockTargetTest::initTestCase() {
    QVERIFY(QFile::exists(Desk::installedSchemas + Desk::shellXml));
    QVERIFY(QFile::exists(Desk::installedSchemas + Desk::dockXml));
    // Desktop entries of the test's own, and no others: GIO reads these folders once.
    const QString applications = m_data.path() + QStringLiteral("/home/applications/");
    QVERIFY(writeFile(applications + QStringLiteral("org.example.Editor.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n"));
    // In a subfolder, under the desktop entry rules its ID becomes
    // "tools-org.example.Sub.desktop", the form capture_data expects.
    QVERIFY(writeFile(applications + QStringLiteral("tools/org.example.Sub.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Sub Tool\nExec=true\n"));
    // An existing but empty system folder keeps the host's installed applications out of lookups.
    QVERIFY(QDir().mkpath(m_data.path() + QStringLiteral("/system")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path() + QStringLiteral("/home")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.path() + QStringLiteral("/system")));
}

// The four columns run in parallel, one entry per favourite, and keep the stored order.
void GnomeDockTargetTest::capture_data() {
    QTest::addColumn<QStringList>("favourites");
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("titles");

    const QString applications = m_data.path() + QStringLiteral("/home/applications/");
    // An installed favourite gains its entry's path and the Name from its file as its title.
    QTest::newRow("installed") << QStringList{QStringLiteral("org.example.Editor.desktop")}
                               << QStringList{QStringLiteral("org.example.Editor")}
                               << QStringList{applications +
                                              QStringLiteral("org.example.Editor.desktop")}
                               << QStringList{QStringLiteral("Editor")};
    // The favourite names the subfolder entry by its dashed ID, and the path read back is the file
    // inside tools/.
    QTest::newRow("in a subfolder")
        << QStringList{QStringLiteral("tools-org.example.Sub.desktop")}
        << QStringList{QStringLiteral("tools-org.example.Sub")}
        << QStringList{applications + QStringLiteral("tools/org.example.Sub.desktop")}
        << QStringList{QStringLiteral("Sub Tool")};
    // The Shell hides a favourite that is not installed but keeps it: so does a capture.
    QTest::newRow("not installed, kept")
        << QStringList{QStringLiteral("org.example.Gone.desktop"),
                       QStringLiteral("org.example.Editor.desktop")}
        << QStringList{QStringLiteral("org.example.Gone"), QStringLiteral("org.example.Editor")}
        << QStringList{QString(), applications + QStringLiteral("org.example.Editor.desktop")}
        << QStringList{QStringLiteral("org.example.Gone"), QStringLiteral("Editor")};
    // favouritesLine puts each string between single quotes in the key file, so the backslash
    // escapes are GVariant text and read back as a quote and a control character; ".desktop" is
    // stripped only when present, and since none is installed each item has no path and takes its
    // identifier as its title.
    QTest::newRow("strange IDs kept as they are")
        << QStringList{QStringLiteral("a/b.desktop"), QStringLiteral("it\\'s \"q\".desktop"),
                       QStringLiteral("bell\\u0007.desktop"), QStringLiteral("no-suffix")}
        << QStringList{QStringLiteral("a/b"), QStringLiteral("it's \"q\""),
                       QStringLiteral("bell\u0007"), QStringLiteral("no-suffix")}
        << QStringList{QString(), QString(), QString(), QString()}
        << QStringList{QStringLiteral("a/b"), QStringLiteral("it's \"q\""),
                       QStringLiteral("bell\u0007"), QStringLiteral("no-suffix")};
}

void GnomeDockTargetTest::capture() {
    QFETCH(QStringList, favourites);
    QFETCH(QStringList, identifiers);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, titles);
    const Desk desk(Schemas::shellAndDock, favouritesLine(favourites));
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    // An empty problem means the schema was found and the store could be read.
    QCOMPARE(target->readProblem(), QString());

    const QList<DockItem> items = target->readItems();
    QCOMPARE(identifiersOf(items), identifiers);
    QStringList readPaths;
    QStringList readTitles;
    for (const DockItem &item : items) {
        QCOMPARE(item.kind, DockItem::Kind::application);
        readPaths.append(item.bookmarkPath.value_or(QString()));
        readTitles.append(item.title());
    }
    QCOMPARE(readPaths, paths);
    QCOMPARE(readTitles, titles);
    QVERIFY(target->readOthers().isEmpty());
    // The target's own signature must match DockLayout's signature over what readItems() returned
    // with no other items, so a capture and the live dock compare equal.
    QCOMPARE(target->readSignature(), moorvane::DockLayout::signature(items, {}));
}

void GnomeDockTargetTest::writeAndReadBack() {
    const Desk desk(Schemas::shellAndDock,
                    favouritesLine({QStringLiteral("org.example.Editor.desktop")}));
    QVERIFY(desk.compiled);
    const auto target = desk.target();

    // No bundle identifier, only a path under the applications folder: the favourite is derived
    // from the path, so tools/org.example.Sub.desktop is stored as tools-org.example.Sub.desktop.
    const DockItem byPath = DockItem::application(
        QUuid::createUuid(), std::nullopt,
        m_data.path() + QStringLiteral("/home/applications/tools/org.example.Sub.desktop"),
        std::nullopt);
    const DockItem spacer = DockItem::spacer(QUuid::createUuid());
    // Of the four items, the uninstalled one is still written and the spacer is dropped, so three
    // favourites are expected.
    const QList<DockItem> written{app(QStringLiteral("org.example.Gone")), byPath, spacer,
                                  app(QStringLiteral("org.example.Editor"))};
    DockAppearance appearance;
    appearance.position = Position::left;
    appearance.tileSize = 32;
    // Hiding is stored as dock-fixed=false, which the check against fixedKey below expects.
    appearance.autohide = true;
    // What the dock cannot hold is left out of the write, never written in some other form.
    QVERIFY(!target->asHeld(spacer));
    QVERIFY(!target->asHeld(DockOtherItem::link(
        QUuid::createUuid(), QStringLiteral("https://example.org"), std::nullopt)));
    const DockTarget::Capabilities capabilities = target->capabilities();
    // A live effect means the stored change is the dock change; no restart of the dock is needed.
    QCOMPARE(capabilities.effect, DockTarget::Effect::live);
    QVERIFY(!capabilities.holds(spacer));
    QVERIFY(capabilities.otherKinds.isEmpty());
    QVERIFY(capabilities.holdsAppearance);

    QCOMPARE(target->write(written, QList<DockOtherItem>{}, appearance), std::nullopt);
    bool tookEffect = false;
    // The lambda captures a local by reference, so it is only valid because the callback runs
    // before takeEffect() returns.
    target->takeEffect(this, [&tookEffect](const DockTarget::EffectResult &result) {
        QVERIFY(!result.error);
        QVERIFY(result.readable);
        tookEffect = true;
    });
    // Checked at once: the result must be delivered synchronously, and a deferred callback would
    // leave this false.
    QVERIFY(tookEffect);

    // Another process sees the write as GNOME stores it.
    QCOMPARE(desk.favourites(), QStringLiteral("['org.example.Gone.desktop', "
                                               "'tools-org.example.Sub.desktop', "
                                               "'org.example.Editor.desktop']"));
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), QStringLiteral("'LEFT'"));
    QCOMPARE(desk.dock(GnomeDockTarget::iconSizeKey), QStringLiteral("32"));
    QCOMPARE(desk.dock(GnomeDockTarget::fixedKey), QStringLiteral("false"));

    // Read back afresh, each tile is what asHeld promised.
    const QList<DockItem> readBack = desk.target()->readItems();
    QList<DockItem> promised;
    for (const DockItem &item : written) {
        // The spacer gives std::nullopt and is skipped, so the promise is the three application
        // tiles in their written order.
        if (const std::optional<DockItem> held = target->asHeld(item)) {
            promised.append(*held);
        }
    }
    QCOMPARE(moorvane::DockLayout::signature(readBack, {}),
             moorvane::DockLayout::signature(promised, {}));
    // Index 1 is the item written by path; once read back it must keep exactly that path.
    QCOMPARE(readBack.value(1).bookmarkPath, byPath.bookmarkPath);
    const DockAppearance readAppearance = desk.target()->readAppearance();
    QCOMPARE(readAppearance.position, Position::left);
    // The tile size is a double in DockAppearance although the dock stores an integer.
    QCOMPARE(readAppearance.tileSize, 32.0);
    QCOMPARE(readAppearance.autohide, true);
}

// The last four columns are the values as `gsettings get` prints them, in another process, after
// the write.
void GnomeDockTargetTest::appearanceWrite_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("tileSize");
    QTest::addColumn<bool>("autohide");
    QTest::addColumn<QString>("storedPosition");
    QTest::addColumn<QString>("storedSize");
    QTest::addColumn<QString>("storedFixed");
    QTest::addColumn<QString>("storedAutohide");

    // Both ways of hiding switched off in the store before the write.
    const QByteArray noHiding = "[org/gnome/shell/extensions/dash-to-dock]\nautohide=false\n"
                                "intellihide=false\n";
    // Not hiding is written as dock-fixed=true, while the autohide key keeps its stored value.
    QTest::newRow("right, shown") << QByteArray() << int(Position::right) << 48.0 << false
                                  << "'RIGHT'"
                                  << "48"
                                  << "true"
                                  << "true";
    QTest::newRow("bottom, hiding")
        << QByteArray() << int(Position::bottom) << 24.0 << true << "'BOTTOM'"
        << "24"
        << "false"
        << "true";
    // 128 is clamped to 64, the largest icon size the dock takes.
    QTest::newRow("larger than the dock takes")
        << QByteArray() << int(Position::left) << 128.0 << false << "'LEFT'"
        << "64"
        << "true"
        << "true";
    // 4 is raised to 16, the smallest.
    QTest::newRow("smaller than the dock takes")
        << QByteArray() << int(Position::left) << 4.0 << false << "'LEFT'"
        << "16"
        << "true"
        << "true";
    // 47.6 is rounded to the nearest integer, 48, not truncated to 47.
    QTest::newRow("fractional size")
        << QByteArray() << int(Position::left) << 47.6 << false << "'LEFT'"
        << "48"
        << "true"
        << "true";
    // Unfixed with both ways of hiding off, the dock would never hide.
    QTest::newRow("hiding turned on")
        << noHiding << int(Position::bottom) << 48.0 << true << "'BOTTOM'"
        << "48"
        << "false"
        << "true";
    // Turning hiding off only fixes the dock; the stored autohide=false and intellihide=false are
    // left as they were.
    QTest::newRow("hiding turned off keeps its ways")
        << noHiding << int(Position::bottom) << 48.0 << false << "'BOTTOM'"
        << "48"
        << "true"
        << "false";
}

void GnomeDockTargetTest::appearanceWrite() {
    QFETCH(QByteArray, stored);
    QFETCH(int, position);
    QFETCH(double, tileSize);
    QFETCH(bool, autohide);
    QFETCH(QString, storedPosition);
    QFETCH(QString, storedSize);
    QFETCH(QString, storedFixed);
    QFETCH(QString, storedAutohide);
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    DockAppearance appearance;
    appearance.position = Position(position);
    appearance.tileSize = tileSize;
    appearance.autohide = autohide;

    QCOMPARE(target->write({}, std::nullopt, appearance), std::nullopt);
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), storedPosition);
    QCOMPARE(desk.dock(GnomeDockTarget::iconSizeKey), storedSize);
    QCOMPARE(desk.dock(GnomeDockTarget::fixedKey), storedFixed);
    QCOMPARE(desk.dock(GnomeDockTarget::autohideKey), storedAutohide);
    // The preview's values are the ones stored.
    const QList<QPair<QString, PlistValue>> values = target->settingValues(appearance);
    // The preview's second pair must carry the icon size already clamped or rounded as stored, for
    // example 48 for a requested 47.6.
    QCOMPARE(values.value(1).second.node().toInteger(), storedSize.toLongLong());

    // A dock that leaves the settings alone changes none of them.
    DockAppearance untouched = appearance;
    // With isEnabled false the position is changed as well, so a write that touched the settings
    // would show as a changed position.
    untouched.isEnabled = false;
    untouched.position = Position(position) == Position::left ? Position::right : Position::left;
    QCOMPARE(target->write({}, std::nullopt, untouched), std::nullopt);
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), storedPosition);
}

// Reading maps what the store holds onto what DockAppearance can express; the columns are the
// expected results.
void GnomeDockTargetTest::appearanceRead_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("tileSize");
    QTest::addColumn<bool>("autohide");

    const QByteArray group = "[org/gnome/shell/extensions/dash-to-dock]\n";
    // An empty store reads the schema defaults: bottom, 48, hiding.
    QTest::newRow("defaults") << QByteArray() << int(Position::bottom) << 48.0 << true;
    QTest::newRow("left, fixed") << group + "dock-position='LEFT'\ndock-fixed=true\n"
                                 << int(Position::left) << 48.0 << false;
    // The dock record has no top edge, so TOP reads as bottom.
    QTest::newRow("top reads as the nearest edge") << group + "dock-position='TOP'\n"
                                                   << int(Position::bottom) << 48.0 << true;
    // Out-of-range sizes are clamped on reading as well: 9999 to 64, and below to 16.
    QTest::newRow("icon size out of range") << group + "dash-max-icon-size=9999\n"
                                            << int(Position::bottom) << 64.0 << true;
    QTest::newRow("negative icon size") << group + "dash-max-icon-size=-3\n"
                                        << int(Position::bottom) << 16.0 << true;
    // Unfixed with neither way of hiding reads as not hiding.
    QTest::newRow("unfixed, no way of hiding")
        << group + "dock-fixed=false\nautohide=false\nintellihide=false\n"
        << int(Position::bottom) << 48.0 << false;
    // Dodging windows alone counts as hiding.
    QTest::newRow("unfixed, dodging windows only")
        << group + "dock-fixed=false\nautohide=false\nintellihide=true\n"
        << int(Position::bottom) << 48.0 << true;
    // GSettings ignores a stored value of another type or not in its choices.
    QTest::newRow("malformed values") << group + "dock-position='MIDDLE'\ndash-max-icon-size="
                                                 "'big'\ndock-fixed=7\n"
                                      << int(Position::bottom) << 48.0 << true;
}

void GnomeDockTargetTest::appearanceRead() {
    QFETCH(QByteArray, stored);
    QFETCH(int, position);
    QFETCH(double, tileSize);
    QFETCH(bool, autohide);
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    const DockAppearance appearance = desk.target()->readAppearance();
    QCOMPARE(int(appearance.position), position);
    QCOMPARE(appearance.tileSize, tileSize);
    QCOMPARE(appearance.autohide, autohide);
}

void GnomeDockTargetTest::missingSchemas_data() {
    QTest::addColumn<int>("schemas");
    QTest::newRow("the plain GNOME dash") << int(Schemas::shellOnly);
    QTest::newRow("no GNOME Shell") << int(Schemas::none);
}

// Without Dash to Dock no appearance is offered, read or written. With the Shell's schema alone,
// favourites still read and write and the key file never gains a Dash to Dock group; with no
// schema at all, every read and write reports the same problem and the key file stays byte for
// byte as it was.
void GnomeDockTargetTest::missingSchemas() {
    QFETCH(int, schemas);
    const QByteArray stored = favouritesLine({QStringLiteral("org.example.Editor.desktop")});
    const Desk desk(Schemas(schemas), stored);
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    DockAppearance appearance;
    appearance.position = Position::left;

    QVERIFY(!target->hasDashToDock());
    QVERIFY(!target->capabilities().holdsAppearance);
    QVERIFY(target->settingValues(appearance).isEmpty());
    QCOMPARE(target->readAppearance(), DockAppearance());
    const QList<DockItem> items{app(QStringLiteral("org.example.Gone"))};
    if (Schemas(schemas) == Schemas::shellOnly) {
        QCOMPARE(target->readProblem(), QString());
        QCOMPARE(identifiersOf(target->readItems()),
                 QStringList{QStringLiteral("org.example.Editor")});
        QCOMPARE(target->write(items, std::nullopt, appearance), std::nullopt);
        QCOMPARE(desk.favourites(), QStringLiteral("['org.example.Gone.desktop']"));
        QVERIFY(!readFile(desk.keyfile()).contains("dash-to-dock"));
        // Without the extension's schema the snapshot holds no settings records.
        QCOMPARE(target->snapshot().others.node().size(), 0);
        return;
    }
    const QString problem = target->readProblem();
    QVERIFY2(problem.contains(QLatin1String("org.gnome.shell")), qPrintable(problem));
    QVERIFY(target->readItems().isEmpty());
    // The write returns exactly the problem the read reported.
    QCOMPARE(target->write(items, std::nullopt, appearance), std::optional<QString>(problem));
    QCOMPARE(target->writeSnapshot(target->snapshot()), std::optional<QString>(problem));
    // Compared as bytes: the refused write and snapshot left the store untouched.
    QCOMPARE(readFile(desk.keyfile()), stored);
}

void GnomeDockTargetTest::refusedWrites_data() {
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("named");
    // A store that refuses every write, as a locked-down dconf does.
    QTest::newRow("nothing writable") << "null"
                                      << "favorite-apps";
    // Only the extensions' settings writable: the favourites are locked.
    QTest::newRow("favourites locked") << "extensions only"
                                       << "favorite-apps";
}

void GnomeDockTargetTest::refusedWrites() {
    QFETCH(QString, store);
    QFETCH(QString, named);
    const QByteArray stored = favouritesLine({QStringLiteral("org.example.Editor.desktop")}) +
                              "[org/gnome/shell/extensions/dash-to-dock]\n"
                              "dock-position='RIGHT'\n";
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    // The null backend refuses every write; the key-file backend rooted at the extensions path can
    // only write below that path, so favorite-apps, which lies outside it, is read-only.
    moorvane::gio::ObjectPtr<GSettingsBackend> backend(
        store == QLatin1String("null")
            ? g_null_settings_backend_new()
            : g_keyfile_settings_backend_new(desk.keyfile().toUtf8().constData(),
                                             "/org/gnome/shell/extensions/", nullptr));
    GnomeDockTarget target(GnomeSettingsSource::in(desk.schemaFolder(), backend.get()));
    DockAppearance appearance;
    appearance.position = Position::left;

    // The error must name the refused key and say that nothing changed.
    const std::optional<QString> refused =
        target.write({app(QStringLiteral("org.example.Gone"))}, std::nullopt, appearance);
    QVERIFY(refused.has_value());
    QVERIFY2(refused->contains(named) && refused->contains(QLatin1String("changed nothing")),
             qPrintable(*refused));
    // Neither the favourites nor the settings changed: a half-written dock is no dock.
    QCOMPARE(readFile(desk.keyfile()), stored);
    // The snapshot comes from a separate target over the writable file; putting it back through
    // the refusing backend must fail too and leave the file as it was.
    const std::optional<QString> restoring = target.writeSnapshot(desk.target()->snapshot());
    QVERIFY(restoring.has_value());
    QCOMPARE(readFile(desk.keyfile()), stored);
}

void GnomeDockTargetTest::tenThousandFavourites() {
    const Desk desk;
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    QList<DockItem> items;
    QStringList expected;
    // Ten thousand identifiers, stored as one favourite-apps value in one write.
    for (int i = 0; i < 10000; ++i) {
        const QString identifier = QStringLiteral("org.example.App%1").arg(i);
        items.append(app(identifier));
        expected.append(identifier);
    }
    QCOMPARE(target->write(items, std::nullopt, std::nullopt), std::nullopt);
    const auto fresh = desk.target();
    QCOMPARE(identifiersOf(fresh->readItems()), expected);
    const QString seen = desk.favourites();
    // Only the two ends are compared, enough to catch truncation or reordering of the stored list.
    QVERIFY(seen.startsWith(QLatin1String("['org.example.App0.desktop', ")));
    QVERIFY(seen.endsWith(QLatin1String("'org.example.App9999.desktop']")));

    // Backed up and put back whole.
    const DockTarget::Snapshot snapshot = fresh->snapshot();
    QCOMPARE(fresh->write({}, std::nullopt, std::nullopt), std::nullopt);
    QCOMPARE(fresh->writeSnapshot(snapshot), std::nullopt);
    // Compared with what gsettings printed before the backup was taken: all ten thousand
    // favourites come back.
    QCOMPARE(desk.favourites(), seen);
}

// The settings hold values the dock record cannot carry (TOP, a size of 9999, unfixed with only
// intellihide), so a restore that went through readAppearance would lose them; the backup must
// bring back the stored values themselves.
void GnomeDockTargetTest::backupPutsBackExactly_data() {
    QTest::addColumn<QByteArray>("stored");
    const QByteArray settings = "[org/gnome/shell/extensions/dash-to-dock]\n"
                                "dock-position='TOP'\ndash-max-icon-size=9999\n"
                                "dock-fixed=false\nautohide=false\nintellihide=true\n";
    // favouritesLine({}) writes an empty favourite-apps list.
    QTest::newRow("settings no dock record holds") << favouritesLine({}) + settings;
    // Escaped and non-ASCII names, one without the suffix and an empty string, all of which must
    // come back exactly.
    QTest::newRow("strange favourites")
        << favouritesLine({QStringLiteral("a/b.desktop"), QStringLiteral("it\\'s \"q\".desktop"),
                           QStringLiteral("bell\\u0007\\t.desktop"), QStringLiteral("no-suffix"),
                           QStringLiteral("\xc3\xa9t\xc3\xa9.desktop"), QStringLiteral(""),
                           QStringLiteral("org.example.Editor.desktop")}) +
               settings;
}

void GnomeDockTargetTest::backupPutsBackExactly() {
    QFETCH(QByteArray, stored);
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    const QString favourites = desk.favourites();
    const QString position = desk.dock(GnomeDockTarget::positionKey);
    const QString size = desk.dock(GnomeDockTarget::iconSizeKey);
    QCOMPARE(position, QStringLiteral("'TOP'"));

    // Through the backup's own form: an XML property list.
    const auto target = desk.target();
    const DockTarget::Snapshot taken = target->snapshot();
    // Round-tripped through XML bytes, as a backup on disk would be, and required to equal what
    // was taken.
    const DockTarget::Snapshot kept{PlistValue::fromBytes(taken.items.toXml()),
                                    PlistValue::fromBytes(taken.others.toXml())};
    QCOMPARE(kept.items, taken.items);
    QCOMPARE(kept.others, taken.others);

    DockAppearance appearance;
    appearance.position = Position::left;
    appearance.tileSize = 32;
    QCOMPARE(target->write({app(QStringLiteral("org.example.Other"))}, std::nullopt, appearance),
             std::nullopt);
    // Checks that the write really changed the store, so the restore below is not trivially true.
    QVERIFY(desk.favourites() != favourites);
    QCOMPARE(target->writeSnapshot(kept), std::nullopt);
    QCOMPARE(desk.favourites(), favourites);
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), position);
    QCOMPARE(desk.dock(GnomeDockTarget::iconSizeKey), size);
    // The three hiding flags return exactly as stored, not as the single autohide value they read
    // as.
    QCOMPARE(desk.dock(GnomeDockTarget::fixedKey), QStringLiteral("false"));
    QCOMPARE(desk.dock(GnomeDockTarget::autohideKey), QStringLiteral("false"));
    QCOMPARE(desk.dock(GnomeDockTarget::intellihideKey), QStringLiteral("true"));
}

// Three backups that are not this dock's are refused: a Mac Dock tile, a record naming
// favorite-apps whose value mixes a string and a number, and an empty list. Each refusal must say
// nothing was changed, and the key file must stay byte for byte as it was.
void GnomeDockTargetTest::foreignBackupRefused() {
    const QByteArray stored = favouritesLine({QStringLiteral("org.example.Editor.desktop")});
    const Desk desk(Schemas::shellAndDock, stored);
    QVERIFY(desk.compiled);
    const auto target = desk.target();

    // A backup of the Mac's Dock: tiles, not GNOME's settings.
    PlistValue tile = PlistValue::dictionary();
    tile.setMember(QStringLiteral("tile-type"), PlistValue::string(QStringLiteral("file-tile")));
    PlistValue forged = PlistValue::dictionary();
    forged.setMember(QStringLiteral("schema"),
                     PlistValue::string(QStringLiteral("org.gnome.shell")));
    forged.setMember(QStringLiteral("key"), PlistValue::string(QStringLiteral("favorite-apps")));
    forged.setMember(QStringLiteral("value"), PlistValue::string(QStringLiteral("['a', 3]")));
    for (const PlistValue &items :
         {PlistValue::array({tile}), PlistValue::array({forged}), PlistValue::array()}) {
        const std::optional<QString> refused = target->writeSnapshot({items, PlistValue::array()});
        QVERIFY(refused.has_value());
        QVERIFY2(refused->contains(QLatin1String("nothing was changed")), qPrintable(*refused));
        QCOMPARE(readFile(desk.keyfile()), stored);
    }
}

// A key only in the newer schema survives both a write of the known settings and a snapshot round
// trip.
void GnomeDockTargetTest::newerSchemaKeysKept() {
    const QByteArray stored = favouritesLine({QStringLiteral("org.example.Editor.desktop")}) +
                              "[org/gnome/shell/extensions/dash-to-dock]\nfuture-key=true\n";
    // The newer schema has future-key added to it, and the store already holds a value for that
    // key.
    const Desk desk(Schemas::shellAndNewerDock, stored);
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    QVERIFY(target->hasDashToDock());
    DockAppearance appearance;
    appearance.position = Position::right;
    QCOMPARE(target->write({app(QStringLiteral("org.example.Editor"))}, std::nullopt, appearance),
             std::nullopt);
    QCOMPARE(desk.dock("future-key"), QStringLiteral("true"));
    QCOMPARE(desk.dock(GnomeDockTarget::positionKey), QStringLiteral("'RIGHT'"));
    QCOMPARE(target->writeSnapshot(target->snapshot()), std::nullopt);
    QCOMPARE(desk.dock("future-key"), QStringLiteral("true"));
}

// A library store over an empty data folder takes the live dock as its one and active profile,
// including the favourite that is not installed, and sees that profile as already on the dock.
void GnomeDockTargetTest::firstStartKeepsTheLiveDock() {
    const Desk desk(Schemas::shellAndDock,
                    favouritesLine({QStringLiteral("org.example.Editor.desktop"),
                                    QStringLiteral("org.example.Gone.desktop")}));
    QVERIFY(desk.compiled);
    const auto target = desk.target();
    QTemporaryDir data;
    moorvane::DockLibraryStore store(*target, {data.path(), {}, {}, {}, {}});
    QCOMPARE(store.library().profiles.size(), 1);
    const moorvane::DockProfile first = store.library().profiles.first();
    QCOMPARE(identifiersOf(first.items), (QStringList{QStringLiteral("org.example.Editor"),
                                                      QStringLiteral("org.example.Gone")}));
    QCOMPARE(store.library().activeProfileID, first.id);
    // Checked against the target's live signature, so a first start does not show the dock as
    // changed from its profile.
    QVERIFY(store.library().isOnDock(first.id, target->readSignature()));
}

MOORVANE_TEST_GUILESS_MAIN(GnomeDockTargetTest)
#include "tst_gnome_dock_target.moc"
