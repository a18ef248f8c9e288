// How a switch's outcome reads where a script sees it: the command line's lines and exit
// status, and the bus's word for it. A switch refused because another was running reads as the
// failure it always was, whichever process made it.

#include "bus/AutomationBus.h"
#include "cli/SwitchResult.h"
#include "support/TestRegistry.h"

#include <QtTest>
#include <cstdio>
#include <functional>

using namespace moorvane;

namespace {

const DockEntity work{QUuid::fromString(QStringLiteral("6F1F1C52-0C55-4F45-9D59-3E2D8B0C2F11")),
                      QStringLiteral("Work")};
const QString saveFailure =
    QStringLiteral("Moorvane could not save your docks. \u201C/data/Moorvane/library.json\u201D "
                   "could not be written: No space left on device.");
const QByteArray unrecordedLine =
    "moorvane: The Dock now shows \u201CWork\u201D, but Moorvane could not save your docks. "
    "\u201C/data/Moorvane/library.json\u201D could not be written: No space left on device. "
    "Until your docks can be saved, Moorvane will not remember this switch.\n";
const QString busyFailure = QStringLiteral("Moorvane could not apply this dock. Moorvane is "
                                           "still applying another dock. Try again in a moment.");

// What a stream wrote, read back from the temporary file under it.
QByteArray written(std::FILE *file) {
    std::fflush(file);
    const long size = std::ftell(file);
    std::rewind(file);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    const size_t read = std::fread(bytes.data(), 1, static_cast<size_t>(size), file);
    bytes.truncate(static_cast<qsizetype>(read));
    return bytes;
}

// An outcome made when the row runs.
using MakeOutcome = std::function<SwitchOutcome()>;

} // namespace

Q_DECLARE_METATYPE(MakeOutcome)

class SwitchResultTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachOutcomeReadsAsItAlwaysHas_data() {
        QTest::addColumn<MakeOutcome>("outcome");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("status");
        QTest::newRow("switched") << MakeOutcome([] { return SwitchOutcome::switched(work); })
                                  << QByteArray("Switched to “Work”.\n") << QByteArray() << 0;
        QTest::newRow("switched, a tile did not stay") << MakeOutcome([] {
            return SwitchOutcome::switched(work, QStringLiteral("1 item did not stay on the Dock."),
                                           {QStringLiteral("Mail")});
        }) << QByteArray("Switched to “Work”.\n1 item did not stay on the Dock.\n")
                                                       << QByteArray() << 0;
        QTest::newRow("already on the Dock")
            << MakeOutcome([] { return SwitchOutcome::alreadyActive(work); })
            << QByteArray("“Work” is already on the Dock.\n") << QByteArray() << 0;
        QTest::newRow("missing")
            << MakeOutcome([] { return SwitchOutcome::missing(); }) << QByteArray()
            << QByteArray("moorvane: Moorvane cannot find this dock. It may have been deleted.\n")
            << 3;
        QTest::newRow("failed")
            << MakeOutcome([] {
                   return SwitchOutcome::failed(QStringLiteral("The Dock did not restart."), work);
               })
            << QByteArray()
            << QByteArray(
                   "moorvane: Moorvane could not apply this dock. The Dock did not restart.\n")
            << 4;
        QTest::newRow("switched, not recorded")
            << MakeOutcome([] { return SwitchOutcome::unrecorded(work, {}, saveFailure); })
            << QByteArray() << unrecordedLine << 5;
        QTest::newRow("switched, not recorded, as the running application replied")
            << MakeOutcome([] {
                   return SwitchOutcome::reported(
                       SwitchOutcome::Kind::unrecorded,
                       SwitchOutcome::unrecorded(work, {}, saveFailure).message(), work);
               })
            << QByteArray() << unrecordedLine << 5;
        QTest::newRow("busy here")
            << MakeOutcome([] { return SwitchOutcome::busy(); }) << QByteArray()
            << QByteArray("moorvane: ") + busyFailure.toUtf8() + '\n'
            << 4;
        QTest::newRow("busy, as the running application replied") << MakeOutcome([] {
            return SwitchOutcome::reported(SwitchOutcome::Kind::failed, busyFailure, work);
        }) << QByteArray() << QByteArray("moorvane: ") + busyFailure.toUtf8() + '\n'
                                                                  << 4;
    }

    // The exit statuses are the documented numbers themselves, so that a changed constant
    // cannot pass unnoticed: 0 for a switch, 3 for a missing dock, 4 for one not applied, 5
    // for one applied but not recorded.
    void eachOutcomeReadsAsItAlwaysHas() {
        QFETCH(MakeOutcome, outcome);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, status);
        std::FILE *outFile = std::tmpfile();
        std::FILE *errFile = std::tmpfile();
        QVERIFY(outFile && errFile);
        int exitStatus = -1;
        {
            ConsoleStream outStream(outFile);
            ConsoleStream errStream(errFile);
            exitStatus =
                SwitchResult::report(outcome(), QStringLiteral("Work"), outStream, errStream);
        }
        QCOMPARE(written(outFile), out);
        QCOMPARE(written(errFile), err);
        QCOMPARE(exitStatus, status);
        std::fclose(outFile);
        std::fclose(errFile);
    }

    // The bus has no word for busy: the running application answers it as a failure, with the
    // sentence the command line then prints.
    void busyIsAFailureOnTheBus() {
        QCOMPARE(AutomationBus::outcomeName(SwitchOutcome::Kind::busy), QStringLiteral("failed"));
        QCOMPARE(AutomationBus::outcomeKind(QStringLiteral("failed")),
                 std::optional<SwitchOutcome::Kind>(SwitchOutcome::Kind::failed));
        QCOMPARE(SwitchOutcome::busy().message(), busyFailure);
        QCOMPARE(AutomationBus::outcomeName(SwitchOutcome::Kind::missing), QString());
    }

    // A switch the library could not record has a word of its own, read back as itself: a
    // caller must not take it for a failure (the Dock changed) nor for a plain switch.
    void anUnrecordedSwitchKeepsItsWordOnTheBus() {
        const QString word = AutomationBus::outcomeName(SwitchOutcome::Kind::unrecorded);
        QCOMPARE(word, QStringLiteral("unrecorded"));
        QCOMPARE(AutomationBus::outcomeKind(word),
                 std::optional<SwitchOutcome::Kind>(SwitchOutcome::Kind::unrecorded));
    }
};

MOORVANE_TEST_GUILESS_MAIN(SwitchResultTest)
#include "tst_switch_result.moc"
