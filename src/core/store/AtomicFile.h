#pragma once

#include <QByteArray>
#include <QString>

namespace moorvane {

// Whole-file writes that leave either the old file or the new one, never a mix.
class AtomicFile {
public:
    // On failure returns false and sets errorText to the system's description.
    static bool write(const QString &path, const QByteArray &bytes, QString *errorText);
};

} // namespace moorvane
