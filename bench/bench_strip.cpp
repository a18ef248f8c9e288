// The dock strip with 200 tiles, drawn offscreen: the time of one frame while a tile is dragged
// (the pointer moves, the working order follows, the strip repaints), and the time from
// switching to another dock of 200 tiles to the first frame of it.

#include "BenchDocks.h"
#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FakeWorkspace.h"
#include "ui/editor/EditorRequests.h"
#include "ui/icons/AppIconService.h"
#include "ui/strip/DockStripView.h"
#include "ui/strip/DockTileView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

using namespace moorvane;

using bench::dockOf;

// A store of two docks of `tiles` tiles, whose applications exist as folders, and a strip
// showing the first in a window.
struct StripBench {
    QTemporaryDir base;
    fakes::FakeDockPreferenceDomain domain;
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    DockApplicator applicator{domain, bundles, workspace, processes};
    PreferenceFileDockTarget target{applicator};
    EditorRequests requests;
    std::unique_ptr<DockLibraryStore> store;
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<AppIconService> icons;
    DockProfile first;
    DockProfile second;
    StripServices services;
    QWidget window;
    DockStripView *strip = nullptr;
    bool shown = false;

    explicit StripBench(int tiles) {
        const QString applications = base.filePath(QStringLiteral("Applications"));
        first = dockOf(QStringLiteral("One"), tiles, applications);
        second = dockOf(QStringLiteral("Two"), tiles, applications);
        bench::installApplications(workspace, {first, second});
        bench::writeLibrary(base.path(), {first, second});
        store = std::make_unique<DockLibraryStore>(
            target,
            DockLibraryStore::Options{base.path(), [] { return QDateTime::currentDateTimeUtc(); }});
        icons = std::make_unique<AppIconService>(workspace, bundles);
        auto *layout = new QVBoxLayout(&window);
        draft = std::make_unique<DockDraft>(*store);
        services.icons = icons.get();
        strip = new DockStripView(*draft, services, requests, &window);
        layout->addWidget(strip);
        window.resize(1100, 120);
        window.show();
        shown = QTest::qWaitForWindowExposed(&window);
    }
};

void BM_DragFrame(benchmark::State &state) {
    StripBench bench(int(state.range(0)));
    if (!bench.shown) {
        state.SkipWithError("the window never showed");
        return;
    }
    DockTileView *tile = bench.strip->tileFor(bench.draft->items()[3].id);
    QWindow *handle = bench.window.windowHandle();
    const QPoint start = tile->mapTo(&bench.window, tile->faceRect().center().toPoint());
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(10, 0));
    const int lookups = bench.bundles.iconFileLookups();
    int step = 0;
    for (auto _ : state) {
        // Back and forth over the neighbours, a tile's width each way.
        const int dx = (step++ % 16 < 8 ? step % 8 : 8 - step % 8) * 64 + 10;
        QTest::mouseMove(handle, start + QPoint(dx, 0));
        bench.window.repaint();
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start);
    state.counters["iconLookupsDuringDrag"] = bench.bundles.iconFileLookups() - lookups;
}
BENCHMARK(BM_DragFrame)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SwitchFirstFrame(benchmark::State &state) {
    StripBench bench(int(state.range(0)));
    if (!bench.shown) {
        state.SkipWithError("the window never showed");
        return;
    }
    bool toSecond = true;
    for (auto _ : state) {
        bench.draft->select(toSecond ? bench.second.id : bench.first.id);
        bench.window.repaint();
        state.PauseTiming();
        toSecond = !toSecond;
        // Let the stagger end and the old tiles go.
        QTest::qWait(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchFirstFrame)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

MOORVANE_WIDGET_BENCHMARK_MAIN()
