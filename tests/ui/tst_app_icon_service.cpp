/*
 * Tests the icon service that turns dock items and bundle paths into icons. Each case builds
 * application bundle folders in a temporary directory, registers them with a fake workspace and a
 * fake bundle inspector, asks the service, and checks either the colour at the icon's centre or
 * its likeness to the desktop's generic icon. The first call to iconFor, iconForAppAt or
 * isResolvable may only start a read and hand back a placeholder, so the settled helpers ask, wait
 * until isReading turns false, and ask again. init builds fresh fakes and a fresh service before
 * each case, and cleanup destroys the service before the fakes it was given. A held inspector
 * blocks icon-file lookups on semaphores so that one case can watch a read while it is in flight.
 */
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestRegistry.h"
#include "ui/icons/AppIconService.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

using moorvane::AppIcon;
using moorvane::AppIconService;
using moorvane::DockItem;
using moorvane::fakes::FakeBundleInspector;
using moorvane::fakes::FakeWorkspace;

namespace {

// Encodes the image in memory with Qt's writer for the named format. A failed write returns a null
// array, which makeApp treats as naming no icon file.
QByteArray encoded(const QImage &image, const char *format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// Writes the value as four big-endian bytes, the form of the length fields built below. For
// example, 8 + 100 becomes 00 00 00 6C. Values above 32 bits are cut by the cast.
QByteArray bigEndian(qsizetype value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(static_cast<quint32>(value), bytes.data());
    return bytes;
}

// A square of one colour, so any pixel, the centre included, tells which image came back, whatever
// scaling the service applied.
QImage filled(int side, const QColor &color) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// An application icon's colour where a tile shows it.
QColor centreOf(const QIcon &icon) {
    // Samples the middle of a 128x128 rendering, which for the one-colour test images is simply
    // their colour.
    return icon.pixmap(QSize(128, 128)).toImage().pixelColor(64, 64);
}

bool sameImage(const QIcon &a, const QIcon &b) {
    // Compares 48x48 renderings pixel by pixel, so two distinct QIcon objects match when they draw
    // the same picture.
    return a.pixmap(QSize(48, 48)).toImage() == b.pixmap(QSize(48, 48)).toImage();
}

// The theme's application-x-executable icon when the theme has one, else Qt's file icon. Tests
// compare against this rather than a fixed image so that they hold under any desktop theme.
QIcon desktopGenericIcon() {
    return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                            QFileIconProvider().icon(QAbstractFileIconProvider::File));
}

// Every call makes a new random id, so two items built with the same identifier and path are still
// different items.
DockItem application(const std::optional<QString> &identifier, const std::optional<QString> &path) {
    return DockItem::application(QUuid::createUuid(), identifier, path, std::nullopt);
}

// An inspector whose icon lookups wait, on the thread that asks, until the test lets them go:
// an icon file as slow as the test wants.
class HeldBundleInspector final : public moorvane::platform::BundleInspector {
public:
    // Keeps only a reference, so the wrapped inspector must outlive this object.
    explicit HeldBundleInspector(const FakeBundleInspector &inner)
        : m_inner(inner) {}

    std::optional<QString> bundleIdentifier(const QString &bundlePath) const override {
        return m_inner.bundleIdentifier(bundlePath);
    }
    QString displayName(const QString &path) const override { return m_inner.displayName(path); }
    // Records the asking thread and signals that a lookup began, then blocks until release is
    // called. The gate starts at zero, so each release lets exactly one lookup through.
    std::optional<QString> iconFile(const QString &bundlePath) const override {
        m_threads.append(QThread::currentThread());
        m_started.release();
        m_gate.acquire();
        return m_inner.iconFile(bundlePath);
    }
    std::optional<QString> iconName(const QString &bundlePath) const override {
        return m_inner.iconName(bundlePath);
    }

    // Gives up after 30 seconds and returns false if no lookup has begun by then.
    bool waitForStart() const { return m_started.tryAcquire(1, 30000); }
    void release() const { m_gate.release(); }
    // Read only once no lookup runs.
    const QList<QThread *> &threads() const { return m_threads; }

private:
    // Mutable because the overridden lookups are const, yet each lookup must still record and
    // wait.
    const FakeBundleInspector &m_inner;
    mutable QSemaphore m_started;
    mutable QSemaphore m_gate;
    mutable QList<QThread *> m_threads;
};

} // namespace

// Each private slot is one Qt Test case, run between init and cleanup; each _data slot supplies
// the rows for the test of the same name.
class TestAppIconService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void bundleIcons_data();
    void bundleIcons();
    void themeIcons_data();
    void themeIcons();
    void missingApplication_data();
    void missingApplication();
    void aMissingIconIsNotRemembered();
    void spacer();
    void itemKey_data();
    void itemKey();
    void oneEntryPerApplication();
    void movedApplicationIsFoundByIdentifier();
    void resolvableAnswerStays();
    void cachesAreBounded();
    void iconForAppAtIsKeyedByPath();
    void symbolsAreDrawnAtAnySize_data();
    void symbolsAreDrawnAtAnySize();
    void theIconArrivesBySignal();
    void aHostileIconShowsTheGenericOne();

private:
    // Every answer asked for has arrived.
    void waitForReadings();
    // What the service shows for the item, the icon's path or its resolution once read.
    AppIcon settledIcon(const DockItem &item);
    AppIcon settledIconAt(const QString &path);
    // The same ask, wait and ask again, for whether the item can be found.
    bool settledResolvable(const DockItem &item);

    // Makes an application bundle folder; with bytes, an icon file the inspector names.
    QString makeApp(const QString &name, const QByteArray &iconBytes = QByteArray());

    // One directory for the whole run, so folder names must differ between rows; the table-driven
    // tests use the data tag as the folder name.
    QTemporaryDir m_dir;
    std::unique_ptr<FakeWorkspace> m_workspace;
    std::unique_ptr<FakeBundleInspector> m_bundles;
    // Built from references to the two fakes above, so it must go first: cleanup resets it before
    // them.
    std::unique_ptr<AppIconService> m_service;
};

// Creates <name>/Contents/Resources under the temporary directory. It returns an empty string on
// any file failure, so callers can QVERIFY the result.
QString TestAppIconService::makeApp(const QString &name, const QByteArray &iconBytes) {
    const QString bundle = m_dir.filePath(name);
    if (!QDir().mkpath(bundle + QStringLiteral("/Contents/Resources"))) {
        return QString();
    }
    // Null and empty differ here. A null array writes no file, while an empty one, as in the
    // "empty file" row, writes a zero-byte file that the inspector still names.
    if (!iconBytes.isNull()) {
        const QString iconFile = bundle + QStringLiteral("/Contents/Resources/AppIcon.icns");
        QFile file(iconFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(iconBytes) != iconBytes.size()) {
            return QString();
        }
        // Only the fake inspector learns the icon's path, so the service can reach the file only
        // through it.
        m_bundles->setIconFile(bundle, iconFile);
    }
    return bundle;
}

void TestAppIconService::initTestCase() {
    // Every bundle and theme folder lives under this directory.
    QVERIFY(m_dir.isValid());
    // Without the image-format plugins no .icns reads: that is a broken installation, not a
    // bundle without an icon.
    QVERIFY2(QImageReader::supportedImageFormats().contains("icns"),
             "Qt's icns plugin is missing (Debian: qt6-image-formats-plugins)");
}

void TestAppIconService::init() {
    // A new inspector per case resets iconFileLookups to zero, and the count comparisons rely on
    // that.
    m_workspace = std::make_unique<FakeWorkspace>();
    m_bundles = std::make_unique<FakeBundleInspector>();
    m_service = std::make_unique<AppIconService>(*m_workspace, *m_bundles);
}

void TestAppIconService::waitForReadings() {
    // QTRY processes events between checks, which lets finished reads deliver their results. The
    // 60-second limit leaves room for the hostile rows.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isReading(), 60000);
}

AppIcon TestAppIconService::settledIcon(const DockItem &item) {
    // This first answer may be only a placeholder while the read starts, so it is discarded.
    m_service->iconFor(item);
    waitForReadings();
    return m_service->iconFor(item);
}

AppIcon TestAppIconService::settledIconAt(const QString &path) {
    m_service->iconForAppAt(path);
    waitForReadings();
    return m_service->iconForAppAt(path);
}

bool TestAppIconService::settledResolvable(const DockItem &item) {
    m_service->isResolvable(item);
    waitForReadings();
    return m_service->isResolvable(item);
}

void TestAppIconService::cleanup() {
    // The service goes first, then the fakes it was built on.
    m_service.reset();
    m_bundles.reset();
    m_workspace.reset();
}

void TestAppIconService::bundleIcons_data() {
    QTest::addColumn<QByteArray>("iconBytes"); // null: the bundle names no icon
    QTest::addColumn<QColor>("expected");      // invalid: the desktop's generic icon

    // Reused below as the base of the truncated and the oversized rows.
    const QByteArray png = encoded(filled(64, Qt::blue), "png");
    QTest::newRow("icns") << encoded(filled(512, Qt::red), "icns") << QColor(Qt::red);
    QTest::newRow("small icns") << encoded(filled(32, Qt::green), "icns") << QColor(Qt::green);
    // Every icon file here is named AppIcon.icns: its bytes decide how it is read.
    QTest::newRow("png") << png << QColor(Qt::blue);
    // A null array, so makeApp writes no file and the inspector names no icon.
    QTest::newRow("no icon named") << QByteArray() << QColor();
    // The right header, an entry that claims a PNG of 512 pixels, and no image behind it.
    const QByteArray brokenIcns = QByteArray("icns") + QByteArray::fromHex("0000001c") +
                                  QByteArray("ic09") + QByteArray::fromHex("00000014") +
                                  QByteArray("\x89PNG garbage");
    QTest::newRow("broken icns") << brokenIcns << QColor();
    // Half of a valid PNG, so the header reads but the pixel data stops short.
    QTest::newRow("truncated png") << png.left(png.size() / 2) << QColor();
    // Empty but not null: a zero-byte file exists and is named.
    QTest::newRow("empty file") << QByteArray("") << QColor();
    QTest::newRow("not an image") << QByteArray("#!/bin/sh\necho hello\n") << QColor();
    // Hostile icons: each would take far more memory and time decoded than any real icon, and
    // shows the generic icon instead.
    const QByteArray huge = encoded(filled(2048, Qt::red), "png");
    // 2048 × 2048 pixels at 4 bytes each is 16,777,216 bytes once decoded, while a one-colour PNG
    // stays small on disk.
    QTest::newRow("an image of 16 MB decoded") << huge << QColor();
    QByteArray entries;
    // Each entry is the type "ic10", a length counting its own 8-byte header plus the PNG, then
    // the PNG. Sixty-four of them would be 1 GiB if all were decoded.
    for (int i = 0; i < 64; ++i) {
        entries += QByteArray("ic10") + bigEndian(8 + huge.size()) + huge;
    }
    QTest::newRow("an icns of 64 entries of 16 MB each")
        << QByteArray("icns") + bigEndian(8 + entries.size()) + entries << QColor();
    // A valid 64-pixel PNG followed by 9 MiB of zeros, so this row turns on the file's size rather
    // than the image's.
    QTest::newRow("a file of 9 MB") << png + QByteArray(9 * 1024 * 1024, '\0') << QColor();
    // An entry that claims 2 GB in a file of a few hundred bytes: Qt's reader would allocate it.
    QByteArray lyingEntry = encoded(filled(32, Qt::green), "icns");
    // Overwrites the four bytes at offset 12 of a valid 32-pixel icns, leaving the file's size
    // unchanged.
    lyingEntry.replace(12, 4, QByteArray::fromHex("80000002"));
    QTest::newRow("an icns entry longer than the file") << lyingEntry << QColor();
}

void TestAppIconService::bundleIcons() {
    QFETCH(QByteArray, iconBytes);
    QFETCH(QColor, expected);

    // The data tag names the folder, giving each row its own bundle in the shared directory.
    const QString bundle = makeApp(QString::fromLatin1(QTest::currentDataTag()), iconBytes);
    QVERIFY(!bundle.isEmpty());
    // The item carries both the installed identifier and the bundle's path.
    m_workspace->install(QStringLiteral("t.viewer"), bundle);
    const AppIcon icon = settledIcon(application(QStringLiteral("t.viewer"), bundle));

    QVERIFY(!icon.image.isNull());
    // An empty description marks an application that was found; a missing one carries "Missing
    // application".
    QVERIFY(icon.accessibleDescription.isEmpty());
    // Valid colours expect the file's own image. Invalid ones expect the fallback.
    if (expected.isValid()) {
        QCOMPARE(centreOf(icon.image), expected);
        // 128 points, with twice the pixels for dense screens, whatever the file held.
        QCOMPARE(icon.image.availableSizes(), (QList<QSize>{QSize(128, 128), QSize(256, 256)}));
    } else {
        // A file that cannot be read falls back to the generic icon, not to the
        // missing-application symbol.
        QVERIFY(sameImage(icon.image, desktopGenericIcon()));
    }
    // Even a bundle whose icon failed counts as resolvable: that answer concerns the application,
    // not its icon.
    QVERIFY(settledResolvable(application(QStringLiteral("t.viewer"), bundle)));
}

void TestAppIconService::themeIcons_data() {
    QTest::addColumn<QString>("iconName"); // null: the application names none
    QTest::addColumn<bool>("withFile");    // it names a red icon file too
    QTest::addColumn<QColor>("expected");  // invalid: the desktop's generic icon

    // The fixed 48-pixel PNG written below.
    QTest::newRow("in the theme") << "moorvane-test-green" << false << QColor(Qt::green);
    // As most applications' icons in the desktops' themes are.
    QTest::newRow("scalable in the theme") << "moorvane-test-blue" << false << QColor(Qt::blue);
    // A name the test theme lacks, so the generic icon is expected.
    QTest::newRow("not in the theme") << "moorvane-test-unknown" << false << QColor();
    // With both a red file and a theme name, the file's colour is expected.
    QTest::newRow("a file wins") << "moorvane-test-green" << true << QColor(Qt::red);
}

void TestAppIconService::themeIcons() {
    QFETCH(QString, iconName);
    QFETCH(bool, withFile);
    QFETCH(QColor, expected);
    // A theme of the test's own, holding one icon.
    const QString themes = m_dir.filePath(QStringLiteral("themes"));
    QVERIFY(QDir().mkpath(themes + QStringLiteral("/moorvane-test/48x48/apps")));
    QVERIFY(QDir().mkpath(themes + QStringLiteral("/moorvane-test/scalable/apps")));
    QFile index(themes + QStringLiteral("/moorvane-test/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // One fixed 48-pixel directory and one scalable directory covering 8 to 512 pixels. Both must
    // be listed under Directories to be searched.
    index.write("[Icon Theme]\nName=Moorvane Test\nDirectories=48x48/apps,scalable/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n\n"
                "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    QFile svg(themes + QStringLiteral("/moorvane-test/scalable/apps/moorvane-test-blue.svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
              "<rect width=\"48\" height=\"48\" fill=\"#0000ff\"/></svg>\n");
    svg.close();
    QVERIFY(
        filled(48, Qt::green)
            .save(themes + QStringLiteral("/moorvane-test/48x48/apps/moorvane-test-green.png")));
    // Theme settings are process-wide. The guard below restores them on every exit, a failed check
    // included, so later cases and desktopGenericIcon see the desktop's own theme.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes});
    QIcon::setThemeName(QStringLiteral("moorvane-test"));
    const auto restoreTheme = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });

    // The data tags contain spaces and become folder names with ".app" appended.
    const QString app =
        makeApp(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".app"),
                withFile ? encoded(filled(64, Qt::red), "png") : QByteArray());
    QVERIFY(!app.isEmpty());
    m_bundles->setIconName(app, iconName);
    // Asked by path alone; no identifier is installed in the workspace.
    const AppIcon icon = settledIconAt(app);
    if (expected.isValid()) {
        // Sampled at 48 pixels, the size the test theme declares.
        const QImage image = icon.image.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), expected);
    } else {
        QVERIFY(sameImage(icon.image, desktopGenericIcon()));
    }
}

void TestAppIconService::missingApplication_data() {
    QTest::addColumn<QString>("identifier"); // null: none
    QTest::addColumn<QString>("path");       // null: none

    QTest::newRow("identifier not installed, path gone")
        << QStringLiteral("t.gone") << m_dir.filePath(QStringLiteral("Gone.app"));
    QTest::newRow("identifier not installed, no path") << QStringLiteral("t.gone") << QString();
    QTest::newRow("path gone") << QString() << m_dir.filePath(QStringLiteral("Gone.app"));
    QTest::newRow("neither identifier nor path") << QString() << QString();
}

void TestAppIconService::missingApplication() {
    QFETCH(QString, identifier);
    QFETCH(QString, path);

    // Null strings become absent optionals, so these rows test items lacking a field, not items
    // with an empty one.
    const DockItem item =
        application(identifier.isNull() ? std::nullopt : std::optional<QString>(identifier),
                    path.isNull() ? std::nullopt : std::optional<QString>(path));
    const AppIcon icon = settledIcon(item);
    QCOMPARE(icon.accessibleDescription, QStringLiteral("Missing application"));
    QCOMPARE(icon.image.name(), QStringLiteral("questionmark.app"));
    // The wait that follows lets any read this call started end before the lookups are counted.
    QVERIFY(!m_service->isResolvable(item));
    waitForReadings();
    // No icon file is looked up for an application that cannot be found.
    QCOMPARE(m_bundles->iconFileLookups(), 0);
}

void TestAppIconService::aMissingIconIsNotRemembered() {
    // Nothing exists at this path yet, and t.later is never installed.
    const QString path = m_dir.filePath(QStringLiteral("Later.app"));
    const DockItem item = application(QStringLiteral("t.later"), path);
    QCOMPARE(settledIcon(item).accessibleDescription, QStringLiteral("Missing application"));
    // The question is asked again with each redraw; the one under way ends first.
    waitForReadings();

    // The bundle now appears exactly where the item points, so only the path can find it.
    QCOMPARE(makeApp(QStringLiteral("Later.app"), encoded(filled(128, Qt::red), "icns")), path);
    // A fresh answer is given rather than the earlier miss.
    const AppIcon found = settledIcon(item);
    QVERIFY(found.accessibleDescription.isEmpty());
    QCOMPARE(centreOf(found.image), QColor(Qt::red));
}

void TestAppIconService::spacer() {
    const DockItem spacer = DockItem::spacer(QUuid::createUuid());
    // Answered at once, without settling: a spacer needs no read.
    const AppIcon icon = m_service->iconFor(spacer);
    QCOMPARE(icon.accessibleDescription, QStringLiteral("Spacer"));
    QCOMPARE(icon.image.name(), QStringLiteral("space"));
    QVERIFY(m_service->isResolvable(spacer));
    QCOMPARE(m_bundles->iconFileLookups(), 0);
}

void TestAppIconService::itemKey_data() {
    QTest::addColumn<QString>("identifier"); // null: none
    QTest::addColumn<QString>("path");       // null: none
    QTest::addColumn<QString>("expected");   // null: the item's id, upper case

    QTest::newRow("identifier first")
        << QStringLiteral("com.apple.Safari") << QStringLiteral("/Applications/Safari.app")
        << QStringLiteral("com.apple.Safari");
    QTest::newRow("then the path") << QString() << QStringLiteral("/Applications/Safari.app")
                                   << QStringLiteral("/Applications/Safari.app");
    // An empty identifier is passed over like an absent one, so the path becomes the key.
    QTest::newRow("empty identifier")
        << QStringLiteral("") << QStringLiteral("/A.app") << QStringLiteral("/A.app");
    QTest::newRow("then the id") << QString() << QString() << QString();
}

void TestAppIconService::itemKey() {
    QFETCH(QString, identifier);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    // A fixed id, so that the expected key can be written out.
    const QUuid id(QStringLiteral("{3f2504e0-4f89-41d3-9a0c-0305e82c3301}"));
    const DockItem item = DockItem::application(
        id, identifier.isNull() ? std::nullopt : std::optional<QString>(identifier),
        path.isNull() ? std::nullopt : std::optional<QString>(path), std::nullopt);
    // With neither identifier nor path, the key is the id in upper case without braces.
    QCOMPARE(AppIconService::itemKey(item),
             expected.isNull() ? QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301") : expected);
}

void TestAppIconService::oneEntryPerApplication() {
    const QString bundle =
        makeApp(QStringLiteral("Shared.app"), encoded(filled(64, Qt::red), "png"));
    m_workspace->install(QStringLiteral("t.shared"), bundle);
    const AppIcon first = settledIcon(application(QStringLiteral("t.shared"), bundle));
    // Another tile of the same application, saved with a path of its own.
    const AppIcon second = settledIcon(
        application(QStringLiteral("t.shared"), m_dir.filePath(QStringLiteral("Old.app"))));
    // Both tiles share the identifier key, so one lookup serves both, even though the second
    // tile's path names nothing.
    QCOMPARE(m_bundles->iconFileLookups(), 1);
    // Equal cache keys mean the same icon data is shared, not merely an equal picture.
    QCOMPARE(second.image.cacheKey(), first.image.cacheKey());
}

void TestAppIconService::movedApplicationIsFoundByIdentifier() {
    const QString moved =
        makeApp(QStringLiteral("Moved/Mover.app"), encoded(filled(128, Qt::green), "icns"));
    m_workspace->install(QStringLiteral("t.mover"), moved);
    // The item's path names a folder that does not exist; only the installed identifier leads to
    // Moved/Mover.app.
    const DockItem item =
        application(QStringLiteral("t.mover"), m_dir.filePath(QStringLiteral("Mover.app")));
    QCOMPARE(centreOf(settledIcon(item).image), QColor(Qt::green));
    QVERIFY(m_service->isResolvable(item));
}

void TestAppIconService::resolvableAnswerStays() {
    const QString path = m_dir.filePath(QStringLiteral("Soon.app"));
    const DockItem item = application(QStringLiteral("t.soon"), path);
    QVERIFY(!settledResolvable(item));
    // The application now exists and is installed under the item's identifier.
    QCOMPARE(makeApp(QStringLiteral("Soon.app")), path);
    m_workspace->install(QStringLiteral("t.soon"), path);
    // Still false: the earlier negative answer for this identifier key is kept.
    QVERIFY(!settledResolvable(item));
    // Another key asks afresh.
    QVERIFY(settledResolvable(application(std::nullopt, path)));
    // The icon has a cache of its own, which never kept the miss.
    QVERIFY(settledIcon(item).accessibleDescription.isEmpty());
}

void TestAppIconService::cachesAreBounded() {
    // One iconless bundle serves every item; only the identifiers differ, giving count distinct
    // keys.
    const QString bundle = makeApp(QStringLiteral("Many.app"));
    const auto item = [&bundle](int index) {
        return DockItem::application(QUuid::createUuid(), QStringLiteral("t.many%1").arg(index),
                                     bundle, std::nullopt);
    };
    // One more than the limit. With a limit of 3, for example, keys 0 to 3 are asked and key 0 is
    // dropped to make room for key 3.
    constexpr int count = AppIconService::cacheLimit + 1;
    for (int index = 0; index < count; ++index) {
        m_workspace->install(QStringLiteral("t.many%1").arg(index), bundle);
    }
    for (int index = 0; index < count; ++index) {
        m_service->iconFor(item(index));
    }
    waitForReadings();
    // One lookup per distinct identifier: none was answered from another's entry.
    QCOMPARE(m_bundles->iconFileLookups(), count);
    // The newest entry is still there; the oldest made room for it.
    settledIcon(item(count - 1));
    QCOMPARE(m_bundles->iconFileLookups(), count);
    // The dropped oldest key must be read again, adding one lookup.
    settledIcon(item(0));
    QCOMPARE(m_bundles->iconFileLookups(), count + 1);

    // Answers of "not found" go the same way once the cache is full.
    const QString later = m_dir.filePath(QStringLiteral("Later%1.app"));
    for (int index = 0; index < count; ++index) {
        QVERIFY(!settledResolvable(application(std::nullopt, later.arg(index))));
    }
    QCOMPARE(makeApp(QStringLiteral("Later0.app")), later.arg(0));
    QCOMPARE(makeApp(QStringLiteral("Later%1.app").arg(count - 1)), later.arg(count - 1));
    // The newest negative answer is still cached, so the new folder goes unseen.
    QVERIFY(!settledResolvable(application(std::nullopt, later.arg(count - 1))));
    // The oldest negative answer was evicted, so the question is asked afresh and finds the
    // folder.
    QVERIFY(settledResolvable(application(std::nullopt, later.arg(0))));
}

void TestAppIconService::iconForAppAtIsKeyedByPath() {
    const QString bundle =
        makeApp(QStringLiteral("Direct.app"), encoded(filled(256, Qt::blue), "icns"));
    QCOMPARE(centreOf(settledIconAt(bundle).image), QColor(Qt::blue));
    // Served from the path entry: the lookup count stays at one.
    QCOMPARE(centreOf(settledIconAt(bundle).image), QColor(Qt::blue));
    QCOMPARE(m_bundles->iconFileLookups(), 1);
    // An item keyed by the same path finds the entry.
    QCOMPARE(centreOf(m_service->iconFor(application(std::nullopt, bundle)).image),
             QColor(Qt::blue));
    QCOMPARE(m_bundles->iconFileLookups(), 1);
    // A path with nothing there still gets an icon, the generic one.
    const AppIcon nothing = settledIconAt(m_dir.filePath(QStringLiteral("None.app")));
    QVERIFY(nothing.accessibleDescription.isEmpty());
    QVERIFY(sameImage(nothing.image, desktopGenericIcon()));
}

void TestAppIconService::symbolsAreDrawnAtAnySize_data() {
    QTest::addColumn<bool>("missing"); // else the spacer
    QTest::addColumn<int>("side");
    for (const int side : {16, 128, 512}) {
        QTest::addRow("missing application, %d", side) << true << side;
        QTest::addRow("spacer, %d", side) << false << side;
    }
}

void TestAppIconService::symbolsAreDrawnAtAnySize() {
    QFETCH(bool, missing);
    QFETCH(int, side);

    // The missing symbol comes from an item with neither identifier nor path; the spacer is
    // answered at once.
    const QIcon icon = missing ? settledIcon(application(std::nullopt, std::nullopt)).image
                               : m_service->iconFor(DockItem::spacer(QUuid::createUuid())).image;
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    // Ink in the middle band, nothing in the corners.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(side - 1, side - 1).alpha(), 0);
    int inked = 0;
    for (int x = 0; x < side; ++x) {
        // A row at 64 % of the height, by integer division: 16 gives row 10, 128 gives row 81, and
        // 512 gives row 327.
        inked += image.pixelColor(x, side * 64 / 100).alpha() > 0 ? 1 : 0;
    }
    QVERIFY(inked > 0);
}

void TestAppIconService::theIconArrivesBySignal() {
    const QString bundle =
        makeApp(QStringLiteral("Slow.app"), encoded(filled(128, Qt::red), "icns"));
    m_workspace->install(QStringLiteral("t.slow"), bundle);
    // Wraps the fake so that icon-file lookups block until released.
    const HeldBundleInspector held(*m_bundles);
    // Replaces the service init built. This one reads through the local held inspector, so it is
    // reset at the end, before held goes out of scope.
    m_service = std::make_unique<AppIconService>(*m_workspace, held);
    QSignalSpy arrived(m_service.get(), &AppIconService::iconArrived);
    const DockItem item = application(QStringLiteral("t.slow"), bundle);

    // The window asks and goes on at once, with the generic icon, while the icon file is
    // still being read elsewhere.
    const AppIcon meanwhile = m_service->iconFor(item);
    // A lookup has begun on another thread while this call has already returned.
    QVERIFY(held.waitForStart());
    QVERIFY(meanwhile.accessibleDescription.isEmpty());
    QVERIFY(sameImage(meanwhile.image, desktopGenericIcon()));
    QVERIFY(m_service->isResolvable(item));
    QVERIFY(m_service->isReading());
    // The event loop runs on: a timer fires while the icon is held.
    bool timerFired = false;
    // A zero-delay timer firing shows that the held read does not block this thread's event loop.
    QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
    QTRY_VERIFY(timerFired);
    // No signal arrives while the lookup is still held.
    QCOMPARE(arrived.count(), 0);
    // Asking again while it is read asks no second time.
    m_service->iconFor(item);

    QList<QThread *> deliveredOn;
    connect(m_service.get(), &AppIconService::iconArrived, this,
            [&deliveredOn] { deliveredOn.append(QThread::currentThread()); });
    // Lets the one blocked lookup finish.
    held.release();
    QTRY_COMPARE(arrived.count(), 1);
    // The signal's first argument is the item's key, here its identifier.
    QCOMPARE(arrived.constFirst().constFirst().toString(), QStringLiteral("t.slow"));
    // The slot ran on the test's thread, though the read ran elsewhere.
    QCOMPARE(deliveredOn, QList<QThread *>{QThread::currentThread()});
    QVERIFY(!m_service->isReading());
    // Only one lookup entered the inspector despite the second iconFor, and it ran off the test
    // thread.
    QCOMPARE(held.threads().size(), 1);
    QVERIFY(held.threads().constFirst() != QThread::currentThread());
    QCOMPARE(centreOf(m_service->iconFor(item).image), QColor(Qt::red));
    // The answer came from the cache, so no further signal was sent.
    QCOMPARE(arrived.count(), 1);
    // Must precede the destruction of held, which the service reads through.
    m_service.reset();
}

void TestAppIconService::aHostileIconShowsTheGenericOne() {
    // 64 entries that each claim and hold 16 MB: read within the bounds, it shows the generic
    // icon, and the icon asked after it still arrives.
    const QByteArray huge = encoded(filled(2048, Qt::red), "png");
    QByteArray entries;
    for (int i = 0; i < 64; ++i) {
        entries += QByteArray("ic10") + bigEndian(8 + huge.size()) + huge;
    }
    const QString hostile = makeApp(QStringLiteral("Hostile.app"),
                                    QByteArray("icns") + bigEndian(8 + entries.size()) + entries);
    const QString plain =
        makeApp(QStringLiteral("Plain.app"), encoded(filled(64, Qt::blue), "png"));
    QSignalSpy arrived(m_service.get(), &AppIconService::iconArrived);

    // Both asks return the generic icon at once while their reads begin, the hostile one first.
    QVERIFY(sameImage(m_service->iconForAppAt(hostile).image, desktopGenericIcon()));
    QVERIFY(sameImage(m_service->iconForAppAt(plain).image, desktopGenericIcon()));
    waitForReadings();
    // The rejected file still produces a signal, and the plain icon's read, asked after it,
    // arrives second.
    QCOMPARE(arrived.count(), 2);
    QCOMPARE(arrived.at(0).constFirst().toString(), hostile);
    QCOMPARE(arrived.at(1).constFirst().toString(), plain);
    // After its read, the hostile bundle keeps the generic icon.
    QVERIFY(sameImage(m_service->iconForAppAt(hostile).image, desktopGenericIcon()));
    QCOMPARE(centreOf(m_service->iconForAppAt(plain).image), QColor(Qt::blue));
}

MOORVANE_TEST_MAIN(TestAppIconService)
#include "tst_app_icon_service.moc"
