/*
 * Reads a file within a size limit, decodes it as a whole library or else as a single dock, and
 * prepares the docks to join an existing library without clashing ids or names. docksFromFile
 * reads the bytes and passes them to docksFromData, which checks the size again because its
 * contents may come from elsewhere. readForImport only checks that the bytes parse as JSON.
 * Messages name the file by its file name, never its full path.
 */
#include "core/store/DockImporter.h"

#include "core/json/LibraryCodec.h"
#include "core/store/DockNaming.h"
#include "core/store/StoreMessages.h"
#include "files/BoundedFileRead.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

namespace moorvane {

namespace {

QString quotedName(const QString &path) {
    return StoreMessages::quoted(QFileInfo(path).fileName());
}

} // namespace

std::optional<QList<DockProfile>>
DockImporter::docksFromFile(const QString &path, const DockLibrary &into,
                            const DockLibrary::OthersSupplier &liveOthers, QString *errorText) {
    const std::optional<QByteArray> bytes = read(path, errorText);
    if (!bytes) {
        return std::nullopt;
    }
    return docksFromData(*bytes, QFileInfo(path).fileName(), into, liveOthers, errorText);
}

std::optional<QList<DockProfile>>
DockImporter::docksFromData(const QByteArray &contents, const QString &fileName,
                            const DockLibrary &into, const DockLibrary::OthersSupplier &liveOthers,
                            QString *errorText) {
    // Checked again for contents that did not come through read(), with a message worded like a
    // read refused for being too large.
    if (contents.size() > maximumFileSize) {
        if (errorText) {
            // Said as a file read here would say it.
            const BoundedFileRead::Result refused{
                BoundedFileRead::Status::tooLarge, std::nullopt, {}, maximumFileSize};
            *errorText = refused.problem(fileName) + QLatin1Char('.');
        }
        return std::nullopt;
    }
    QString problem;
    QList<DockProfile> docks = decoded(contents, liveOthers, &problem);
    if (docks.isEmpty()) {
        if (errorText) {
            *errorText = QStringLiteral("%1 is not a Moorvane dock or library (%2).")
                             .arg(StoreMessages::quoted(fileName), problem);
        }
        return std::nullopt;
    }

    // Ids and names start as the library's own and grow with each accepted dock, so two docks of
    // the file named alike also end up named apart.
    QSet<QUuid> ids;
    for (const DockProfile &dock : into.profiles) {
        ids.insert(dock.id);
    }
    QSet<QString> names = DockNaming::namesOf(into.profiles);
    for (DockProfile &dock : docks) {
        // Tile ids stay as they are: they only need to be unique within their dock.
        if (ids.contains(dock.id)) {
            // A clashing dock gets a fresh id, but its tiles keep theirs, since tile ids only have
            // to be unique within one dock.
            dock.id = QUuid::createUuid();
        }
        dock.name = DockNaming::uniqueName(dock.name, names);
        ids.insert(dock.id);
        names.insert(dock.name);
    }
    return docks;
}

std::optional<QByteArray> DockImporter::readForImport(const QString &path, QString *errorText) {
    std::optional<QByteArray> contents = read(path, errorText);
    if (!contents) {
        return std::nullopt;
    }
    QJsonParseError parsed{};
    // The parsed document is discarded; only whether the bytes are valid JSON counts here.
    QJsonDocument::fromJson(*contents, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        if (errorText) {
            *errorText = QStringLiteral("%1 is not a Moorvane dock or library (%2).")
                             .arg(quotedName(path), parsed.errorString());
        }
        return std::nullopt;
    }
    return contents;
}

std::optional<QByteArray> DockImporter::read(const QString &path, QString *errorText) {
    BoundedFileRead::Result read = BoundedFileRead::read(path, maximumFileSize);
    if (!read.ok()) {
        if (errorText) {
            *errorText = read.problem(QFileInfo(path).fileName()) + QLatin1Char('.');
        }
        return std::nullopt;
    }
    // The bytes are moved out of the read result, not copied.
    return std::move(read.bytes);
}

QList<DockProfile> DockImporter::decoded(const QByteArray &json,
                                         const DockLibrary::OthersSupplier &liveOthers,
                                         QString *errorText) {
    QString libraryError;
    // A library whose dock list is empty falls through to the single-dock decode, and its own
    // error text is discarded.
    if (std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(json, &libraryError);
        library && !library->profiles.isEmpty()) {
        // Only docks without a documents side are filled with the live one.
        library->fillMissingOthers(liveOthers);
        return library->profiles;
    }
    // Anything that is not a library with docks must be one dock, and that is the error
    // worth showing.
    std::optional<DockProfile> dock = LibraryCodec::decodeProfile(json, errorText);
    if (!dock) {
        return {};
    }
    if (!dock->otherItems) {
        // The live Dock's documents side is read here, once for the single dock, and only when the
        // file gave none.
        dock->otherItems = liveOthers();
    }
    return {*dock};
}

} // namespace moorvane
