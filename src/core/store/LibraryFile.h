#pragma once

#include "core/model/DockLibrary.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace moorvane {

// The library document on disk: read once at start-up, rewritten whole and atomically after
// every change. A file that exists but cannot be used is never overwritten: it is first kept
// aside under a name that says what it is and when.
class LibraryFile {
public:
    struct LoadResult {
        std::optional<DockLibrary> library; // absent: start from the first-launch library
        // Set when a file existed but could not be used; says why, for the user.
        QString problem;
        // The bytes read, when they are exactly what saving `library` would write.
        QByteArray canonicalBytes;
        // Set when the library was saved by a newer version: it can be shown but must not be
        // written, since this version would drop what it does not know. Says why, for the user.
        QString writeRefusal{};
        // Where the document holds members this version does not read ("" for the top
        // level), which saving leaves out; absent when there are none.
        std::optional<QString> unknownMembersAt{};
    };

    // Far beyond any real library: 10,000 docks of 40 applications with long names and paths
    // take 156 MB. A larger file is neither read nor written: a save that could not be read
    // back would lose every dock at the next start.
    static constexpr qint64 maximumSize = 256 * 1024 * 1024;

    // sizeLimit: maximumSize but in tests, where a smaller one stands for it.
    explicit LibraryFile(const QString &path, qint64 sizeLimit = maximumSize);

    const QString &path() const { return m_path; }

    // What the library is read for. Only a reader that may save it again has a use for
    // canonicalBytes, and telling whether the bytes are canonical writes the whole text out
    // once more: a reader that only shows the library skips that.
    enum class Reading { toShow, toKeep };

    // Reads and decodes the document. A missing file, or one whose library has no docks,
    // gives no library and no problem. Anything but a regular file within maximumSize is a
    // problem, found without reading it. canonicalBytes stays empty when reading toShow.
    LoadResult load(Reading reading = Reading::toKeep) const;

    // Moves the current file aside to "library.unreadable-STAMP.json" beside it (copying it
    // when it cannot be moved). Returns the new path, or an empty string when the file could
    // not be kept; then it must not be written over.
    QString keepAside(const QDateTime &now) const;
    // Copies the current file to "library.before-STAMP.json" beside it, before a save leaves
    // out what this version does not read. Returns the copy's path, or an empty string.
    QString keepCopy(const QDateTime &now) const;

    // Writes the document atomically. On failure returns false and sets errorText to the
    // system's description of what went wrong; a document larger than the limit is refused,
    // the file left as it was.
    bool save(const DockLibrary &library, QString *errorText) const;
    // The same for a document already encoded.
    bool save(const QByteArray &encoded, QString *errorText) const;

private:
    // A name beside the library for a kept file that no earlier one has.
    QString freeNameBeside(const QString &label, const QDateTime &now) const;

    QString m_path;
    qint64 m_sizeLimit;
};

} // namespace moorvane
