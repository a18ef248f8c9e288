#pragma once

#include "core/model/DockLibrary.h"
#include "core/model/DockProfile.h"
#include "core/store/LibraryFile.h"

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// Turns a dock file or a library file into docks ready to add to a library. The file is
// data only: nothing in it is run or opened.
class DockImporter {
public:
    // Whatever the library may hold, since an exported library must import again; a larger
    // file is refused before it is read.
    static constexpr qint64 maximumFileSize = LibraryFile::maximumSize;

    // The docks to append to `into`, in file order: a dock whose id the library (or an
    // earlier dock of the file) already has gets a fresh one, and every name is made unique
    // against the names before it. Docks without a documents-side list get `liveOthers`.
    // None, with a message naming the file, when it cannot be read or holds neither a
    // library with docks nor a dock.
    static std::optional<QList<DockProfile>>
    docksFromFile(const QString &path, const DockLibrary &into,
                  const DockLibrary::OthersSupplier &liveOthers, QString *errorText);
    // The same for a file's contents already read; fileName names it in messages.
    static std::optional<QList<DockProfile>>
    docksFromData(const QByteArray &contents, const QString &fileName, const DockLibrary &into,
                  const DockLibrary::OthersSupplier &liveOthers, QString *errorText);

    // A file's contents, refused when it is a folder, unreadable, larger than the limit or
    // not JSON: what the command line checks before sending the contents to the application.
    static std::optional<QByteArray> readForImport(const QString &path, QString *errorText);

private:
    static std::optional<QByteArray> read(const QString &path, QString *errorText);
    static QList<DockProfile> decoded(const QByteArray &json,
                                      const DockLibrary::OthersSupplier &liveOthers,
                                      QString *errorText);
};

} // namespace moorvane
