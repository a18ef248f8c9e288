// A dock or library file chosen for import, added to a library that already has a dock.
#include "FuzzInput.h"
#include "core/store/DockImporter.h"

#include <QUuid>

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const DockLibrary into = [] {
        DockLibrary library;
        DockProfile existing;
        existing.id = QUuid(QStringLiteral("{5A1F3D2E-0B4C-4E6A-9C8D-7F1E2D3C4B5A}"));
        existing.name = QStringLiteral("Work");
        library.profiles.append(existing);
        return library;
    }();
    QString error;
    DockImporter::docksFromData(
        fuzz::bytes(data, size), QStringLiteral("import.json"), into,
        [] {
            return QList<DockOtherItem>{
                DockOtherItem::link(QUuid(), QStringLiteral("https://example.com"), std::nullopt)};
        },
        &error);
    return 0;
}
