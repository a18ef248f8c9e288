// Looking up the applications of a dock among many installed bundles, as list, status and every
// switch do: the first lookup of a process reads every Info.plist of the application folders
// once, unless the cache file of an earlier reading still holds; later ones answer from memory
// while no folder has changed. The folders also hold links back into themselves, which must
// not multiply the reading. In the application, the main thread's first answer (a bus answer)
// never waits for a reading.

#include "platform/linux/system/ApplicationIndex.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "plist/PlistValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace moorvane;

constexpr int bundlesPerGroup = 100;
constexpr int linksBack = 20;
constexpr int hugeInfoBundles = 100;
constexpr qint64 hugeInfoSize = 14 * 1024 * 1024;

bool writeBundle(const QString &bundle, int index) {
    PlistValue info = PlistValue::dictionary();
    info.setMember(QStringLiteral("CFBundleIdentifier"),
                   PlistValue::string(QStringLiteral("org.example.app%1").arg(index)));
    info.setMember(QStringLiteral("CFBundleName"),
                   PlistValue::string(QStringLiteral("App %1").arg(index)));
    info.setMember(QStringLiteral("CFBundleExecutable"), PlistValue::string(QStringLiteral("app")));
    QFile file(bundle + QStringLiteral("/Contents/Info.plist"));
    return QDir().mkpath(bundle + QStringLiteral("/Contents")) && file.open(QIODevice::WriteOnly) &&
           file.write(index % 2 ? info.toBinary() : info.toXml()) > 0;
}

// COUNT bundles in groups of a hundred, one folder level deep, a hundred bundles with a 14 MB
// Info.plist, and links back to the top.
QString applicationsFolder(const QTemporaryDir &folder, int count) {
    const QString top = folder.filePath(QStringLiteral("Applications"));
    for (int i = 0; i < count; ++i) {
        const QString bundle =
            QStringLiteral("%1/Group %2/App %3.app").arg(top).arg(i / bundlesPerGroup).arg(i);
        if (!writeBundle(bundle, i)) {
            return {};
        }
    }
    // Bundles whose Info.plist is far larger than any real one (sparse, so the disk stays free).
    for (int i = 0; i < hugeInfoBundles; ++i) {
        const QString bundle = QStringLiteral("%1/Huge/Huge %2.app").arg(top).arg(i);
        if (!writeBundle(bundle, count + i) ||
            !QFile::resize(bundle + QStringLiteral("/Contents/Info.plist"), hugeInfoSize)) {
            return {};
        }
    }
    for (int n = 0; n < linksBack; ++n) {
        QFile::link(top, QStringLiteral("%1/Link %2").arg(top).arg(n));
    }
    // Folders written a moment ago may still change unseen within the file system's clock
    // tick, so a lookup would read them all again; put an hour back, they are trusted at once.
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    QDirIterator folders(top, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (folders.hasNext()) {
        ::utimensat(AT_FDCWD, QFile::encodeName(folders.next()).constData(), times, 0);
    }
    ::utimensat(AT_FDCWD, QFile::encodeName(top).constData(), times, 0);
    return top;
}

// The first lookup in a process: every Info.plist read once.
void BM_FirstLookup(benchmark::State &state) {
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString top = applicationsFolder(folder, count);
    if (top.isEmpty()) {
        state.SkipWithError("could not lay out the bundles");
        return;
    }
    qsizetype read = 0;
    for (auto _ : state) {
        ApplicationIndex index({top});
        benchmark::DoNotOptimize(index.path(QStringLiteral("org.example.app%1").arg(count - 1)));
        read = index.bundlesRead();
    }
    state.counters["bundles read"] = double(read);
}
BENCHMARK(BM_FirstLookup)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first lookup of a later command, while no folder changed since a reading was kept.
void BM_FirstLookupFromCache(benchmark::State &state) {
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString top = applicationsFolder(folder, count);
    const QString cacheFile = folder.filePath(QStringLiteral("cache/application-index.json"));
    if (top.isEmpty()) {
        state.SkipWithError("could not lay out the bundles");
        return;
    }
    ApplicationIndex(QStringList{top}, cacheFile).path(QString());
    qsizetype read = 0;
    for (auto _ : state) {
        ApplicationIndex index({top}, cacheFile);
        benchmark::DoNotOptimize(index.path(QStringLiteral("org.example.app%1").arg(count - 1)));
        read = index.bundlesRead();
    }
    state.counters["bundles read"] = double(read);
}
BENCHMARK(BM_FirstLookupFromCache)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The application's first answer on its main thread (what a bus answer waits for) with nothing
// read or kept yet: waiting for the reading (Arg 0, as a command does) or answered at once from
// what is known while the reading runs elsewhere (Arg 1).
void BM_FirstMainThreadAnswer(benchmark::State &state) {
    QTemporaryDir folder;
    const QString top = applicationsFolder(folder, 20000);
    if (top.isEmpty()) {
        state.SkipWithError("could not lay out the bundles");
        return;
    }
    const auto lookup = state.range(0) == 0 ? LinuxWorkspace::Lookup::waits
                                            : LinuxWorkspace::Lookup::mainThreadNeverWaits;
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<LinuxWorkspace>(QStringList{top}, QString(), lookup);
        state.ResumeTiming();
        benchmark::DoNotOptimize(workspace->applicationPath(QStringLiteral("org.example.app1")));
        state.PauseTiming();
        workspace.reset();
        // The reading begun elsewhere ends before the next round.
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMainThreadAnswer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Forty lookups of a dock's applications once the index is built.
void BM_DockLookups(benchmark::State &state) {
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString top = applicationsFolder(folder, count);
    if (top.isEmpty()) {
        state.SkipWithError("could not lay out the bundles");
        return;
    }
    ApplicationIndex index({top});
    index.path(QString());
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            benchmark::DoNotOptimize(
                index.path(QStringLiteral("org.example.app%1").arg(i * (count / 40))));
        }
    }
}
BENCHMARK(BM_DockLookups)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
