#pragma once

#include <QByteArray>
#include <QString>

namespace moorvane {

// Whole-file writes that leave either the old file or the new one, never a mix.
class AtomicFile {
public:
    // What a private write names its file until it is put in place: a name of Moorvane's own
    // that no person types, so that what a write cut short leaves can be told apart from
    // anything a person keeps beside the library.
    static const QString unfinishedPrefix; // ".moorvane-unfinished-"

    // On failure returns false and sets errorText to the system's description. A link at path
    // is written through, as a person exporting to it would expect.
    static bool write(const QString &path, const QByteArray &bytes, QString *errorText);
    // The same for Moorvane's own files in its support folder: a symbolic link at path is
    // refused rather than written through, so nothing outside the folder is ever changed, and
    // a file created is readable by its owner only, whatever the umask. Until it is put in
    // place the new file is named unfinishedPrefix + the file's name + a random suffix.
    static bool writePrivate(const QString &path, const QByteArray &bytes, QString *errorText);
};

} // namespace moorvane
