// A dock captured, edited or imported where the dock being driven has no documents side (the
// GNOME dash) records no documents list at all, rather than an empty one: used later where
// that side exists (the Mac's Dock), it leaves the folders, files and links there alone.

#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "fakes/FakeDockTarget.h"
#include "support/ModelPrinting.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace moorvane;

namespace {

// An application item with a fresh id, the given identifier and both optional fields left empty.
DockItem app(const QString &identifier) {
    return DockItem::application(QUuid::createUuid(), identifier, std::nullopt, std::nullopt);
}

// Does what a person or a command does, and answers the dock it made or changed.
using Capture = std::function<QUuid(DockLibraryStore &, DockDraft &)>;

} // namespace

// Registering the callable type lets it be used as a Qt Test data column.
Q_DECLARE_METATYPE(Capture)

class DocumentsSideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDockWithoutADocumentsSideRecordsNone_data();
    void aDockWithoutADocumentsSideRecordsNone();

private:
    QJsonObject savedRecord(const QString &base, const QUuid &id) const;
};

// Reads library.json under base/Moorvane and returns the profile whose id matches, formatted as
// the codec writes it. An unreadable file, a document without profiles, or no match all give an
// empty object, which the test rejects.
QJsonObject DocumentsSideTest::savedRecord(const QString &base, const QUuid &id) const {
    QFile file(QDir(base).filePath(QStringLiteral("Moorvane/library.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QJsonArray docks = QJsonDocument::fromJson(file.readAll())
                                 .object()
                                 .value(QStringLiteral("profiles"))
                                 .toArray();
    for (const QJsonValue &dock : docks) {
        if (dock.toObject().value(QStringLiteral("id")).toString() ==
            LibraryCodec::formatUuid(id)) {
            return dock.toObject();
        }
    }
    return {};
}

void DocumentsSideTest::aDockWithoutADocumentsSideRecordsNone_data() {
    QTest::addColumn<Capture>("capture");
    QTest::addColumn<bool>("documentsSide");

    // The dock the store already holds once it is constructed, checked without any further action.
    const Capture firstStart = [](DockLibraryStore &store, DockDraft &) {
        return store.library().profiles.first().id;
    };
    const Capture asNewDock = [](DockLibraryStore &store, DockDraft &) {
        // value() assumes the capture succeeded.
        return store.createDockFromLiveDock(QStringLiteral("Captured")).value().id;
    };
    const Capture intoTheDraft = [](DockLibraryStore &, DockDraft &draft) {
        // Saving writes the captured dock so it appears in library.json.
        draft.captureLiveDock();
        draft.save();
        return draft.selectedProfileID();
    };
    const Capture edited = [](DockLibraryStore &, DockDraft &draft) {
        draft.rename(QStringLiteral("Renamed"));
        draft.save();
        return draft.selectedProfileID();
    };
    const Capture imported = [](DockLibraryStore &store, DockDraft &) {
        // A copy of the first dock, given a new id so it is imported as a separate dock, with its
        // documents list removed.
        DockProfile dock = store.library().profiles.first();
        dock.id = QUuid::createUuid();
        dock.otherItems.reset();
        const StoreResult<QList<DockProfile>> added =
            store.importData(LibraryCodec::encode(dock), QStringLiteral("Dock.json"));
        // Returns a null id if the import failed or added nothing, and the test fails on that.
        return added.ok() && !added.value().isEmpty() ? added.value().first().id : QUuid();
    };
    // Every scenario runs once against a dock without a documents side and once against a dock
    // with one.
    for (const bool side : {false, true}) {
        const char *dock = side ? "with documents side" : "without documents side";
        QTest::addRow("%s: first start", dock) << firstStart << side;
        QTest::addRow("%s: captured as a new dock", dock) << asNewDock << side;
        QTest::addRow("%s: captured into the draft", dock) << intoTheDraft << side;
        QTest::addRow("%s: edited", dock) << edited << side;
        QTest::addRow("%s: imported without a list", dock) << imported << side;
    }
}

void DocumentsSideTest::aDockWithoutADocumentsSideRecordsNone() {
    QFETCH(Capture, capture);
    QFETCH(bool, documentsSide);
    QTemporaryDir base;
    QVERIFY(base.isValid());

    fakes::FakeDockTarget shown;
    // Decides whether the dock being driven has a documents side; the list passed below is empty
    // either way.
    shown.setHoldsDocumentsSide(documentsSide);
    shown.show({app(QStringLiteral("org.example.Editor")), app(QStringLiteral("org.example.Mail"))},
               {});
    // The store is rooted in the temporary folder, so savedRecord reads the library it just wrote.
    DockLibraryStore store(shown, DockLibraryStore::Options{base.path(), {}});
    DockDraft draft(store);
    const QUuid id = capture(store, draft);
    QVERIFY(!id.isNull());

    const QJsonObject record = savedRecord(base.path(), id);
    QVERIFY(!record.isEmpty());
    // Where the side exists, what it held (nothing) is recorded as such.
    QCOMPARE(record.contains(QStringLiteral("otherItems")), documentsSide);
    QString problem;
    const std::optional<DockProfile> dock =
        LibraryCodec::decodeProfile(QJsonDocument(record).toJson(), &problem);
    QVERIFY2(dock, qPrintable(problem));

    // The same record used on a dock that has the side.
    fakes::FakeDockTarget mac;
    // A dock that has a documents side and already holds one file.
    const QList<DockOtherItem> documents = {DockOtherItem::file(
        QUuid::createUuid(), QStringLiteral("/home/me/Documents/notes.txt"), std::nullopt)};
    mac.show({}, documents);
    // write() must report nothing for this to pass.
    QVERIFY(!mac.write(dock->items, dock->otherItems, dock->appearance));
    // A recorded empty list clears the documents side, while no list at all leaves notes.txt in
    // place.
    QCOMPARE(mac.readOthers(), documentsSide ? QList<DockOtherItem>{} : documents);
    // The applications are written either way.
    QCOMPARE(mac.readItems(), dock->items);
}

MOORVANE_TEST_GUILESS_MAIN(DocumentsSideTest)
#include "tst_documents_side.moc"
