#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// The folders desktop entries of applications are installed in, as GIO sees them: the
// "applications" folder of $XDG_DATA_HOME, then those of $XDG_DATA_DIRS, in that order. GLib
// reads the variables once, the first time any part of the process asks for them.
class ApplicationFolders {
public:
    // In order of precedence, as clean absolute paths.
    static QStringList folders();
    // The application ID (the desktop file ID without ".desktop") a file in one of the folders
    // has by the desktop-entry rules: its path below the first folder that holds it, with "/"
    // turned into "-". None for a file outside them or not named ".desktop". The file need not
    // exist.
    static std::optional<QString> applicationIdOf(const QString &entryPath);
};

} // namespace moorvane
