// The editor window over a library of 50 docks of 40 tiles, drawn offscreen: the time from
// choosing another dock in the docks menu to the first frame of it, and from a keystroke in
// the name field to the window updated.

#include "BenchDocks.h"
#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "ui/editor/DockNameField.h"
#include "ui/editor/EditorWindow.h"
#include "ui/editor/ProfileIdentityEditor.h"
#include "ui/icons/AppIconService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace moorvane;

struct EditorBench {
    QTemporaryDir base;
    fakes::FakeDockPreferenceDomain domain;
    fakes::FakeBundleInspector bundles;
    fakes::FakeWorkspace workspace;
    fakes::FakeProcessRunner processes;
    DockApplicator applicator{domain, bundles, workspace, processes};
    PreferenceFileDockTarget target{applicator};
    std::unique_ptr<DockLibraryStore> store;
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<DockSwitcher> switcher;
    std::unique_ptr<AppIconService> icons;
    QList<DockProfile> docks;
    EditorWindow::Services services;
    std::unique_ptr<EditorWindow> window;
    bool shown = false;

    EditorBench(int dockCount, int tiles) {
        const QString applications = base.filePath(QStringLiteral("Applications"));
        for (int index = 0; index < dockCount; ++index) {
            docks.append(bench::dockOf(QStringLiteral("Dock%1-").arg(index), tiles, applications));
        }
        bench::installApplications(workspace, docks);
        bench::writeLibrary(base.path(), docks);
        store = std::make_unique<DockLibraryStore>(
            target,
            DockLibraryStore::Options{base.path(), [] { return QDateTime::currentDateTimeUtc(); }});
        draft = std::make_unique<DockDraft>(*store);
        switcher = std::make_unique<DockSwitcher>(*draft, target, nullptr);
        icons = std::make_unique<AppIconService>(workspace, bundles);
        services.strip.icons = icons.get();
        window = std::make_unique<EditorWindow>(*draft, *switcher, services);
        window->show();
        shown = QTest::qWaitForWindowExposed(window.get());
    }
};

void BM_PickerSwitchFirstFrame(benchmark::State &state) {
    EditorBench bench(50, int(state.range(0)));
    if (!bench.shown) {
        state.SkipWithError("the window never showed");
        return;
    }
    qsizetype next = 1;
    for (auto _ : state) {
        // What choosing a dock in the docks menu does.
        bench.draft->select(bench.docks.at(next).id);
        bench.window->repaint();
        state.PauseTiming();
        next = (next + 1) % bench.docks.size();
        // Let the switch's stagger end and the old tiles go.
        QTest::qWait(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerSwitchFirstFrame)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_NameKeystroke(benchmark::State &state) {
    EditorBench bench(50, int(state.range(0)));
    if (!bench.shown) {
        state.SkipWithError("the window never showed");
        return;
    }
    DockNameField *field = bench.window->identityEditor()->nameField();
    field->setFocus();
    field->end(false);
    bool typing = true;
    for (auto _ : state) {
        // A letter, then taking it back, so the name keeps its length.
        QTest::keyClick(field, typing ? Qt::Key_A : Qt::Key_Backspace);
        bench.window->repaint();
        typing = !typing;
    }
}
BENCHMARK(BM_NameKeystroke)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace

MOORVANE_WIDGET_BENCHMARK_MAIN()
