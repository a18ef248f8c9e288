// The arguments of the automation calls, as the bus adaptor takes them: the first byte picks
// the call, the rest are its string arguments separated by NUL bytes (an import's contents
// last, as they are), each checked as the adaptor checks it before it is used.
#include "FuzzInput.h"
#include "bus/AutomationArgumentLimits.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockBackupList.h"
#include "core/store/DockImporter.h"
#include "core/store/DockNaming.h"

using namespace moorvane;

namespace {

const DockLibrary &library() {
    static const DockLibrary docks = [] {
        DockProfile work{QUuid::createUuid(),
                         QStringLiteral("Work"),
                         ProfileColor{QStringLiteral("FF9F0A")},
                         {},
                         QList<DockOtherItem>{},
                         std::nullopt,
                         std::nullopt,
                         {},
                         {}};
        return DockLibrary({work}, work.id, std::nullopt, std::nullopt);
    }();
    return docks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    const QList<QByteArray> fields = rest.split('\0');
    QStringList arguments;
    for (const QByteArray &field : fields) {
        arguments.append(QString::fromUtf8(field));
    }
    const QString first = arguments.value(0);
    switch (data[0] % 5) {
    case 0: // UseDock, FocusChanged, PreviewDock
        LibraryCodec::parseUuid(first);
        break;
    case 1: // DocksWithIds
        if (!AutomationArgumentLimits::idsRefusal(arguments)) {
            for (const QString &id : std::as_const(arguments)) {
                LibraryCodec::parseUuid(id);
            }
        }
        break;
    case 2: // CaptureDock
        if (!AutomationArgumentLimits::nameRefusal(first)) {
            DockNaming::uniqueName(first.trimmed(), DockNaming::namesOf(library().profiles));
        }
        break;
    case 3: { // ImportDocks: a file name, then the contents
        const qsizetype split = rest.indexOf('\0');
        const QString fileName = QString::fromUtf8(split < 0 ? rest : rest.left(split));
        if (!AutomationArgumentLimits::nameRefusal(fileName)) {
            QString error;
            DockImporter::docksFromData(
                split < 0 ? QByteArray() : rest.mid(split + 1), fileName, library(),
                [] { return QList<DockOtherItem>{}; }, &error);
        }
        break;
    }
    default: // RestoreBackup: only a name the list shows, never a path
        if (!AutomationArgumentLimits::nameRefusal(first)) {
            const DockBackupList::Found found =
                DockBackupList(QStringLiteral("/nonexistent/moorvane-backups")).find(first);
            if (found.backup) {
                __builtin_trap();
            }
        }
        break;
    }
    return 0;
}
