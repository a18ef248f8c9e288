// What reaches a terminal: text from a library, a Dock file or the system never moves the
// cursor, sets the window's title or forges a line, whichever way it is printed.

#include "cli/ConsoleStream.h"
#include "cli/StatusReport.h"
#include "cli/SwitchResult.h"
#include "core/automation/DockReference.h"
#include "core/automation/DockReports.h"
#include "support/TestRegistry.h"

#include <QJsonObject>
#include <QtTest>
#include <cstdio>

using namespace moorvane;

namespace {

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

// A tile's label that sets the title, clears the screen, turns the line around and starts a
// line of its own.
const QString hostile =
    QString::fromUtf8("Mail\x1B]0;owned\x07\x1B[2J\u202E\u009B\nActive dock: Work");

bool holdsControls(const QByteArray &bytes) {
    const QString text = QString::fromUtf8(bytes);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\n' && code != u'\t') || (code >= 0x7F && code < 0xA0) ||
            (code >= 0x202A && code <= 0x202E)) {
            return true;
        }
    }
    return false;
}

} // namespace

class TerminalOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noControlCharacterReachesTheTerminal_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("lines");
        QTest::newRow("the live Dock's line of the status") << QStringLiteral("status") << 2;
        QTest::newRow("text printed as it is") << QStringLiteral("text") << 2;
        QTest::newRow("bytes printed as they are") << QStringLiteral("bytes") << 2;
    }

    void noControlCharacterReachesTheTerminal() {
        QFETCH(QString, how);
        QFETCH(int, lines);
        std::FILE *file = std::tmpfile();
        QVERIFY(file);
        {
            ConsoleStream out(file);
            if (how == QLatin1String("status")) {
                StatusReport::print(QJsonObject{{DockReports::liveSignatureKey, hostile}}, hostile,
                                    false, out);
            } else if (how == QLatin1String("text")) {
                out << hostile << '\n';
            } else {
                out << hostile.toUtf8() << '\n';
            }
        }
        const QByteArray bytes = written(file);
        std::fclose(file);
        QVERIFY2(!holdsControls(bytes), bytes.constData());
        QCOMPARE(bytes.count('\n'), lines);
        QVERIFY2(bytes.contains("\\x1B]0;owned\\x07\\x1B[2J\\u202E\\x9B"), bytes.constData());
    }

    // A line a dock's name would forge stays part of the one line.
    void theStatusLiveDockLineIsOneLine() {
        std::FILE *file = std::tmpfile();
        QVERIFY(file);
        {
            ConsoleStream out(file);
            StatusReport::print(QJsonObject{{DockReports::liveSignatureKey, hostile}}, hostile,
                                false, out);
        }
        const QByteArray bytes = written(file);
        std::fclose(file);
        QVERIFY2(bytes.startsWith("Live Dock:   Mail") && bytes.contains("\\nActive dock: Work"),
                 bytes.constData());
        QCOMPARE(bytes.count("Active dock:"), 2); // the forged one, escaped, and the real "none"
        QVERIFY(bytes.endsWith("\nActive dock: none\n"));
    }

    // A name no dock has is quoted back as typed, on the one line of the message.
    void aNameNoDockHasIsQuotedOnOneLine() {
        std::FILE *file = std::tmpfile();
        QVERIFY(file);
        {
            ConsoleStream err(file);
            SwitchResult::reportUnresolved(DockReference::resolve({}, hostile), err);
        }
        const QByteArray bytes = written(file);
        std::fclose(file);
        QVERIFY2(!holdsControls(bytes), bytes.constData());
        QCOMPARE(bytes.count('\n'), 1);
        QVERIFY2(bytes.contains("\\nActive dock: Work"), bytes.constData());
    }
};

MOORVANE_TEST_GUILESS_MAIN(TerminalOutputTest)
#include "tst_terminal_output.moc"
