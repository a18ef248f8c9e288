// strip-preview [--dark] [--reduce-motion] [--scene empty|twelve|overflow|drag|menu|folder-menu]
//               [--grab FILE] [--width POINTS]
//
// Shows the dock strip over a throwaway library. With --grab, the screen is saved to FILE once
// the strip has settled (menus included) and the program ends.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "fakes/FakeAccessibilitySettings.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeFileViewer.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "ui/editor/EditorRequests.h"
#include "ui/icons/AppIconService.h"
#include "ui/strip/DockStripRow.h"
#include "ui/strip/DockStripView.h"
#include "ui/strip/DockTileView.h"
#include "ui/strip/OtherTileView.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace moorvane;

namespace {

const QString iconFolder = QStringLiteral("/usr/share/icons/Adwaita/512x512/");

// Holds the fakes the strip works against, together with the temporary folder they point into. The
// temporary folder is removed when the object goes out of scope at the end of main.
struct Preview {
    QTemporaryDir base;
    fakes::FakeAccessibilitySettings settings;
    fakes::FakeDockPreferenceDomain domain;
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    fakes::FakeFileViewer viewer;
    // Members are built in declaration order. The applicator therefore gets the fakes declared
    // above it, and the target gets the applicator.
    DockApplicator applicator{domain, bundles, workspace, processes};
    PreferenceFileDockTarget target{applicator};
    // Nothing answers the strip's requests for sheets here.
    EditorRequests requests;

    // An application installed in the preview's folder, drawn with one of the desktop's icons.
    DockItem installed(const QString &name, const QString &icon) {
        const QString path =
            base.filePath(QStringLiteral("Applications/") + name + QStringLiteral(".app"));
        // Making the folder gives the bundle path a real directory on disk, in addition to
        // registering it with the fake workspace below.
        QDir().mkpath(path);
        const QString identifier = QStringLiteral("preview.") + name;
        workspace.install(identifier, path);
        bundles.setIconFile(path, iconFolder + icon + QStringLiteral(".png"));
        // Each call gives the item a fresh id, so the same name added twice still gives two
        // distinct tiles.
        return DockItem::application(QUuid::createUuid(), identifier, path, name);
    }
};

DockProfile dockOf(const QString &name, const QList<DockItem> &items,
                   const QList<DockOtherItem> &others) {
    const QDateTime made = QDateTime::currentDateTimeUtc();
    // The created and modified times are the same value. The colour is fixed for every scene.
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("FF9F0A")},
                       items,
                       others,
                       std::nullopt,
                       std::nullopt,
                       made,
                       made};
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Dark appearance."));
    const QCommandLineOption reduce(QStringLiteral("reduce-motion"),
                                    QStringLiteral("Reduce motion."));
    const QCommandLineOption scene(QStringLiteral("scene"), QStringLiteral("What to show."),
                                   QStringLiteral("scene"), QStringLiteral("twelve"));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save the screen."),
                                  QStringLiteral("file"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("Window width."),
                                   QStringLiteral("points"), QStringLiteral("1000"));
    parser.addOptions({dark, reduce, scene, grab, width});
    parser.process(application);

    Preview preview;
    preview.settings.setColorScheme(parser.isSet(dark) ? platform::ColorScheme::dark
                                                       : platform::ColorScheme::light);
    preview.settings.setReduceMotion(parser.isSet(reduce));
    // Ties the style environment to the fake settings. It must exist before the window reads
    // StyleEnvironment::instance() for its fill colour.
    StyleEnvironment::Attachment desktop(&preview.settings, nullptr);

    // This folder is created so that the first of the other items points at a real directory.
    const QString folders = preview.base.filePath(QStringLiteral("Documents"));
    QDir().mkpath(folders);
    // The list holds twelve entries: ten installed applications, one spacer at index 3, and "Gone"
    // at index 6. "Gone" is neither installed nor given a folder, so it shows as an application
    // that cannot be found.
    QList<DockItem> twelve{
        preview.installed(QStringLiteral("Files"), QStringLiteral("places/folder")),
        preview.installed(QStringLiteral("Music"), QStringLiteral("places/folder-music")),
        preview.installed(QStringLiteral("Pictures"), QStringLiteral("places/folder-pictures")),
        DockItem::spacer(QUuid::createUuid()),
        preview.installed(QStringLiteral("Writer"), QStringLiteral("mimetypes/x-office-document")),
        preview.installed(QStringLiteral("Server"), QStringLiteral("places/network-server")),
        DockItem::application(QUuid::createUuid(), QStringLiteral("com.example.Gone"),
                              QStringLiteral("/Applications/Gone.app"), QStringLiteral("Gone")),
        preview.installed(QStringLiteral("Desktop"), QStringLiteral("places/user-desktop")),
        preview.installed(QStringLiteral("Home"), QStringLiteral("places/user-home")),
        preview.installed(QStringLiteral("Videos"), QStringLiteral("places/folder-videos")),
        preview.installed(QStringLiteral("Downloads"), QStringLiteral("places/folder-download")),
        preview.installed(QStringLiteral("Bookmarks"), QStringLiteral("places/user-bookmarks")),
    };
    // Index 1 is Music.
    twelve[1].opensWhenUsed = true;
    // The entries are a folder that exists, a file path that does not, and a web link.
    const QList<DockOtherItem> others{
        DockOtherItem::folder(QUuid::createUuid(), folders, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt),
        DockOtherItem::file(QUuid::createUuid(), QStringLiteral("/nonexistent/Report.pdf"),
                            std::nullopt),
        DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.com"),
                            QStringLiteral("Example")),
    };
    // The list starts with the twelve and gains three more copies: 48 items in total. Each copy
    // gets a new id so that no two tiles share one.
    QList<DockItem> many = twelve;
    for (int round = 0; round < 3; ++round) {
        for (const DockItem &item : twelve) {
            DockItem copy = item;
            copy.id = QUuid::createUuid();
            many.append(copy);
        }
    }

    // Only "empty" and "overflow" choose their own profile. "drag", "menu", "folder-menu", "hover"
    // and any unknown name all use the twelve-item profile.
    const QString shown = parser.value(scene);
    const DockProfile profile =
        shown == QLatin1String("empty")      ? dockOf(QStringLiteral("Empty"), {}, {})
        : shown == QLatin1String("overflow") ? dockOf(QStringLiteral("Many"), many, others)
                                             : dockOf(QStringLiteral("Twelve"), twelve, others);
    // The library file is written under the preview folder before the store is built over that
    // same folder. It holds one profile, and that profile's id and layout signature are passed
    // alongside it.
    QDir().mkpath(preview.base.filePath(QStringLiteral("Moorvane")));
    QFile library(preview.base.filePath(QStringLiteral("Moorvane/library.json")));
    library.open(QIODevice::WriteOnly);
    library.write(LibraryCodec::encode(
        DockLibrary({profile}, profile.id, profile.layoutSignature(), std::nullopt)));
    library.close();
    DockLibraryStore store(
        preview.target, DockLibraryStore::Options{preview.base.path(),
                                                  [] { return QDateTime::currentDateTimeUtc(); }});
    DockDraft draft(store);
    AppIconService icons(preview.workspace, preview.bundles);
    const StripServices services{&icons, &preview.viewer, nullptr};

    QWidget window;
    window.setWindowTitle(QStringLiteral("Dock strip"));
    QPalette fill = window.palette();
    fill.setColor(QPalette::Window,
                  MoorvaneStyle::windowFill(StyleEnvironment::instance().colorScheme()));
    window.setPalette(fill);
    window.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&window);
    // A 20-point top margin puts space above the strip. The stretch below keeps the strip at the
    // top as the window grows.
    layout->setContentsMargins(0, 20, 0, 0);
    auto *strip = new DockStripView(draft, services, preview.requests, &window);
    layout->addWidget(strip);
    layout->addStretch();
    // The width defaults to 1000. A value that is not a number converts to 0. The height is fixed
    // at 260.
    window.resize(parser.value(width).toInt(), 260);
    // Placing the window at the screen origin lets the grab, which starts at 0,0, cover it.
    window.move(0, 0);
    window.show();
    // Exits with 1 if the window never appears, instead of grabbing an empty screen.
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    // The picture shows the applications' own icons, which arrive from a worker thread.
    if (!QTest::qWaitFor([&icons] { return !icons.isReading(); }, 30000)) {
        return 1;
    }

    QWindow *handle = window.windowHandle();
    // Turns a tile's face centre into window coordinates, which the QTest calls on the window
    // handle expect.
    const auto faceOf = [&window](StripTileWidget *tile) {
        return tile->mapTo(&window, tile->faceRect().center().toPoint());
    };
    if (shown == QLatin1String("drag")) {
        // Presses on Music and moves right in fifteen 10-point steps, up to 150 points, 4 points
        // above the start. No release follows, so the picture catches the drag in progress.
        const QPoint start = faceOf(strip->tileFor(draft.items()[1].id));
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        for (int dx = 10; dx <= 150; dx += 10) {
            QTest::mouseMove(handle, start + QPoint(dx, -4));
        }
    } else if (shown == QLatin1String("menu")) {
        const QPoint at = faceOf(strip->tileFor(draft.items()[1].id));
        // Moving first gives the tile its hover state before the right click opens its menu.
        QTest::mouseMove(handle, at);
        QTest::mouseClick(handle, Qt::RightButton, {}, at);
    } else if (shown == QLatin1String("folder-menu")) {
        // The first other item is the Documents folder, so this opens a folder's menu.
        const QPoint at = faceOf(strip->otherTileFor(draft.others()[0].id));
        QTest::mouseClick(handle, Qt::RightButton, {}, at);
    } else if (shown == QLatin1String("hover")) {
        // Index 6 is "Gone", the application that is not installed.
        QTest::mouseMove(handle, faceOf(strip->tileFor(draft.items()[6].id)));
    }

    // Setting STRIP_PREVIEW_DEBUG prints the geometry of the strip's parts and of its direct child
    // widgets.
    if (qEnvironmentVariableIsSet("STRIP_PREVIEW_DEBUG")) {
        qInfo() << "window" << window.geometry() << "strip" << strip->geometry() << "scroll"
                << strip->scrollArea()->geometry() << "viewport"
                << strip->scrollArea()->viewport()->geometry() << "row" << strip->row()->geometry();
        for (QObject *child : strip->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child)) {
                qInfo() << widget->metaObject()->className() << widget->geometry()
                        << widget->isVisible();
            }
        }
    }
    if (parser.isSet(grab)) {
        // The 1200 ms delay lets animations and menus settle. The grab is 40 points wider than the
        // window and 420 tall, which is more than the window's 260, so a menu opening below the
        // strip is included. Quitting afterwards ends exec, and main returns.
        QTimer::singleShot(1200, &application, [&] {
            QScreen *screen = QGuiApplication::primaryScreen();
            screen->grabWindow(0, 0, 0, window.width() + 40, 420).save(parser.value(grab));
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
