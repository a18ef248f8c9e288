#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace moorvane {

// What a file is, whatever it is called: its device and inode. Two names (a link, a hard
// link, another spelling of the path) name the same file exactly when their identities are
// equal, and a file put in place of another under the same name has another identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    // Of the file the path names, links followed; none when nothing is there.
    static std::optional<FileIdentity> of(const QString &path);
    // Of the file an open descriptor refers to.
    static std::optional<FileIdentity> ofOpen(int descriptor);

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

} // namespace moorvane
