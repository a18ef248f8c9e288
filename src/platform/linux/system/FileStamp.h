#pragma once

#include <QString>
#include <QtGlobal>

namespace moorvane {

// What tells one state of a file or folder from another without reading it: replacing,
// creating, removing or writing it gives a different stamp. Reads through links, so a linked
// file or folder is stamped by its target.
struct FileStamp {
    bool exists = false;
    bool isDirectory = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &) const = default;
};

} // namespace moorvane
