#include "cli/BackupsCommand.h"

#include "cli/BackupListReport.h"
#include "cli/LibraryAccess.h"
#include "core/store/DockBackupList.h"

namespace moorvane {

namespace {}

QString BackupsCommand::summary() const {
    return QStringLiteral("List the backups of the Dock, newest first.");
}

void BackupsCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({jsonOption, QStringLiteral("Print a JSON array.")});
}

int BackupsCommand::execute(const QCommandLineParser &parser, LibraryAccess &library,
                            ConsoleStream &out, ConsoleStream &) {
    // Backups are written whole and atomically: reading them needs no lock.
    BackupListReport::print(DockBackupList(library.backupsFolder()).entries(),
                            parser.isSet(jsonOption), out);
    return 0;
}

} // namespace moorvane
