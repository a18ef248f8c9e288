// Applying a dock, side by side with the Dock restart it ends with.
//
// BM_ApplyDock/N applies a dock of N application tiles through the store exactly as a switch
// does (live-Dock signature, backup, tile building with application lookup, write and flush of
// the preference file, library save) with the restart replaced by a stub, so that what is
// measured is Moorvane's own work. BM_SwitchDock/N is what a global shortcut or an automation
// call does once it has reached Moorvane: the switcher saves pending edits, reads the live
// Dock to see whether the dock is on it already, then applies. BM_KillallDock runs the real
// `/usr/bin/killall Dock` the apply ends with; Moorvane's part should cost no more than two
// of those. BM_PreviewDock/N works out what switching to a dock of N tiles would do to a live
// Dock of N tiles (the same applications in reverse order, so every tile but one moves),
// writing nothing; BM_ApplyDockOverLive/N applies the same dock over the same live Dock. A
// preview should cost at most as much as the apply, and far less since it writes nothing.

#include "core/dock/DockApplicator.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockStore.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchPreview.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace moorvane;

// Answers every run at once, as a killall that found nothing to do.
class StubRunner final : public platform::ProcessRunner {
public:
    Result run(const QString &, const QStringList &) override {
        return Result{true, {}, 0, {}, {}};
    }
};

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// An application bundle as the workspace finds it: a folder with its Info.plist.
void writeBundle(const QString &path, const QString &identifier) {
    PlistValue info = PlistValue::dictionary();
    info.setMember(QStringLiteral("CFBundleIdentifier"), PlistValue::string(identifier));
    info.setMember(QStringLiteral("CFBundleExecutable"), PlistValue::string(QStringLiteral("app")));
    writeFile(path + QStringLiteral("/Contents/Info.plist"), info.toXml());
}

// N installed applications, a real Dock file, and a library whose second dock pins all of
// them; the first dock is the one applied in between, so every apply really changes the Dock.
struct ApplyFixture {
    explicit ApplyFixture(int tiles)
        : workspace(QStringList{folder.filePath(QStringLiteral("Applications"))})
        , domain(folder.filePath(QStringLiteral("com.apple.dock.plist")))
        , applicator(domain, bundles, workspace, restarts) {
        writeFile(domain.filePath(),
                  readFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-1.plist")));
        const QDateTime created = QDateTime::fromSecsSinceEpoch(1'760'000'000, Qt::UTC);
        QList<DockItem> items;
        for (int t = 0; t < tiles; ++t) {
            const QString identifier = QStringLiteral("org.example.app%1").arg(t);
            const QString path = folder.filePath(QStringLiteral("Applications/App %1.app").arg(t));
            writeBundle(path, identifier);
            items.append(DockItem::application(QUuid::createUuid(), identifier, path,
                                               QStringLiteral("App %1").arg(t)));
        }
        const QList<DockOtherItem> others{DockOtherItem::folder(
            QUuid::createUuid(), QStringLiteral("/home/me/Downloads"), std::nullopt,
            FolderDisplay::stack, FolderSort::dateAdded, FolderView::fan)};
        const DockProfile small{QUuid::createUuid(),
                                QStringLiteral("Small"),
                                ProfileColor{QStringLiteral("0A84FF")},
                                items.mid(0, 1),
                                others,
                                std::nullopt,
                                false,
                                created,
                                created};
        const DockProfile large{QUuid::createUuid(),
                                QStringLiteral("Large"),
                                ProfileColor{QStringLiteral("FF9F0A")},
                                items,
                                others,
                                std::nullopt,
                                false,
                                created,
                                created};
        QList<DockItem> reversed = items;
        std::reverse(reversed.begin(), reversed.end());
        const DockProfile shuffled{QUuid::createUuid(),
                                   QStringLiteral("Shuffled"),
                                   ProfileColor{QStringLiteral("BF5AF2")},
                                   reversed,
                                   others,
                                   std::nullopt,
                                   false,
                                   created,
                                   created};
        writeFile(folder.filePath(QStringLiteral("Moorvane/library.json")),
                  LibraryCodec::encode(
                      DockLibrary({small, large, shuffled}, small.id, std::nullopt, std::nullopt)));
        store = std::make_unique<DockStore>(
            applicator, DockStore::Options{folder.path(), {}, nullptr, nullptr});
        smallID = small.id;
        largeID = large.id;
        shuffledID = shuffled.id;
    }

    QTemporaryDir folder;
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    StubRunner restarts;
    PlistFileDockPreferenceDomain domain;
    DockApplicator applicator;
    std::unique_ptr<DockStore> store;
    QUuid smallID;
    QUuid largeID;
    QUuid shuffledID;
};

void BM_ApplyDock(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.store->apply(fixture.smallID, false);
        state.ResumeTiming();
        fixture.store->apply(fixture.largeID, false);
    }
    if (fixture.store->lastError()) {
        state.SkipWithError(fixture.store->lastError()->toUtf8().constData());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyDock)
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PreviewDock(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    fixture.store->apply(fixture.shuffledID, false);
    const SwitchPreview preview(fixture.applicator);
    qsizetype moved = 0;
    for (auto _ : state) {
        const std::optional<SwitchPreviewReport> report =
            preview.preview(fixture.store->library(), fixture.largeID);
        moved = report ? report->applications.moved.size() : -1;
        benchmark::DoNotOptimize(moved);
    }
    if (moved != state.range(0) - 1) {
        state.SkipWithError("the preview did not see the tiles move");
    }
}
BENCHMARK(BM_PreviewDock)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_ApplyDockOverLive(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.store->apply(fixture.shuffledID, false);
        state.ResumeTiming();
        fixture.store->apply(fixture.largeID, false);
    }
    if (fixture.store->lastError()) {
        state.SkipWithError(fixture.store->lastError()->toUtf8().constData());
    }
}
BENCHMARK(BM_ApplyDockOverLive)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_SwitchDock(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    DockSwitcher switcher(*fixture.store, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        switcher.switchTo(fixture.smallID);
        state.ResumeTiming();
        if (switcher.switchTo(fixture.largeID).kind() != DockSwitcherOutcome::Kind::switched) {
            state.SkipWithError("the switch did not apply the dock");
            break;
        }
    }
}
BENCHMARK(BM_SwitchDock)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_KillallDock(benchmark::State &state) {
    LinuxProcessRunner runner;
    for (auto _ : state) {
        const platform::ProcessRunner::Result result =
            runner.run(DockApplicator::killallProgram, {QStringLiteral("Dock")});
        if (!result.started) {
            state.SkipWithError("/usr/bin/killall is not installed");
            break;
        }
    }
}
BENCHMARK(BM_KillallDock)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
