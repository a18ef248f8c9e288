/*
 * Reads, writes and removes the desktop's autostart entry for this program, locating the file
 * afresh through entryPath on each call. status parses the file with DesktopEntry, splits its Exec
 * line with DesktopExec and compares the program that line would start against m_programPath.
 * registerItem builds a whole new entry whose Exec is DesktopExec::command of the program and
 * loginLaunchArgument, then writes it through QSaveFile. unregisterItem deletes the file. Apart
 * from m_programPath, the calls share no state and need no particular order.
 */
#include "platform/linux/system/XdgAutostartLoginItem.h"

#include "platform/linux/system/DesktopEntry.h"
#include "platform/linux/system/DesktopExec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace moorvane {

namespace {

const QString entryFileName = QStringLiteral("app.moorvane.Moorvane.desktop");

// The program an entry's command starts, as the desktop would find it: a bare name through
// PATH. Empty when there is no such executable.
QString installedProgram(const QString &program) {
    // A command containing a slash is taken as a path as written, and a bare name is looked up on
    // PATH; a failed lookup gives an empty path, which is not a file, so the result is empty.
    const QFileInfo info(
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program));
    // Canonical paths resolve symbolic links, so a link and its target compare equal in status.
    return info.isFile() && info.isExecutable() ? info.canonicalFilePath() : QString();
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(const QString &programPath)
    : m_programPath(programPath) {}

QString XdgAutostartLoginItem::entryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + entryFileName;
}

XdgAutostartLoginItem::Status XdgAutostartLoginItem::status() const {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file reads as not registered rather than as an error.
        return Status::notRegistered;
    }
    const std::optional<DesktopEntry> entry = DesktopEntry::fromData(file.readAll());
    if (!entry || entry->boolean(QStringLiteral("Hidden"), false) ||
        !entry->boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true)) {
        return Status::notRegistered;
    }
    const std::optional<QString> command = entry->string(QStringLiteral("Exec"));
    const std::optional<QStringList> arguments =
        command ? DesktopExec::arguments(*command) : std::nullopt;
    // For example, "/usr/bin/moorvane" followed by the login argument passes; a third argument, or
    // a missing login argument, marks the entry as the user's own.
    if (!arguments || arguments->size() != 2 || arguments->at(1) != loginLaunchArgument) {
        return Status::notRegistered;
    }
    const QString program = installedProgram(arguments->at(0));
    if (program.isEmpty()) {
        // The entry has Moorvane's shape but points at a program that is gone or not executable,
        // for instance after the executable moved.
        return Status::notFound;
    }
    // Another copy of Moorvane registered elsewhere is not this one.
    return program == QFileInfo(m_programPath).canonicalFilePath() ? Status::enabled
                                                                   : Status::notRegistered;
}

std::optional<QString> XdgAutostartLoginItem::registerItem() {
    const QString path = entryPath();
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("Moorvane cannot create the folder %1.")
            .arg(QDir::toNativeSeparators(folder));
    }
    DesktopEntry entry;
    entry.setString(QStringLiteral("Type"), QStringLiteral("Application"));
    entry.setString(QStringLiteral("Name"), QStringLiteral("Moorvane"));
    entry.setString(QStringLiteral("Comment"),
                    QStringLiteral("Keep several layouts of the Dock and switch between them"));
    entry.setString(QStringLiteral("Icon"), QStringLiteral("app.moorvane.Moorvane"));
    entry.setString(QStringLiteral("Exec"),
                    DesktopExec::command({m_programPath, loginLaunchArgument}));
    entry.setBoolean(QStringLiteral("Terminal"), false);
    const QByteArray data = entry.toData();

    QSaveFile file(path);
    // A short write counts as a failure. When commit is never reached, QSaveFile drops its
    // temporary file and leaves the old entry untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        return QStringLiteral("Moorvane cannot write its login item %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem() {
    QFile file(entryPath());
    // An absent file already means unregistered, so this is a success and not an error.
    if (!file.exists() || file.remove()) {
        return std::nullopt;
    }
    return QStringLiteral("Moorvane cannot remove its login item %1: %2")
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

} // namespace moorvane
