#include "platform/linux/system/LinuxWorkspace.h"

#include "platform/linux/system/BundleInfo.h"
#include "platform/linux/system/BundleLocator.h"
#include "platform/linux/system/BundleProcessScanner.h"
#include "platform/linux/system/NamedProcessScanner.h"
#include "platform/linux/x11/X11WindowRaiser.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace moorvane {

LinuxWorkspace::LinuxWorkspace()
    : LinuxWorkspace(defaultApplicationFolders()) {}

LinuxWorkspace::LinuxWorkspace(const QStringList &applicationFolders)
    : m_index(applicationFolders) {}

QStringList LinuxWorkspace::defaultApplicationFolders() {
    const QString chosen = qEnvironmentVariable("MOORVANE_APPLICATION_DIRS");
    if (!chosen.isEmpty()) {
        return chosen.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    return {QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
            QStringLiteral("/System/Applications/Utilities"),
            QDir::homePath() + QStringLiteral("/Applications")};
}

std::optional<QString> LinuxWorkspace::applicationPath(const QString &bundleIdentifier) const {
    const std::lock_guard lock(m_indexLock);
    return m_index.path(bundleIdentifier);
}

QList<platform::Workspace::RunningApplication> LinuxWorkspace::runningApplications() const {
    QList<RunningApplication> running;
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        running.append(
            RunningApplication{process.bundle.info.identifier(), process.bundle.info.isRegular()});
    }
    return running;
}

void LinuxWorkspace::terminate(const QString &bundleIdentifier) {
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        if (process.bundle.info.identifier() == bundleIdentifier) {
            // One that has ended meanwhile fails with ESRCH: nothing left to ask.
            ::kill(process.pid, SIGTERM);
        }
    }
}

bool LinuxWorkspace::activateRunningInstance(const QString &bundleIdentifier) {
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        if (process.bundle.info.identifier() == bundleIdentifier) {
            X11WindowRaiser::raiseWindowsOf(process.pid);
            return true;
        }
    }
    return false;
}

void LinuxWorkspace::openApplication(const QString &applicationPath) {
    launch(applicationPath, {});
}

void LinuxWorkspace::open(const QUrl &target, const QString &applicationPath) {
    launch(applicationPath,
           {target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
}

std::optional<QString> LinuxWorkspace::ownBundleIdentifier() const {
    const QString executable = BundleProcessScanner::executablePath(QStringLiteral("/proc/self"));
    if (executable.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<BundleLocator::Bundle> bundle = BundleLocator().enclosingBundle(executable);
    return bundle ? bundle->info.identifier() : std::nullopt;
}

QList<qint64> LinuxWorkspace::dockProcessIds() const {
    return NamedProcessScanner::processIds(QStringLiteral("Dock"));
}

void LinuxWorkspace::launch(const QString &applicationPath, const QStringList &arguments) {
    const std::optional<BundleInfo> info = BundleInfo::read(applicationPath);
    if (!info || !info->executableName()) {
        return;
    }
    const QString executable =
        applicationPath + QStringLiteral("/Contents/MacOS/") + *info->executableName();
    const QFileInfo file(executable);
    if (!file.isFile() || !file.isExecutable()) {
        return;
    }
    // Straight to exec, never a shell: the arguments may hold any character.
    QProcess::startDetached(executable, arguments, QDir::homePath());
}

} // namespace moorvane
