#pragma once

#include "platform/InstalledAppScanner.h"

#include <QStringList>

namespace moorvane {

// Installed applications are the `.app` bundles in the application folders and one folder
// below them, never inside a bundle, named and identified by their Contents/Info.plist (binary
// or XML). Keeps nothing but the folders between scans.
class LinuxInstalledAppScanner final : public platform::InstalledAppScanner {
public:
    // The folders of LinuxWorkspace::defaultApplicationFolders(), in that order.
    LinuxInstalledAppScanner();
    // Searched in the given order; empty entries are ignored.
    explicit LinuxInstalledAppScanner(const QStringList &roots);

    QList<platform::InstalledApp> blockingScan() const override;

    // The order every scan promises: by name as the user's language orders it, ignoring case;
    // applications of equal names keep the order they are in.
    static void sortByName(QList<platform::InstalledApp> &apps);

    const QStringList &roots() const { return m_roots; }

private:
    // Appends the bundles of the folder and, while the depth allows, of its subfolders, in
    // place of each subfolder.
    static void appendBundles(const QString &folder, int extraFolderDepth, QStringList &bundles);
    static platform::InstalledApp readInfo(const QString &bundlePath);

    QStringList m_roots;
};

} // namespace moorvane
