/*
 * Builds or mends the sample Mac's folder one part after another: the application bundles, then
 * the home folders and welcome document, then the Dock's preference file, then the import file.
 * Each part creates only what is missing and reports it in a shared list. The final notes depend
 * on whether the Applications folder existed beforehand. The first failure stops the run and
 * leaves its message in `error`.
 */
#include "sample/SampleMac.h"

#include "core/json/LibraryCodec.h"
#include "sample/SampleBundleWriter.h"
#include "sample/SampleCatalog.h"
#include "sample/SampleDocks.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace moorvane::sample {

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open, a
// short write or a failed commit therefore leaves any earlier file in place and reports the path.
bool save(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

// The folder is made absolute and cleaned here because every path written into the preference and
// import files is built from it.
SampleMac::SampleMac(const QString &folder, const QString &applicationProgram)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
    , m_applicationProgram(applicationProgram) {}

bool SampleMac::make(QStringList *notes, QString *error) const {
    // This check must run before the bundles are written, because writing them creates the
    // Applications folder.
    const bool isNew = !QFileInfo::exists(applicationsFolder());
    QStringList mended;
    const SampleBundleWriter bundles(applicationsFolder(), m_applicationProgram);
    for (const SampleApp &app : SampleCatalog::apps()) {
        // No value means the write failed with `error` already set. An empty list means the bundle
        // needed nothing.
        const std::optional<QStringList> written = bundles.write(app, error);
        if (!written) {
            return false;
        }
        if (!written->isEmpty()) {
            mended.append(QStringLiteral("%1 (%2)").arg(app.bundleFolderName(),
                                                        written->join(QStringLiteral(", "))));
        }
    }
    // The steps run in this order and stop at the first failure. The import file is rewritten
    // every time and adds no note.
    if (!makeHome(&mended, error) || !makeDockPreferences(&mended, error) ||
        !makeDocksFile(error)) {
        return false;
    }
    // A new folder gets a single summary line. A mended one gets one line for each part that was
    // missing, and nothing at all when every part was already present.
    if (isNew) {
        notes->append(QStringLiteral("Made the sample Mac in %1").arg(m_folder));
    } else {
        for (const QString &line : mended) {
            notes->append(QStringLiteral("Mended the sample Mac: %1").arg(line));
        }
    }
    return true;
}

bool SampleMac::makeHome(QStringList *notes, QString *error) const {
    for (const QString &name : {QStringLiteral("Documents"), QStringLiteral("Downloads")}) {
        const QString path = homeFolder() + QLatin1Char('/') + name;
        if (QFileInfo(path).isDir()) {
            continue;
        }
        // mkpath also creates the home folder itself when that is missing.
        if (!QDir().mkpath(path)) {
            *error = QStringLiteral("Cannot make the folder %1").arg(path);
            return false;
        }
        notes->append(QStringLiteral("the %1 folder").arg(name));
    }
    // The path comes from SampleDocks so that the document is the same file the Work dock's items
    // point at.
    const QString welcome = SampleDocks(applicationsFolder(), homeFolder()).welcomeFile();
    if (!QFileInfo::exists(welcome)) {
        if (!save(welcome, "A sample document, on the documents side of the Work dock.\n", error)) {
            return false;
        }
        notes->append(QStringLiteral("Documents/Welcome.txt"));
    }
    return true;
}

bool SampleMac::makeDockPreferences(QStringList *notes, QString *error) const {
    // A file someone emptied is as good as missing; one with contents is the Dock's own,
    // whatever state a run left it in, and stays.
    const QFileInfo existing(dockPreferencesPath());
    if (existing.exists() && existing.size() > 0) {
        return true;
    }
    if (!SampleDocks(applicationsFolder(), homeFolder())
             .writeDockPreferences(dockPreferencesPath(), error)) {
        return false;
    }
    notes->append(QStringLiteral("the Dock's preference file"));
    return true;
}

bool SampleMac::makeDocksFile(QString *error) const {
    // Made fresh every time: it is only read by an import, and its paths must be this
    // folder's.
    return save(docksFilePath(),
                LibraryCodec::encode(SampleDocks(applicationsFolder(), homeFolder()).addedDocks()),
                error);
}

} // namespace moorvane::sample
