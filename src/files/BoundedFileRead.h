#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace moorvane {

// Reads a whole file that someone else may have put in place: the library, the Dock's
// preferences, an application's Info.plist, a file to import. Only a regular file is read (a
// link is followed to one); anything else is refused without being read, so a pipe never
// blocks and a device such as /dev/zero never fills memory. A file beyond the size limit is
// refused too, whether its size says so or it grows while it is read.
class BoundedFileRead {
public:
    enum class Status { read, missing, folder, notRegularFile, tooLarge, failed };

    struct Result {
        Status status = Status::failed;
        // The contents, when status is read.
        std::optional<QByteArray> bytes{};
        // The system's description of a failure to open or read.
        QString reason{};
        qint64 limit = 0;

        bool ok() const { return status == Status::read; }
        // Why the file was not read, naming it as shownName (a path or a file name) in curly
        // quotes, e.g. "“library.json” is not a regular file". No final full stop, so that it
        // can stand inside a sentence.
        QString problem(const QString &shownName) const;
    };

    static constexpr qint64 mebibyte = 1024 * 1024;

    static Result read(const QString &path, qint64 limit);
    // The same for a file another process opened and handed over, read from its start; the
    // descriptor stays open for its owner.
    static Result readDescriptor(int descriptor, qint64 limit);
};

} // namespace moorvane
