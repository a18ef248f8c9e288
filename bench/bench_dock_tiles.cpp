// Reading a live Dock of many tiles: the preference file parsed and every tile turned into a
// record, as status, capture and every switch do. Growth with the tile count should be linear.

#include "core/dock/DockApplicator.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace moorvane;

// A tile as the Dock stores an application that carries its identifier and label, so that
// reading it asks no bundle.
PlistValue applicationTile(int index) {
    PlistValue location = PlistValue::dictionary();
    location.setMember(
        QStringLiteral("_CFURLString"),
        PlistValue::string(QStringLiteral("file:///Applications/App%20%1.app/").arg(index)));
    location.setMember(QStringLiteral("_CFURLStringType"), PlistValue::integer(15));
    PlistValue data = PlistValue::dictionary();
    data.setMember(QStringLiteral("file-data"), location);
    data.setMember(QStringLiteral("file-label"),
                   PlistValue::string(QStringLiteral("App %1").arg(index)));
    data.setMember(QStringLiteral("bundle-identifier"),
                   PlistValue::string(QStringLiteral("org.example.app%1").arg(index)));
    PlistValue tile = PlistValue::dictionary();
    tile.setMember(QStringLiteral("GUID"), PlistValue::integer(index + 1));
    tile.setMember(QStringLiteral("tile-data"), data);
    tile.setMember(QStringLiteral("tile-type"), PlistValue::string(QStringLiteral("file-tile")));
    return tile;
}

QByteArray dockWithTiles(int tiles) {
    PlistValue apps = PlistValue::array();
    for (int i = 0; i < tiles; ++i) {
        apps.append(applicationTile(i));
    }
    PlistValue dock = PlistValue::dictionary();
    dock.setMember(QStringLiteral("persistent-apps"), apps);
    dock.setMember(QStringLiteral("persistent-others"), PlistValue::array());
    return dock.toBinary();
}

template <typename Read> void readDockOf(benchmark::State &state, Read read) {
    QTemporaryDir folder;
    const QString plist = folder.filePath(QStringLiteral("com.apple.dock.plist"));
    const QByteArray bytes = dockWithTiles(int(state.range(0)));
    {
        QFile file(plist);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    PlistFileDockPreferenceDomain domain(plist);
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    LinuxProcessRunner processes;
    DockApplicator applicator(domain, bundles, workspace, processes);
    for (auto _ : state) {
        domain.setValue(QStringLiteral("mod-count"), PlistValue::integer(1)); // forces a re-read
        benchmark::DoNotOptimize(read(applicator));
    }
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = double(bytes.size());
}

// The applications side as records: what capture keeps.
void BM_DockTilesRead(benchmark::State &state) {
    readDockOf(state,
               [](const DockApplicator &applicator) { return applicator.readPinnedItems(); });
}
BENCHMARK(BM_DockTilesRead)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The raw tiles, as a backup copies them before every apply.
void BM_DockTilesBackupRead(benchmark::State &state) {
    readDockOf(state,
               [](const DockApplicator &applicator) { return applicator.readRawPersistentApps(); });
}
BENCHMARK(BM_DockTilesBackupRead)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
