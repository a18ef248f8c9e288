// The libraries the command line starts with, as the dynamic linker reads them from the built
// program: no X11 library and no GUI. Loading and relocating libraries is most of what a quick
// command costs; the X11 code loads libxcb itself when a switch first asks the window manager.

#include "support/TestRegistry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

class CommandLineLibrariesTest : public QObject {
    Q_OBJECT

private:
    QStringList m_needed;

private Q_SLOTS:
    void initTestCase() {
        const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
        if (readelf.isEmpty()) {
            QSKIP("Needs readelf (binutils).");
        }
        QProcess process;
        process.start(readelf, {QStringLiteral("-d"), QStringLiteral(MOORVANE_BINARY)});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QString dynamic = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\).*\[([^\]]+)\])"));
        for (QRegularExpressionMatchIterator it = needed.globalMatch(dynamic); it.hasNext();) {
            m_needed.append(it.next().captured(1));
        }
        // Read right: the program does need QtCore.
        QVERIFY2(m_needed.contains(QStringLiteral("libQt6Core.so.6")),
                 qPrintable(m_needed.join(QStringLiteral(", "))));
    }

    void noneIsLinked_data() {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("Xlib") << QStringLiteral("libX11");
        QTest::newRow("xcb") << QStringLiteral("libxcb");
        QTest::newRow("Qt GUI") << QStringLiteral("libQt6Gui");
        QTest::newRow("Qt Widgets") << QStringLiteral("libQt6Widgets");
    }

    void noneIsLinked() {
        QFETCH(QString, prefix);
        for (const QString &library : std::as_const(m_needed)) {
            QVERIFY2(!library.startsWith(prefix), qPrintable(library));
        }
    }
};

MOORVANE_TEST_GUILESS_MAIN(CommandLineLibrariesTest)
#include "tst_command_line_libraries.moc"
