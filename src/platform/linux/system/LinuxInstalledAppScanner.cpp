#include "platform/linux/system/LinuxInstalledAppScanner.h"

#include "platform/linux/system/BundleInfo.h"
#include "platform/linux/system/LinuxWorkspace.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace moorvane {

namespace {

// The folders below each root that are searched too: "Utilities" in /System/Applications,
// the folders vendors put their suites in.
constexpr int extraFolderDepthBelowRoots = 1;

bool hasBundleExtension(const QString &name) {
    return name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive);
}

} // namespace

LinuxInstalledAppScanner::LinuxInstalledAppScanner()
    : LinuxInstalledAppScanner(LinuxWorkspace::defaultApplicationFolders()) {}

LinuxInstalledAppScanner::LinuxInstalledAppScanner(const QStringList &roots) {
    for (const QString &root : roots) {
        // An empty entry would mean the current folder, which no one asked to search.
        if (!root.isEmpty()) {
            m_roots.append(QDir::cleanPath(root));
        }
    }
}

QList<platform::InstalledApp> LinuxInstalledAppScanner::blockingScan() const {
    QStringList bundles;
    for (const QString &root : m_roots) {
        appendBundles(root, extraFolderDepthBelowRoots, bundles);
    }
    // A root may also be a subfolder of another one (/System/Applications/Utilities is both).
    QSet<QString> seen;
    QList<platform::InstalledApp> apps;
    apps.reserve(bundles.size());
    for (const QString &bundle : std::as_const(bundles)) {
        if (!seen.contains(bundle)) {
            seen.insert(bundle);
            apps.append(readInfo(bundle));
        }
    }
    sortByName(apps);
    return apps;
}

void LinuxInstalledAppScanner::sortByName(QList<platform::InstalledApp> &apps) {
    QCollator collator; // the user's language
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(),
                     [&collator](const platform::InstalledApp &a, const platform::InstalledApp &b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
}

void LinuxInstalledAppScanner::appendBundles(const QString &folder, int extraFolderDepth,
                                             QStringList &bundles) {
    // Hidden entries are left out, as the file manager leaves them out. A folder that cannot
    // be listed gives nothing.
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    // Code-point order, so that the order applications of equal names keep never depends on
    // the file system or the locale.
    std::sort(entries.begin(), entries.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo &entry : std::as_const(entries)) {
        if (hasBundleExtension(entry.fileName())) {
            // A bundle is a folder, or a link to one; a file so named is not an application.
            // Its insides are never searched.
            if (entry.isDir()) {
                bundles.append(entry.filePath());
            }
        } else if (extraFolderDepth > 0 && entry.isDir() && !entry.isSymLink()) {
            // A link to a folder is not entered, as the Finder's listing does not enter it: a
            // link back up the tree could otherwise list the same bundles again under new
            // paths.
            appendBundles(entry.filePath(), extraFolderDepth - 1, bundles);
        }
    }
}

platform::InstalledApp LinuxInstalledAppScanner::readInfo(const QString &bundlePath) {
    platform::InstalledApp app{QFileInfo(bundlePath).completeBaseName(), bundlePath, {}};
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath);
    if (!info) {
        return app;
    }
    app.bundleIdentifier = info->identifier();
    // An empty display name stands: it does not fall through to the bundle name.
    const std::optional<QString> &chosen =
        info->displayName() ? info->displayName() : info->bundleName();
    if (chosen && !chosen->isEmpty()) {
        app.name = *chosen;
    }
    return app;
}

} // namespace moorvane
