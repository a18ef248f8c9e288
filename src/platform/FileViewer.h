#pragma once

#include <QString>

namespace moorvane::platform {

// The desktop's file manager, asked to show where a file or folder is.
class FileViewer {
public:
    virtual ~FileViewer() = default;

    // Shows the file or folder at the path selected in its containing folder. Never waits and
    // reports nothing: a path that no longer exists shows at best its folder.
    virtual void revealFile(const QString &path) = 0;
};

} // namespace moorvane::platform
