#pragma once

#include <QString>

namespace moorvane::platform {

// The desktop's file manager, for showing the user where Moorvane keeps its files.
class FileManager {
public:
    virtual ~FileManager() = default;

    // Opens a file manager window on the folder holding the path, with the path selected;
    // where the desktop cannot select an item, the folder is opened. Never waits for the
    // file manager, and a failure is not reported.
    virtual void showItem(const QString &path) = 0;
};

} // namespace moorvane::platform
