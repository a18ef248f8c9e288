/*
 * Writes or mends one sample application bundle. write() makes Contents/MacOS and
 * Contents/Resources, asks needsInfo and needsProgram whether Info.plist and the program copy are
 * missing or stale, and writes the icon only when no file sits at its path. Each file goes through
 * a QSaveFile, so a failed write leaves the earlier file in place rather than half a file. The
 * list write() returns names just the parts it wrote, always in that order, and the first failure
 * stops it with the reason in error.
 */
#include "sample/SampleBundleWriter.h"

#include "platform/linux/system/BundleInfo.h"
#include "plist/PlistValue.h"
#include "sample/SampleIconPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace moorvane::sample {

namespace {

// Empty when the file cannot be opened; writeProgram takes an empty result as an unreadable
// program.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool saveAtomically(const QString &path, const QByteArray &bytes, QString *error) {
    QSaveFile file(path);
    // A short write counts as failure too, and only commit() puts the new file at path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

SampleBundleWriter::SampleBundleWriter(const QString &applicationsFolder, const QString &program)
    : m_applicationsFolder(applicationsFolder)
    , m_program(program) {}

QString SampleBundleWriter::bundlePath(const SampleApp &app) const {
    return m_applicationsFolder + QLatin1Char('/') + app.bundleFolderName();
}

std::optional<QStringList> SampleBundleWriter::write(const SampleApp &app, QString *error) const {
    const QString contents = bundlePath(app) + QStringLiteral("/Contents");
    // mkpath also creates the bundle folder and Contents above each, and succeeds when the folders
    // already exist.
    for (const QString &folder : {QStringLiteral("/MacOS"), QStringLiteral("/Resources")}) {
        if (!QDir().mkpath(contents + folder)) {
            *error = QStringLiteral("Cannot make the folder %1").arg(contents + folder);
            return std::nullopt;
        }
    }
    QStringList written;
    if (needsInfo(app)) {
        if (!writeInfo(app, error)) {
            return std::nullopt;
        }
        written.append(QStringLiteral("Info.plist"));
    }
    if (needsProgram(app)) {
        if (!writeProgram(app, error)) {
            return std::nullopt;
        }
        written.append(QStringLiteral("program"));
    }
    // The icon is never compared with a fresh painting: whatever file already sits at its path is
    // kept.
    if (!QFileInfo(contents + QStringLiteral("/Resources/") + iconFileName()).isFile()) {
        if (!writeIcon(app, error)) {
            return std::nullopt;
        }
        written.append(QStringLiteral("icon"));
    }
    return written;
}

bool SampleBundleWriter::needsInfo(const SampleApp &app) const {
    // Rewritten when read gives none or names another identifier or executable; the other keys are
    // not compared.
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath(app));
    return !info || info->identifier() != app.identifier() ||
           info->executableName() != app.executableName();
}

bool SampleBundleWriter::needsProgram(const SampleApp &app) const {
    // A rebuilt program replaces the copies, so the sample never runs an old one.
    const QString copy =
        bundlePath(app) + QStringLiteral("/Contents/MacOS/") + app.executableName();
    // Size is compared first, so a copy of another length is caught without reading both files; an
    // existing copy that is not executable is replaced too.
    const QFileInfo copyInfo(copy);
    return !copyInfo.isFile() || !copyInfo.isExecutable() ||
           copyInfo.size() != QFileInfo(m_program).size() ||
           contentsOf(copy) != contentsOf(m_program);
}

bool SampleBundleWriter::writeInfo(const SampleApp &app, QString *error) const {
    PlistValue info = PlistValue::dictionary();
    // Every key gets a string value, and the saved file replaces the old one whole, so no key from
    // an older Info.plist survives.
    const auto set = [&info](const char *key, const QString &value) {
        info.setMember(QLatin1String(key), PlistValue::string(value));
    };
    set("CFBundleIdentifier", app.identifier());
    set("CFBundleName", app.name);
    set("CFBundleDisplayName", app.name);
    set("CFBundleExecutable", app.executableName());
    // Named without its extension, as most Mac applications name theirs.
    set("CFBundleIconFile", QFileInfo(iconFileName()).completeBaseName());
    set("CFBundlePackageType", QStringLiteral("APPL"));
    set("CFBundleShortVersionString", QStringLiteral("1.0"));
    set("CFBundleVersion", QStringLiteral("1"));
    return saveAtomically(bundlePath(app) + QStringLiteral("/Contents/Info.plist"), info.toXml(),
                          error);
}

bool SampleBundleWriter::writeProgram(const SampleApp &app, QString *error) const {
    const QByteArray program = contentsOf(m_program);
    if (program.isEmpty()) {
        *error = QStringLiteral("Cannot read the sample application program %1").arg(m_program);
        return false;
    }
    const QString copy =
        bundlePath(app) + QStringLiteral("/Contents/MacOS/") + app.executableName();
    if (!saveAtomically(copy, program, error)) {
        return false;
    }
    // Mode 0755: the owner may write, and everyone may read and run it, which the isExecutable
    // test in needsProgram relies on.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    return true;
}

bool SampleBundleWriter::writeIcon(const SampleApp &app, QString *error) const {
    const QString path = bundlePath(app) + QStringLiteral("/Contents/Resources/") + iconFileName();
    // The icon is painted from the app's name and colour and saved as PNG; a failed save is the
    // only error this step reports.
    if (!SampleIconPainter::paint(app.name, app.color).save(path, "PNG")) {
        *error = QStringLiteral("Cannot write the icon %1").arg(path);
        return false;
    }
    return true;
}

} // namespace moorvane::sample
