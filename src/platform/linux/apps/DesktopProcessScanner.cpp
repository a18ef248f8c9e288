#include "platform/linux/apps/DesktopProcessScanner.h"

#include "platform/linux/apps/ApplicationFolders.h"
#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/apps/SystemdAppUnit.h"
#include "platform/linux/system/NamedProcessScanner.h"

#include <QFile>
#include <QHash>
#include <optional>

namespace moorvane {

namespace {

const QByteArray launchedEntryVariable("GIO_LAUNCHED_DESKTOP_FILE=");

QByteArray procFile(qint64 pid, const char *name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent's pid, the fourth field of /proc/PID/stat, after the command name in parentheses
// (which may hold spaces and parentheses itself); none once the process has gone.
std::optional<qint64> parentOf(qint64 pid) {
    const QByteArray stat = procFile(pid, "stat");
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    bool isNumber = false;
    const qint64 parent = fields.value(1).toLongLong(&isNumber);
    return isNumber ? std::optional<qint64>(parent) : std::nullopt;
}

std::optional<QString> launchedEntry(qint64 pid) {
    // Unreadable for a process that made itself undumpable: then nothing is known from it.
    for (const QByteArray &variable : procFile(pid, "environ").split('\0')) {
        if (variable.startsWith(launchedEntryVariable)) {
            return QFile::decodeName(variable.mid(launchedEntryVariable.size()));
        }
    }
    return std::nullopt;
}

// What the installed applications say, asked once a scan.
class Catalogue {
public:
    bool isInstalled(const QString &id) { return entry(id).has_value(); }

    bool isRegular(const QString &id) {
        const std::optional<DesktopAppInfo> &found = entry(id);
        // An application whose entry has gone since it started still runs as one.
        return !found || !found->isNoDisplay();
    }

    // GNOME Shell's order: the entries' StartupWMClass for the instance's name, then for the
    // class; then entries whose ID is that name or class, as written or in lower case with
    // dashes for spaces.
    std::optional<QString> byWindowClass(const X11ClientWindows::Window &window) {
        if (!m_wmClasses) {
            m_wmClasses.emplace();
            for (const DesktopAppInfo &entry : DesktopAppInfo::all()) {
                if (const std::optional<QString> wmClass = entry.startupWmClass()) {
                    const QString id = entry.applicationId();
                    QString &known = (*m_wmClasses)[*wmClass];
                    // The same class in two entries: the smaller ID, whatever GIO's order.
                    if (known.isEmpty() || id < known) {
                        known = id;
                    }
                }
            }
        }
        const QList<QString> names{QString::fromUtf8(window.instanceName),
                                   QString::fromUtf8(window.className)};
        for (const QString &name : names) {
            if (const auto found = m_wmClasses->constFind(name);
                !name.isEmpty() && found != m_wmClasses->constEnd()) {
                return *found;
            }
        }
        for (const QString &name : names) {
            const QString canonical = name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
            for (const QString &id : {name, canonical}) {
                if (!id.isEmpty() && isInstalled(id)) {
                    return id;
                }
            }
        }
        return std::nullopt;
    }

private:
    const std::optional<DesktopAppInfo> &entry(const QString &id) {
        auto found = m_entries.find(id);
        if (found == m_entries.end()) {
            found = m_entries.insert(
                id, DesktopAppInfo::fromDesktopFileId(id + QStringLiteral(".desktop")));
        }
        return *found;
    }

    QHash<QString, std::optional<DesktopAppInfo>> m_entries;
    std::optional<QHash<QString, QString>> m_wmClasses;
};

struct Process {
    qint64 parent = 0;
    std::optional<QString> applicationId;
};

} // namespace

QList<DesktopProcessScanner::Instance>
DesktopProcessScanner::scan(const QList<X11ClientWindows::Window> &windows) {
    Catalogue catalogue;
    QHash<qint64, Process> processes;
    const QList<qint64> pids = NamedProcessScanner::currentUsersProcessIds();
    for (const qint64 pid : pids) {
        const std::optional<qint64> parent = parentOf(pid);
        if (!parent) {
            continue; // gone meanwhile
        }
        Process &process = processes[pid];
        process.parent = *parent;
        if (const std::optional<QString> entry = launchedEntry(pid)) {
            process.applicationId = ApplicationFolders::applicationIdOf(*entry);
        }
        if (!process.applicationId) {
            const std::optional<QString> id =
                SystemdAppUnit::applicationId(procFile(pid, "cgroup"));
            if (id && catalogue.isInstalled(*id)) {
                process.applicationId = id;
            }
        }
    }
    for (const X11ClientWindows::Window &window : windows) {
        const auto process = window.pid ? processes.find(*window.pid) : processes.end();
        if (process != processes.end() && !process->applicationId) {
            process->applicationId = catalogue.byWindowClass(window);
        }
    }

    // Each process that runs an application joins the instance its family began.
    QHash<qint64, qsizetype> instanceAt;
    QList<Instance> instances;
    const auto firstOfFamily = [&processes](qint64 pid, const QString &id) {
        for (int depth = 0; depth < 4096; ++depth) { // a parent loop cannot hold it up
            const auto parent = processes.constFind(processes.value(pid).parent);
            if (parent == processes.constEnd() || parent->applicationId != id) {
                break;
            }
            pid = parent.key();
        }
        return pid;
    };
    for (const qint64 pid : pids) {
        const auto process = processes.constFind(pid);
        if (process == processes.constEnd() || !process->applicationId) {
            continue;
        }
        const qint64 first = firstOfFamily(pid, *process->applicationId);
        if (!instanceAt.contains(first)) {
            instanceAt.insert(first, instances.size());
            instances.append(Instance{
                first, *process->applicationId, catalogue.isRegular(*process->applicationId), {}});
        }
        instances[instanceAt.value(first)].processes.append(pid);
    }
    std::sort(instances.begin(), instances.end(),
              [](const Instance &a, const Instance &b) { return a.pid < b.pid; });
    return instances;
}

} // namespace moorvane
