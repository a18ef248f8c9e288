// Looking up the applications of a dock among many installed bundles, as list, status and every
// switch do: the first lookup reads every Info.plist of the application folders once, later
// ones answer from memory while no folder has changed. The folders also hold links back into
// themselves, which must not multiply the reading.

#include "platform/linux/system/ApplicationIndex.h"
#include "plist/PlistValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace moorvane;

constexpr int bundlesPerGroup = 100;
constexpr int linksBack = 20;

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

// COUNT bundles in groups of a hundred, one folder level deep, and links back to the top.
QString applicationsFolder(const QTemporaryDir &folder, int count) {
    const QString top = folder.filePath(QStringLiteral("Applications"));
    for (int i = 0; i < count; ++i) {
        const QString bundle =
            QStringLiteral("%1/Group %2/App %3.app").arg(top).arg(i / bundlesPerGroup).arg(i);
        if (!writeBundle(bundle, i)) {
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
