// Store start-up (read, decode, migrate, save, live signature) for libraries of growing size,
// and a read of a live Dock of 100 tiles that carry bookmark data as real Docks do.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/LibraryFile.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace moorvane;

// Reads the whole file into memory in one call; the callers use it for fixture plists and for the
// temporary files this file writes.
QByteArray readFile(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Writes the bytes as the file's whole content, replacing any earlier file at that path.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// A Dock preference file with `tiles` application tiles, each a copy of a real tile with its
// bookmark data, plus the real file's documents side and settings.
QByteArray dockWithTiles(int tiles) {
    // The real Dock file supplies everything but the pinned applications: its documents side and
    // settings stay as read.
    PlistValue dock =
        PlistValue::fromBytes(readFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-1.plist")));
    // The first pinned tile is the model, so every generated tile carries that tile's bookmark
    // data.
    const PlistNode model = dock.node().member(QStringLiteral("persistent-apps")).at(0);
    PlistValue apps = PlistValue::array();
    for (int i = 0; i < tiles; ++i) {
        // Copies are edited, never the model node, so each tile gets its own tile-data without the
        // others changing.
        PlistValue tile = model.copy();
        PlistValue data = tile.node().member(QStringLiteral("tile-data")).copy();
        // With 100 tiles the identifiers run from org.example.app0 to org.example.app99, the same
        // pattern libraryOf gives its items.
        data.setMember(QStringLiteral("bundle-identifier"),
                       PlistValue::string(QStringLiteral("org.example.app%1").arg(i)));
        tile.setMember(QStringLiteral("tile-data"), data);
        apps.append(tile);
    }
    // Replaces the whole array, so the file ends with exactly `tiles` application tiles whatever
    // the real file held.
    dock.setMember(QStringLiteral("persistent-apps"), apps);
    return dock.toBinary();
}

DockLibrary libraryOf(int docks, int tilesPerDock) {
    // A fixed creation and change time, so the encoded library does not depend on when the
    // benchmark runs.
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1'760'000'000, Qt::UTC);
    QList<DockProfile> profiles;
    for (int d = 0; d < docks; ++d) {
        QList<DockItem> items;
        for (int t = 0; t < tilesPerDock; ++t) {
            items.append(DockItem::application(QUuid::createUuid(),
                                               QStringLiteral("org.example.app%1").arg(t),
                                               QStringLiteral("/Applications/App %1.app").arg(t),
                                               QStringLiteral("App %1").arg(t)));
        }
        // One Downloads folder item per dock, so the documents side is encoded and decoded as
        // well.
        const QList<DockOtherItem> others{DockOtherItem::folder(
            QUuid::createUuid(), QStringLiteral("/Users/me/Downloads"), std::nullopt,
            FolderDisplay::stack, FolderSort::dateAdded, FolderView::fan)};
        profiles.append(DockProfile{QUuid::createUuid(), QStringLiteral("Dock %1").arg(d),
                                    ProfileColor{QStringLiteral("0A84FF")}, items, others,
                                    std::nullopt, false, created, created});
    }
    // The first dock is the selected one, which needs at least one dock; every registered argument
    // is 10 or more.
    return DockLibrary(profiles, profiles.first().id, std::nullopt, std::nullopt);
}

void BM_StoreStartup(benchmark::State &state) {
    // The folder is laid out as the store's base path: the live Dock file beside it and the
    // library under Moorvane/.
    QTemporaryDir folder;
    const QString plist = folder.filePath(QStringLiteral("com.apple.dock.plist"));
    writeFile(plist, readFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-4.plist")));
    QDir().mkpath(folder.filePath(QStringLiteral("Moorvane")));
    const QByteArray library = LibraryCodec::encode(libraryOf(int(state.range(0)), 40));
    const QString libraryPath = folder.filePath(QStringLiteral("Moorvane/library.json"));
    writeFile(libraryPath, library);

    // Real Linux platform classes over the temporary plist, unlike the widget benchmarks, which
    // use fakes.
    PlistFileDockPreferenceDomain domain(plist);
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    LinuxProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);
    PreferenceFileDockTarget target(applicator);
    for (auto _ : state) {
        // A new store each iteration, so every timed pass pays for the whole start-up; the clock
        // option is left empty.
        DockLibraryStore store(target, DockLibraryStore::Options{folder.path(), {}});
        // The signature is handed to DoNotOptimize so its computation cannot be dropped.
        benchmark::DoNotOptimize(store.liveSignature());
    }
    // The dock count is the N that the oN fit below is made against.
    state.SetComplexityN(state.range(0));
    // Reports the encoded size, so a time can be read against the bytes read.
    state.counters["bytes"] = double(library.size());
}
BENCHMARK(BM_StoreStartup)
    ->Arg(10)
    ->Arg(20)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The library file alone read and decoded, with every bound on the way (size, regular file,
// nesting), for libraries of 100 to 10,000 docks of 40 tiles.
void BM_LibraryLoad(benchmark::State &state) {
    QTemporaryDir folder;
    const QByteArray library = LibraryCodec::encode(libraryOf(int(state.range(0)), 40));
    const QString libraryPath = folder.filePath(QStringLiteral("library.json"));
    writeFile(libraryPath, library);
    // The file object is built once, outside the timing; only load() is measured.
    const LibraryFile file(libraryPath);
    for (auto _ : state) {
        const LibraryFile::LoadResult loaded = file.load();
        // A failed load or a dock count other than the argument stops the run, so a broken decode
        // is never timed as a fast one.
        if (!loaded.library || loaded.library->profiles.size() != state.range(0)) {
            state.SkipWithError("the library was not loaded");
            break;
        }
        benchmark::DoNotOptimize(loaded.library);
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = double(library.size());
}
BENCHMARK(BM_LibraryLoad)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A live Dock of `tiles` application tiles in a preference file of its own. Every read parses
// the file again, as after the Dock has written it.
template <typename Read> void readLiveDock(benchmark::State &state, Read read) {
    QTemporaryDir folder;
    const QString plist = folder.filePath(QStringLiteral("com.apple.dock.plist"));
    writeFile(plist, dockWithTiles(int(state.range(0))));
    PlistFileDockPreferenceDomain domain(plist);
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    LinuxProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);
    for (auto _ : state) {
        domain.setValue(QStringLiteral("mod-count"), PlistValue::integer(1)); // forces a re-read
        // The result is kept alive through DoNotOptimize so the read is not optimised away.
        benchmark::DoNotOptimize(read(applicator));
    }
}

void BM_LiveDockRead(benchmark::State &state) {
    // The two live-read benchmarks share the same setup and differ only in this call.
    readLiveDock(state,
                 [](const DockApplicator &applicator) { return applicator.readPinnedItems(); });
}
BENCHMARK(BM_LiveDockRead)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LiveSignature(benchmark::State &state) {
    readLiveDock(state,
                 [](const DockApplicator &applicator) { return applicator.readLiveSignature(); });
}
BENCHMARK(BM_LiveSignature)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    // The Qt application object is created first and lives for the whole run;
    // benchmark::Initialize then removes its own flags from argc and argv.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
