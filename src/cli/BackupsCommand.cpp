#include "cli/BackupListReport.h"
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "core/store/DockBackupList.h"

namespace moorvane::commands {

namespace {}

void describeBackups(QCommandLineParser &parser) {
    parser.addOption({Command::jsonOption, QStringLiteral("Print a JSON array.")});
}

int runBackups(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
               ConsoleStream &) {
    // Backups are written whole and atomically: reading them needs no lock.
    BackupListReport::print(DockBackupList(library.backupsFolder()).entries(),
                            parser.isSet(Command::jsonOption), out);
    return 0;
}

} // namespace moorvane::commands
