// Applications of a Linux desktop as desktop entries, in data folders of the benchmark's own:
// the installed-application scan over 2,000 entries (the add-application sheet's list), and the
// running applications among 40 processes started from entries (what quitting the other
// applications after a switch asks first).

#include "platform/linux/apps/DesktopEntryAppScanner.h"
#include "platform/linux/apps/DesktopEntryWorkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace moorvane;

constexpr int entryCount = 2000;
constexpr int runningCount = 40;

QTemporaryDir *folders = nullptr;

bool writeEntry(const QString &path, int index) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    const QByteArray text = "[Desktop Entry]\nType=Application\nName=Application " +
                            QByteArray::number(index) + "\nName[de]=Anwendung " +
                            QByteArray::number(index) + "\nExec=sleep 30 %U\nIcon=app" +
                            QByteArray::number(index) + "\n";
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Half in the user's folder, half in the system's, a quarter of them one subfolder down.
QString entryPath(int index) {
    const QString folder =
        folders->filePath(index % 2 == 0 ? QStringLiteral("user/applications")
                                         : QStringLiteral("system/applications"));
    const QString sub = index % 4 < 2 ? QString() : QStringLiteral("vendor%1/").arg(index % 10);
    return folder + QLatin1Char('/') + sub + QStringLiteral("org.example.App%1.desktop").arg(index);
}

void BM_DesktopEntryScan(benchmark::State &state) {
    const DesktopEntryAppScanner scanner;
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = scanner.blockingScan().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["entries"] = double(listed);
}
BENCHMARK(BM_DesktopEntryScan)->Unit(benchmark::kMillisecond);

void BM_RunningApplications(benchmark::State &state) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int index = 0; index < runningCount; ++index) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"), entryPath(index));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral("sleep"), {QStringLiteral("60")});
        process->waitForStarted();
        processes.push_back(std::move(process));
    }
    const DesktopEntryWorkspace workspace;
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = workspace.runningApplications().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["running"] = double(listed);
    for (const std::unique_ptr<QProcess> &process : processes) {
        process->kill();
        process->waitForFinished();
    }
}
BENCHMARK(BM_RunningApplications)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    // GLib reads the data folders once a process: they are set before anything asks.
    QTemporaryDir dir;
    folders = &dir;
    for (int index = 0; index < entryCount; ++index) {
        if (!writeEntry(entryPath(index), index)) {
            return 1;
        }
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("user"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("system"))));
    // Nothing reaches the display the benchmark runs on.
    qunsetenv("DISPLAY");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
