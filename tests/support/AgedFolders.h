#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace moorvane::testing {

// Puts every folder of the tree an hour in the past, so that a lookup trusts what it read (and
// keeps it for the next process), and only a change made afterwards can move a folder's time.
inline bool ageFolders(const QString &root) {
    const timespec anHourAgo{::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        folders.append(it.next());
    }
    return std::all_of(folders.cbegin(), folders.cend(), [&](const QString &folder) {
        return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
    });
}

} // namespace moorvane::testing
