#pragma once

#include "core/model/DockLibrary.h"

#include <QString>

namespace moorvane::sample {

// The layouts of the sample Mac, all pointing into its own folder: the Dock it starts with,
// and the docks added to the library beside the one Moorvane makes of that Dock when it first
// starts. Each differs from the others at a glance: applications, sides, tile size, edge.
class SampleDocks {
public:
    SampleDocks(const QString &applicationsFolder, const QString &homeFolder);

    // The sample document, on the documents side of Work.
    QString welcomeFile() const;

    // Writes the Dock's preference file the sample starts with: applications with a spacer
    // of each fixed kind, the Documents and Downloads folders and a link, and Dock settings.
    bool writeDockPreferences(const QString &path, QString *error) const;

    // "Work" (on the left, small tiles, quits the applications not in it) and "Play" (on the
    // right, large magnified tiles, opens the browser at an address), as a library file for
    // `moorvane import`.
    DockLibrary addedDocks() const;

private:
    DockItem app(const QString &name) const;
    DockOtherItem folder(const QString &name, FolderDisplay display) const;

    QString m_applicationsFolder;
    QString m_homeFolder;
};

} // namespace moorvane::sample
