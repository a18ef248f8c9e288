// Switching to a dock, side by side with the Dock restart it ends with.
//
// BM_ApplyDock/N switches to a dock of N application tiles as a person choosing it in the
// window does (live-Dock signature, backup, tile building with application lookup, write and
// flush of the preference file, read back, library save) with the restart replaced by a stub,
// so that what is measured is Moorvane's own work. BM_SwitchToFlushedPreferences/N is a
// switch's own cost up to the moment the Dock could be restarted: from the call to the
// switcher to the preference file flushed, timed as the flush returns. BM_SwitchDock/N is
// what a global shortcut or an automation call does once it has reached Moorvane: the switcher
// saves pending edits, reads the live Dock to see whether the dock is on it already, then
// writes and records it. BM_KillallDock runs the real `/usr/bin/killall Dock` a switch ends
// with; Moorvane's part should cost no more than two of those. BM_PreviewDock/N works out what
// switching to a dock of N tiles would do to a live Dock of N tiles (the same applications in
// reverse order, so every tile but one moves), writing nothing; BM_ApplyDockOverLive/N
// switches to the same dock over the same live Dock. A preview should cost at most as much as
// the switch, and far less since it writes nothing.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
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
#include <chrono>
#include <optional>

namespace {

using namespace moorvane;

using Clock = std::chrono::steady_clock;

// Answers every run at once, as a killall that found nothing to do.
class StubRunner final : public platform::ProcessRunner {
public:
    Result run(const QString &, const QStringList &) override {
        return Result{true, {}, 0, {}, {}};
    }
};

// The preference file, noting when its last flush made it durable.
class FlushTimedDomain final : public platform::DockPreferenceDomain {
public:
    explicit FlushTimedDomain(platform::DockPreferenceDomain &file)
        : m_file(file) {}

    void synchronize() override { m_file.synchronize(); }
    PlistValue value(const QString &key) const override { return m_file.value(key); }
    PlistNode view(const QString &key) const override { return m_file.view(key); }
    void setValue(const QString &key, const PlistValue &value) override {
        m_file.setValue(key, value);
    }
    QString readProblem() const override { return m_file.readProblem(); }
    bool flush(QString *errorText) override {
        const bool flushed = m_file.flush(errorText);
        flushedAt = Clock::now();
        return flushed;
    }

    std::optional<Clock::time_point> flushedAt;

private:
    platform::DockPreferenceDomain &m_file;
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
        , timedDomain(domain)
        , applicator(timedDomain, bundles, workspace, restarts) {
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
        store = std::make_unique<DockLibraryStore>(target,
                                                   DockLibraryStore::Options{folder.path(), {}});
        draft = std::make_unique<DockDraft>(*store);
        switcher = std::make_unique<DockSwitcher>(*draft, target, nullptr);
        smallID = small.id;
        largeID = large.id;
        shuffledID = shuffled.id;
    }

    QTemporaryDir folder;
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    StubRunner restarts;
    PlistFileDockPreferenceDomain domain;
    FlushTimedDomain timedDomain;
    DockApplicator applicator;
    PreferenceFileDockTarget target{applicator};
    std::unique_ptr<DockLibraryStore> store;
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<DockSwitcher> switcher;
    QUuid smallID;
    QUuid largeID;
    QUuid shuffledID;

    // The switch's outcome, which comes at once: no Dock runs to be waited for, and the
    // stubbed restart starts none.
    SwitchOutcome run(const SwitchRequest &request) {
        std::optional<SwitchOutcome> ended;
        switcher->request(request, [&ended](const SwitchOutcome &outcome) { ended = outcome; });
        return ended.value_or(SwitchOutcome::failed(
            QStringLiteral("A process named Dock runs here, and the switch waited for it.")));
    }
    SwitchOutcome choose(const QUuid &id) {
        return run(SwitchRequest::toDock(id, SwitchRequest::Source::window));
    }
};

// Skips the benchmark with the outcome's reason unless the dock was written.
bool switched(benchmark::State &state, const SwitchOutcome &outcome) {
    if (outcome.kind() == SwitchOutcome::Kind::switched) {
        return true;
    }
    state.SkipWithError(outcome.message().toUtf8().constData());
    return false;
}

void BM_ApplyDock(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fixture.choose(fixture.smallID);
        state.ResumeTiming();
        if (!switched(state, fixture.choose(fixture.largeID))) {
            break;
        }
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
    fixture.choose(fixture.shuffledID);
    const SwitchPreview preview(fixture.target, fixture.workspace);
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
        fixture.choose(fixture.shuffledID);
        state.ResumeTiming();
        if (!switched(state, fixture.choose(fixture.largeID))) {
            break;
        }
    }
}
BENCHMARK(BM_ApplyDockOverLive)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_SwitchToFlushedPreferences(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        fixture.choose(fixture.smallID);
        fixture.timedDomain.flushedAt.reset();
        const Clock::time_point start = Clock::now();
        if (!switched(state, fixture.choose(fixture.largeID)) || !fixture.timedDomain.flushedAt) {
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(*fixture.timedDomain.flushedAt - start).count());
    }
}
BENCHMARK(BM_SwitchToFlushedPreferences)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SwitchDock(benchmark::State &state) {
    ApplyFixture fixture(int(state.range(0)));
    const auto fromShortcut = [](const QUuid &id) {
        return SwitchRequest::toDock(id, SwitchRequest::Source::shortcut);
    };
    for (auto _ : state) {
        state.PauseTiming();
        fixture.run(fromShortcut(fixture.smallID));
        state.ResumeTiming();
        if (!switched(state, fixture.run(fromShortcut(fixture.largeID)))) {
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
