// The automation's answers read back as the application gave them, whichever call made them;
// an answer in other words than the interface's reads as a failure, never as a success.

#include "bus/AutomationBus.h"
#include "bus/AutomationCodec.h"
#include "bus/DockEntityMarshalling.h"
#include "core/json/LibraryCodec.h"
#include "support/TestRegistry.h"

#include <QDBusError>
#include <QtTest>

using namespace moorvane;
using Kind = SwitchOutcome::Kind;

// Declaring these types as metatypes lets them travel in a QVariant, which QTest needs to use them
// as data columns and to read them back with QFETCH.
Q_DECLARE_METATYPE(SwitchOutcome)
Q_DECLARE_METATYPE(DockReference::Resolution)
Q_DECLARE_METATYPE(std::optional<DockEntity>)

namespace {

// The one dock that every answer below is built around. Each read is checked against its id and
// name.
const DockEntity work{QUuid::fromString(QStringLiteral("6F1F1C52-0C55-4F45-9D59-3E2D8B0C2F11")),
                      QStringLiteral("Work")};
// The notice that a switch carries when the Dock accepted the layout but dropped an item.
const QString notKeptNotice = QStringLiteral("The Dock did not keep Mail.");

// Builds a call addressed to the automation service's name, path and interface. Replies are made
// from it with createReply or createErrorReply, so they answer a real call, just as the
// application's replies would.
QDBusMessage callOf(const QString &method) {
    return QDBusMessage::createMethodCall(AutomationBus::serviceName, AutomationBus::objectPath,
                                          QStringLiteral("app.moorvane.Moorvane.Automation"),
                                          method);
}

// Wraps any argument list as a plain reply to UseDock. This hands the reader answers the
// application itself would never give.
QDBusMessage replyWith(const QVariantList &arguments) {
    return callOf(QStringLiteral("UseDock")).createReply(arguments);
}

} // namespace

// Each test encodes an answer with the codec's reply builder and decodes it with the matching
// reader. Each result must come back the same kind, with the same message and dock, or else read
// as a failure.
class AutomationCodecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once before every test function. That way the dock types' marshalling is
    // registered before any reply is built or read.
    void initTestCase() { DockEntityMarshalling::registerTypes(); }

    // The data makes seven rows for each value of withDock, fourteen rows in all. A row's name
    // reads like "NextDock, busy".
    void aSwitchReadsBackAsItWasAnswered_data() {
        QTest::addColumn<SwitchOutcome>("answered");
        QTest::addColumn<bool>("withDock");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        for (const bool withDock : {false, true}) {
            // The call's name serves only as the row label. The reply is built on a UseDock call
            // either way; withDock alone decides the answer's shape.
            const QByteArray call = withDock ? "NextDock, " : "UseDock, ";
            QTest::newRow(call + "switched")
                << SwitchOutcome::switched(work) << withDock << Kind::switched << QString();
            QTest::newRow(call + "switched with a notice")
                << SwitchOutcome::switched(work, notKeptNotice) << withDock << Kind::switched
                << SwitchOutcome::switched(work, notKeptNotice).message();
            QTest::newRow(call + "already active") << SwitchOutcome::alreadyActive(work) << withDock
                                                   << Kind::alreadyActive << QString();
            QTest::newRow(call + "missing") << SwitchOutcome::missing() << withDock << Kind::missing
                                            << SwitchOutcome::missing().message();
            QTest::newRow(call + "failed")
                << SwitchOutcome::failed(QStringLiteral("The disk is full."), work) << withDock
                << Kind::failed
                << SwitchOutcome::failed(QStringLiteral("The disk is full."), work).message();
            // The unrecorded answer has an empty second argument and carries the write failure as
            // its reason. The row expects whatever message() makes of it, so the test checks the
            // round trip, not the wording.
            const SwitchOutcome unrecorded = SwitchOutcome::unrecorded(
                work, QString(), QStringLiteral("“library.json” could not be written."));
            QTest::newRow(call + "shown but not recorded")
                << unrecorded << withDock << Kind::unrecorded << unrecorded.message();
            // The bus has no word for busy: it is the failure it says it is.
            QTest::newRow(call + "busy") << SwitchOutcome::busy() << withDock << Kind::failed
                                         << SwitchOutcome::busy().message();
        }
    }

    // Each row is expected to read back with work as its dock, the missing and busy rows included.
    // The reader is handed work as the dock that was asked for.
    void aSwitchReadsBackAsItWasAnswered() {
        QFETCH(SwitchOutcome, answered);
        QFETCH(bool, withDock);
        QFETCH(Kind, kind);
        QFETCH(QString, message);

        const QDBusMessage reply =
            AutomationCodec::switchReply(callOf(QStringLiteral("UseDock")), answered, withDock);
        const SwitchOutcome read = AutomationCodec::switchOutcome(reply, work, withDock);

        QCOMPARE(read.kind(), kind);
        QCOMPARE(read.message(), message);
        QCOMPARE(read.dock(), std::optional<DockEntity>(work));
    }

    // These replies say something other than what the interface can say. Every row is expected to
    // read as not understood, except a foreign error, whose own text is kept.
    void anAnswerInOtherWordsIsAFailure_data() {
        QTest::addColumn<QDBusMessage>("reply");
        QTest::addColumn<QString>("message");
        // This local string shadows the global dock, so ::work names the global one. The string
        // holds its id formatted for the bus.
        const QString work = LibraryCodec::formatUuid(::work.id);
        QTest::newRow("a word the interface does not have")
            << replyWith({QStringLiteral("probably"), QString()}) << AutomationCodec::notUnderstood;
        // Even the bus's own failed word is expected to read as not understood when it comes with
        // an empty message in a switch's answer, and not as that failure.
        QTest::newRow("failed, as a switch's answer")
            << replyWith({AutomationBus::failedOutcome, QString()})
            << AutomationCodec::notUnderstood;
        QTest::newRow("a number") << replyWith({1}) << AutomationCodec::notUnderstood;
        QTest::newRow("too few answers")
            << replyWith({AutomationBus::switchedOutcome}) << AutomationCodec::notUnderstood;
        // This row gives four arguments, the shape of the next dock's answer, to a reader told
        // below that no dock comes with it.
        QTest::newRow("the next dock's answer to a switch")
            << replyWith({AutomationBus::switchedOutcome, work, QStringLiteral("Work"), QString()})
            << AutomationCodec::notUnderstood;
        QTest::newRow("another program's error")
            << callOf(QStringLiteral("UseDock"))
                   .createErrorReply(QStringLiteral("org.example.Error.Full"),
                                     QStringLiteral("Out of paper."))
            << QStringLiteral("Out of paper.");
        // A signature error from the bus is expected to read as not understood; its own text is
        // not passed on.
        QTest::newRow("an answer of another signature")
            << callOf(QStringLiteral("UseDock"))
                   .createErrorReply(QDBusError::InvalidSignature, QStringLiteral("expected ss"))
            << AutomationCodec::notUnderstood;
    }

    void anAnswerInOtherWordsIsAFailure() {
        QFETCH(QDBusMessage, reply);
        QFETCH(QString, message);

        // Every row is read with withDock false, so each reply here is judged against the
        // two-argument form.
        const SwitchOutcome read = AutomationCodec::switchOutcome(reply, work, false);

        QCOMPARE(read.kind(), Kind::failed);
        QCOMPARE(read.message(), message);
    }

    // A dock named by the caller: the dock switched to comes back with the answer; a name no
    // dock has, or several share, is said as the application said it.
    void aNamedSwitchReadsBackAsItWasAnswered_data() {
        using Problem = DockReference::Resolution::Problem;
        // The problem is carried as an int, since only Resolution as a whole is declared a
        // metatype.
        QTest::addColumn<DockReference::Resolution>("resolution");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<int>("problem");
        QTest::newRow("switched") << DockReference::Resolution{work, Problem::none, {}} << true
                                  << int(Problem::none);
        QTest::newRow("no such name")
            << DockReference::Resolution{std::nullopt, Problem::unknown, QStringLiteral("None.")}
            << false << int(Problem::unknown);
        QTest::newRow("a shared name")
            << DockReference::Resolution{std::nullopt, Problem::ambiguous, QStringLiteral("Two.")}
            << false << int(Problem::ambiguous);
    }

    void aNamedSwitchReadsBackAsItWasAnswered() {
        QFETCH(DockReference::Resolution, resolution);
        QFETCH(bool, switched);
        QFETCH(int, problem);
        // An outcome is present only when the switch happened. A name that resolved to no dock, or
        // to several, is answered without one.
        const DockReference::Switch answered{
            resolution,
            switched ? std::optional<SwitchOutcome>(SwitchOutcome::switched(work)) : std::nullopt};

        // No dock is handed to the reader here. The dock, the problem and its message must all
        // travel inside the reply.
        const DockReference::Switch read = AutomationCodec::namedSwitch(
            AutomationCodec::namedSwitchReply(callOf(QStringLiteral("UseDockNamed")), answered));

        QCOMPARE(int(read.resolution.problem), problem);
        QCOMPARE(read.resolution.message, resolution.message);
        QCOMPARE(read.resolution.dock, resolution.dock);
        QCOMPARE(read.outcome.has_value(), switched);
        if (switched) {
            QCOMPARE(read.outcome->kind(), Kind::switched);
            QCOMPARE(read.outcome->dock(), std::optional<DockEntity>(work));
        }
    }

    // A Focus that could not be applied is told, not raised; one ended with nothing to return
    // to did nothing.
    void aFocusReadsBackAsItWasAnswered_data() {
        // Ending says the Focus was turned off rather than on. The same missing answer then means
        // two different things.
        QTest::addColumn<SwitchOutcome>("answered");
        QTest::addColumn<bool>("ending");
        QTest::addColumn<bool>("nothingDone");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("turned on")
            << SwitchOutcome::switched(work) << false << false << Kind::switched;
        QTest::newRow("could not be applied")
            << SwitchOutcome::failed(QStringLiteral("The disk is full.")) << false << false
            << Kind::failed;
        // Ending with nothing to return to is expected to read as no outcome at all. Turning on
        // with a deleted dock, in the last row, still reads as missing.
        QTest::newRow("ended, nothing to return to")
            << SwitchOutcome::missing() << true << true << Kind::missing;
        QTest::newRow("turned on with a deleted dock")
            << SwitchOutcome::missing() << false << false << Kind::missing;
    }

    void aFocusReadsBackAsItWasAnswered() {
        QFETCH(SwitchOutcome, answered);
        QFETCH(bool, ending);
        QFETCH(bool, nothingDone);
        QFETCH(Kind, kind);

        const std::optional<SwitchOutcome> read = AutomationCodec::focusOutcome(
            AutomationCodec::focusReply(callOf(QStringLiteral("FocusChanged")), answered, ending));

        // An empty optional is the reader's way of saying nothing was done. Only then is there no
        // kind or message to compare.
        QCOMPARE(!read.has_value(), nothingDone);
        if (read) {
            QCOMPARE(read->kind(), kind);
            QCOMPARE(read->message(), answered.message());
        }
    }

    // The success value and the failure text each read back unchanged. A reply of two empty
    // strings, not a capture's shape, reads as not understood.
    void aCaptureReadsBackAsItWasAnswered() {
        const QDBusMessage call = callOf(QStringLiteral("CaptureDock"));
        const CapturedDock captured{work, 12};
        QCOMPARE(
            AutomationCodec::capturedDock(
                AutomationCodec::captureReply(call, StoreResult<CapturedDock>::success(captured)))
                .value(),
            captured);
        QCOMPARE(AutomationCodec::capturedDock(
                     AutomationCodec::captureReply(
                         call, StoreResult<CapturedDock>::failure(QStringLiteral("No Dock."))))
                     .error(),
                 QStringLiteral("No Dock."));
        QCOMPARE(AutomationCodec::capturedDock(call.createReply({QString(), QString()})).error(),
                 AutomationCodec::notUnderstood);
    }

    void aRestoreReadsBackAsItWasAnswered_data() {
        QTest::addColumn<SwitchOutcome>("answered");
        QTest::addColumn<std::optional<DockEntity>>("dock");
        QTest::newRow("a dock's layout")
            << SwitchOutcome::switched(work, notKeptNotice).withBackup(QStringLiteral("latest"))
            << std::optional<DockEntity>(work);
        // This restore was of no dock's layout, so the answer's dock is empty and the read is
        // expected to carry no dock either.
        QTest::newRow("none of the docks")
            << SwitchOutcome::switched(std::nullopt).withBackup(QStringLiteral("2026-12-17"))
            << std::optional<DockEntity>();
    }

    // The name asked for is passed separately as "latest". The read name is expected to be the
    // answer's backup(), which in the second row differs from it.
    void aRestoreReadsBackAsItWasAnswered() {
        QFETCH(SwitchOutcome, answered);
        QFETCH(std::optional<DockEntity>, dock);

        const StoreResult<RestoredBackup> read = AutomationCodec::restoredBackup(
            AutomationCodec::restoreReply(callOf(QStringLiteral("RestoreBackup")), answered),
            QStringLiteral("latest"));

        QVERIFY(read.ok());
        QCOMPARE(read.value().name, answered.backup());
        QCOMPARE(read.value().dock, dock);
        // The notice read back is the answer's reason alone, such as the dropped-item notice in
        // the first row.
        QCOMPARE(read.value().notice, answered.reason());
    }

    // A failed restore's reason passes through word for word as the read's error.
    void aRefusedRestoreIsAFailure() {
        const QString reason = QStringLiteral("There is no backup by that name.");
        QCOMPARE(AutomationCodec::restoredBackup(
                     AutomationCodec::restoreReply(callOf(QStringLiteral("RestoreBackup")),
                                                   SwitchOutcome::failed(reason)),
                     QStringLiteral("latest"))
                     .error(),
                 reason);
    }

    // The Dock shows the backup, so the restore happened: only the library's record is missing.
    void aRestoreTheLibraryCouldNotRecordIsNotAFailure() {
        // The Dock shows the backup, but library.json was not written. The answer has no dock, a
        // backup file name and the write failure as its reason.
        const SwitchOutcome answered =
            SwitchOutcome::unrecorded(std::nullopt, QStringLiteral("dock-2026-12-17.plist"),
                                      QStringLiteral("“library.json” could not be written."));

        const StoreResult<RestoredBackup> read = AutomationCodec::restoredBackup(
            AutomationCodec::restoreReply(callOf(QStringLiteral("RestoreBackup")), answered),
            QStringLiteral("latest"));

        QVERIFY(read.ok());
        QVERIFY(!read.value().recorded);
        // Here the name is expected to be the one asked for, not the file name the answer carries.
        // Compare the recorded case above, which takes backup().
        QCOMPARE(read.value().name, QStringLiteral("latest"));
        // The notice is expected to be the answer's whole message, not just its reason, so the
        // caller learns that the record is missing.
        QCOMPARE(read.value().notice, answered.message());
    }

    // A list of two docks reads back equal, order included. A reply of one bare string, not the
    // list's shape, reads as not understood.
    void docksReadBackAsTheyWereAnswered() {
        const QDBusMessage call = callOf(QStringLiteral("Docks"));
        const QList<DockEntity> docks{work, {QUuid::createUuid(), QStringLiteral("Home")}};
        QCOMPARE(AutomationCodec::docks(AutomationCodec::docksReply(
                                            call, StoreResult<QList<DockEntity>>::success(docks)))
                     .value(),
                 docks);
        QCOMPARE(AutomationCodec::docks(call.createReply(QStringLiteral("Work"))).error(),
                 AutomationCodec::notUnderstood);
    }
};

// The codec is exercised without any window, so the test main needs no GUI application.
MOORVANE_TEST_GUILESS_MAIN(AutomationCodecTest)
#include "tst_automation_codec.moc"
