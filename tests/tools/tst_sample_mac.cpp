/*
 * Runs the sample-making tool and the make-sample script on fresh temporary folders, then checks
 * what they leave behind. It expects application bundles that LinuxBundleInspector and
 * LinuxWorkspace resolve, a Dock preference file read back through DockApplicator, a JSON file of
 * two profiles decoded by LibraryCodec, and a library listed by the built binary. Each test makes
 * its own sample, so no state passes between tests. The repair tests damage one part of a made
 * sample, run the tool again and expect a one-line report, then expect a third run to print
 * nothing.
 */
#include "core/dock/DockApplicator.h"
#include "core/dock/DockKeys.h"
#include "core/json/LibraryCodec.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "sample/SampleCatalog.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace moorvane;
using namespace moorvane::sample;

namespace {

// Both paths are fixed at build time by macros; the tool takes the sample folder as its only
// argument.
const QString sampleMaker = QStringLiteral(MOORVANE_TOOLS_DIR "/moorvane-sample-mac");
const QString makeSampleScript = QStringLiteral(MOORVANE_SOURCE_DIR "/scripts/make-sample.sh");

// Result of one child process; status is -1 only in a default-constructed value, since run fills
// it from exitCode.
struct Run {
    int status = -1;
    QString output;
    QString errors;
};

// Waits at most 60000 ms; on timeout the process is killed and reaped so that its exit code and
// whatever output it buffered can still be read. Callers compare the status with 0, so a killed
// run fails their check.
Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// Points the Dock plist, the application search folder and the XDG data and config homes at paths
// inside the sample, and removes the session bus address from what the binary is given.
QProcessEnvironment sampleEnvironment(const QString &sample) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"),
                       sample + QStringLiteral("/com.apple.dock.plist"));
    environment.insert(QStringLiteral("MOORVANE_APPLICATION_DIRS"),
                       sample + QStringLiteral("/Applications"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), sample + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), sample + QStringLiteral("/config"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SampleMacTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every sample application is a bundle Moorvane finds and reads, with its icon and a
    // program of its own inside.
    void bundlesAreRealApplications() {
        // QTemporaryDir removes the folder with its contents when the test returns, so each test
        // starts from a folder the tool has not yet filled.
        QTemporaryDir sample;
        const Run made = run(sampleMaker, {sample.path()});
        QCOMPARE(made.status, 0);
        // Only a first run on an empty folder prints the "Made" message; a rerun on a complete
        // sample prints nothing, as mendsWhatIsMissing checks.
        QVERIFY2(made.output.startsWith(QStringLiteral("Made the sample Mac in ")),
                 qPrintable(made.output));

        const QString applications = sample.path() + QStringLiteral("/Applications");
        const LinuxBundleInspector bundles;
        const LinuxWorkspace workspace({applications});
        // The catalogue count is pinned, so this test fails whenever an app is added to or removed
        // from SampleCatalog.
        QCOMPARE(SampleCatalog::apps().size(), 16);
        for (const SampleApp &app : SampleCatalog::apps()) {
            const QString bundle = applications + QLatin1Char('/') + app.bundleFolderName();
            QCOMPARE(bundles.bundleIdentifier(bundle), app.identifier());
            // The workspace must map each identifier back to this exact bundle path, which fails
            // if two catalogue apps share an identifier.
            QCOMPARE(workspace.applicationPath(app.identifier()), bundle);
            const std::optional<QString> icon = bundles.iconFile(bundle);
            QVERIFY2(icon, qPrintable(app.name));
            // An unreadable icon loads as a null QImage of size 0x0 and fails this comparison.
            QCOMPARE(QImage(*icon).size(), QSize(256, 256));
            const QFileInfo program(bundle + QStringLiteral("/Contents/MacOS/") +
                                    app.executableName());
            // The program must be a regular executable file, not a symlink.
            QVERIFY(program.isFile() && program.isExecutable() && !program.isSymLink());
        }
    }

    // The Dock starts with applications and a spacer of each fixed kind, both folders and a
    // link, all of them pointing into the sample.
    void dockPreferencesPointIntoTheSample() {
        QTemporaryDir sample;
        QCOMPARE(run(sampleMaker, {sample.path()}).status, 0);

        const QString applications = sample.path() + QStringLiteral("/Applications");
        PlistFileDockPreferenceDomain domain(sample.path() +
                                             QStringLiteral("/com.apple.dock.plist"));
        const LinuxBundleInspector bundles;
        const LinuxWorkspace workspace({applications});
        LinuxProcessRunner processes;
        // Built on the Linux helpers over the sample's plist; an empty preferencesProblem means
        // the file was read without a problem.
        const DockApplicator dock(domain, bundles, workspace, processes);
        QCOMPARE(dock.preferencesProblem(), QString());

        QStringList tileTypes;
        const PlistValue stored = dock.readRawPersistentApps();
        // A tile with no type member, or a non-string one, adds an empty string, so tileTypes
        // keeps one entry per stored tile for the count comparison below.
        for (const PlistNode &tile : stored.node().elements()) {
            tileTypes.append(tile.member(DockKeys::tileType).toString().value_or(QString()));
        }
        QVERIFY(tileTypes.contains(DockKeys::spacerTile));
        QVERIFY(tileTypes.contains(DockKeys::smallSpacerTile));
        const QList<DockItem> items = dock.readPinnedItems();
        // Equal counts mean readPinnedItems dropped no stored tile, spacers included.
        QCOMPARE(items.size(), tileTypes.size());
        for (const DockItem &item : items) {
            if (item.kind == DockItem::Kind::application) {
                // section(..., 0, -2) drops the last path component, so
                // /tmp/x/Applications/Mail.app gives /tmp/x/Applications; each application
                // bookmark must sit directly in the sample's Applications folder.
                QCOMPARE(item.bookmarkPath->section(QLatin1Char('/'), 0, -2), applications);
                QCOMPARE(bundles.bundleIdentifier(*item.bookmarkPath), item.bundleIdentifier);
            }
        }
        QStringList others;
        for (const DockOtherItem &item : dock.readOtherItems()) {
            others.append(item.title());
            // Only items that carry a path are checked, and each such path must be an existing
            // directory.
            if (item.path) {
                QVERIFY2(QFileInfo(*item.path).isDir(), qPrintable(*item.path));
            }
        }
        // QCOMPARE on lists checks order as well as content.
        QCOMPARE(others, (QStringList{QStringLiteral("Documents"), QStringLiteral("Downloads"),
                                      QStringLiteral("Debian")}));
        QCOMPARE(dock.readAppearance().tileSize, 52.0);
    }

    // The docks to import differ: one quits the others, one opens an application at an
    // address; every application they name is in the sample.
    void docksToImportDiffer() {
        QTemporaryDir sample;
        QCOMPARE(run(sampleMaker, {sample.path()}).status, 0);
        QString error;
        const std::optional<DockLibrary> docks = LibraryCodec::decodeLibrary(
            contentsOf(sample.path() + QStringLiteral("/sample-docks.json")), &error);
        QVERIFY2(docks, qPrintable(error));
        // Profile order is fixed: index 0 is taken as the work dock and index 1 as the play dock.
        QCOMPARE(docks->profiles.size(), 2);
        const DockProfile &work = docks->profiles.at(0);
        const DockProfile &play = docks->profiles.at(1);
        QCOMPARE(work.quitOthersOnSwitch, true);
        QCOMPARE(play.quitOthersOnSwitch, false);
        // appearance is dereferenced without a check, so both profiles must carry one.
        QVERIFY(work.appearance->position != play.appearance->position);
        QVERIFY(work.appearance->tileSize != play.appearance->tileSize);
        QVERIFY(work.layoutSignature() != play.layoutSignature());
        // Finds the first play item marked to open when used; a missing flag counts as false.
        const auto opening =
            std::find_if(play.items.cbegin(), play.items.cend(),
                         [](const DockItem &item) { return item.opensWhenUsed.value_or(false); });
        QVERIFY(opening != play.items.cend());
        QVERIFY(!opening->openTarget->isEmpty());
        const LinuxWorkspace workspace({sample.path() + QStringLiteral("/Applications")});
        for (const DockProfile &dock : docks->profiles) {
            for (const DockItem &item : dock.items) {
                // bundleIdentifier is dereferenced for every application item, so each one must
                // have it set.
                if (item.kind == DockItem::Kind::application) {
                    QVERIFY(workspace.applicationPath(*item.bundleIdentifier));
                }
            }
        }
    }

    // Making it again mends what was damaged, says so, and leaves the rest.
    void mendsWhatIsMissing_data() {
        // damaged is relative to the sample root, emptied truncates that file instead of deleting
        // it, and said is the single report line expected.
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QString>("said");
        // A deleted bundle is reported with all three of its parts restored, in the order
        // Info.plist, program, icon.
        QTest::newRow("a bundle deleted")
            << QStringLiteral("Applications/Notes.app") << false
            << QStringLiteral("Mended the sample Mac: Notes.app (Info.plist, program, icon)");
        QTest::newRow("a program deleted")
            << QStringLiteral("Applications/Chat.app/Contents/MacOS/chat") << false
            << QStringLiteral("Mended the sample Mac: Chat.app (program)");
        QTest::newRow("an icon deleted")
            << QStringLiteral("Applications/Maps.app/Contents/Resources/AppIcon.png") << false
            << QStringLiteral("Mended the sample Mac: Maps.app (icon)");
        QTest::newRow("the preference file emptied")
            << QStringLiteral("com.apple.dock.plist") << true
            << QStringLiteral("Mended the sample Mac: the Dock's preference file");
        QTest::newRow("a folder deleted")
            << QStringLiteral("home/Downloads") << false
            << QStringLiteral("Mended the sample Mac: the Downloads folder");
    }
    void mendsWhatIsMissing() {
        QFETCH(QString, damaged);
        QFETCH(bool, emptied);
        QFETCH(QString, said);
        QTemporaryDir sample;
        QCOMPARE(run(sampleMaker, {sample.path()}).status, 0);
        const QString path = sample.path() + QLatin1Char('/') + damaged;
        // The emptied case is tested first because it applies to a file; directories need
        // removeRecursively, since QFile::remove deletes only files.
        if (emptied) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (QFileInfo(path).isDir()) {
            QVERIFY(QDir(path).removeRecursively());
        } else {
            QVERIFY(QFile::remove(path));
        }
        const Run mended = run(sampleMaker, {sample.path()});
        QCOMPARE(mended.status, 0);
        // The report must be exactly one line, ending in a newline.
        QCOMPARE(mended.output, said + QLatin1Char('\n'));
        // A mended file must be non-empty; a mended folder only needs to exist, because a
        // directory's size says nothing about its contents.
        QVERIFY(QFileInfo(path).size() > 0 || QFileInfo(path).isDir());
        // A third run finds nothing to mend and must print nothing.
        QCOMPARE(run(sampleMaker, {sample.path()}).output, QString());
    }

    // What a run wrote to the Dock stays: only an empty file is replaced.
    void keepsTheDockAsARunLeftIt() {
        QTemporaryDir sample;
        QCOMPARE(run(sampleMaker, {sample.path()}).status, 0);
        const QString path = sample.path() + QStringLiteral("/com.apple.dock.plist");
        // A minimal binary plist holding only a tile size of 30; the tool must leave any non-empty
        // preference file byte for byte.
        PlistValue changed = PlistValue::dictionary();
        changed.setMember(DockKeys::tileSize, PlistValue::integer(30));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed.toBinary());
        file.close();
        QCOMPARE(run(sampleMaker, {sample.path()}).output, QString());
        QCOMPARE(contentsOf(path), changed.toBinary());
    }

    // The library has the Dock as it is and the two docks imported; a library that exists
    // is never replaced, however it was edited.
    void libraryHasThreeDocks() {
        QTemporaryDir sample;
        // Runs the script through bash with the build directory and the sample; its stderr is
        // shown if it fails.
        const Run made = run(QStringLiteral("bash"),
                             {makeSampleScript, QStringLiteral(MOORVANE_BUILD_DIR), sample.path()});
        QVERIFY2(made.status == 0, qPrintable(made.errors));
        const QProcessEnvironment environment = sampleEnvironment(sample.path());
        const Run listed =
            run(QStringLiteral(MOORVANE_BINARY), {QStringLiteral("list")}, environment);
        QCOMPARE(listed.status, 0);
        // Empty lines are skipped, so a trailing newline does not count as a fourth dock.
        const QStringList lines = listed.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).contains(QStringLiteral("Main")));
        QVERIFY(lines.at(1).contains(QStringLiteral("Work")));
        QVERIFY(lines.at(2).contains(QStringLiteral("Play")));
        QCOMPARE(
            run(QStringLiteral(MOORVANE_BINARY), {QStringLiteral("current")}, environment).output,
            QStringLiteral("Main\n"));

        // The library lives under the data folder that sampleEnvironment set as XDG_DATA_HOME.
        const QString library = sample.path() + QStringLiteral("/data/Moorvane/library.json");
        QByteArray edited = contentsOf(library);
        // Renames a dock by rewriting its quoted name in the raw JSON; the rerun must keep the
        // edited bytes unchanged.
        edited.replace("\"Play\"", "\"Games\"");
        QFile file(library);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edited);
        file.close();
        const Run again =
            run(QStringLiteral("bash"),
                {makeSampleScript, QStringLiteral(MOORVANE_BUILD_DIR), sample.path()});
        QCOMPARE(again.status, 0);
        // A rerun on a complete sample with an existing library prints nothing.
        QCOMPARE(again.output, QString());
        QCOMPARE(contentsOf(library), edited);
    }
};

MOORVANE_TEST_GUILESS_MAIN(SampleMacTest)
#include "tst_sample_mac.moc"
