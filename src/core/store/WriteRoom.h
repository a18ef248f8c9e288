#pragma once

#include <QString>

namespace moorvane {

// Whether a folder can take a write of a given size now: asked before a change that must be
// recorded afterwards, so that a full disk or a folder that refuses new files is found while
// nothing has been changed yet.
class WriteRoom {
public:
    // Empty when `bytes` can be written in `folder` now; else the system's reason. Sets aside
    // that much in a private file of Moorvane's own (named as an unfinished save, so that a
    // run cut short leaves nothing clean-up cannot prove its own) and gives it back at once.
    static QString problem(const QString &folder, qint64 bytes);
};

} // namespace moorvane
