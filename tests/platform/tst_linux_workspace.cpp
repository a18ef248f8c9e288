/*
 * Tests LinuxWorkspace and ApplicationIndex against real temporary folders, real processes and,
 * when available, a private X server: looking up .app bundles by identifier across the configured
 * folders, keeping that index current as the tree changes, mapping running processes to bundles,
 * ending and activating them, and launching bundle executables with their targets passed as single
 * arguments. init gives each test a fresh temporary folder. startSleeper puts the processes it
 * starts in m_processes, and cleanup kills and reaps them before that folder is removed. Running
 * bundles get identifiers prefixed with this process's id through runningId, so ours() can ignore
 * processes that belong to other runs. The X11 test uses xcb directly and acts as the window
 * manager.
 */
#include "platform/linux/system/ApplicationIndex.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "plist/PlistValue.h"
#include "support/AgedFolders.h"
#include "support/BundleFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

using moorvane::LinuxWorkspace;
using moorvane::PlistValue;
using RunningApplication = moorvane::platform::Workspace::RunningApplication;

using moorvane::testing::ageFolders;
using moorvane::testing::InfoFormat;
using moorvane::testing::ScopedEnvironment;
using moorvane::testing::writeBundle;
using moorvane::testing::writeFile;

namespace {

// What happens to the application folders between two lookups.
enum class TreeChange { addBundle, addNestedBundle, createFolder, removeBundle, replaceBundle };

// Truncated plist text that cannot be parsed; it stands for an Info.plist that does not read.
const QByteArray malformedInfo("<plist><dict><key>CFBundle");

// A null argument leaves its key out, so infoWith(QString()) gives a bundle with no identifier; an
// empty but non-null string would still set the key.
PlistValue infoWith(const QString &identifier, const QString &executable = {}) {
    PlistValue info = PlistValue::dictionary();
    if (!identifier.isNull()) {
        info.setMember(QStringLiteral("CFBundleIdentifier"), PlistValue::string(identifier));
    }
    if (!executable.isNull()) {
        info.setMember(QStringLiteral("CFBundleExecutable"), PlistValue::string(executable));
    }
    return info;
}

// Writes the bytes as they are rather than through PlistValue, which is the only way to get a
// malformed Info.plist onto disk.
bool writeInfo(const QString &bundle, const QByteArray &bytes) {
    return writeFile(bundle + QStringLiteral("/Contents/Info.plist"), bytes);
}

// Adds execute bits for owner, group and others to whatever permissions the new file received;
// returns false if either the write or the permission change fails.
bool writeScript(const QString &path, const QByteArray &text) {
    return writeFile(path, text) &&
           QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner |
                                           QFile::ExeGroup | QFile::ExeOther);
}

// Builds a QStringList from UTF-8 literals, which keeps the data rows short.
QStringList names(std::initializer_list<const char *> items) {
    QStringList list;
    for (const char *item : items) {
        list.append(QString::fromUtf8(item));
    }
    return list;
}

// Identifiers of running test applications are this process's own, so that two runs of the
// test at once never see, or stop, each other's processes.
QString runningId(const QString &name) {
    // For a process id of 4321 and the name "twice" this gives "t4321.twice"; runningId("") is the
    // bare prefix "t4321." that ours() matches against.
    return QStringLiteral("t%1.").arg(QCoreApplication::applicationPid()) + name;
}
QString runningId(const char *name) {
    return runningId(QString::fromUtf8(name));
}

// The applications this run may have started: its own identifiers, and those without one.
QList<RunningApplication> ours(const QList<RunningApplication> &listed) {
    // Applications without an identifier are kept because nothing shows whose they are; the tests
    // therefore compare counts before and after a start rather than absolute counts.
    QList<RunningApplication> kept;
    std::copy_if(listed.cbegin(), listed.cend(), std::back_inserter(kept),
                 [](const RunningApplication &app) {
                     return !app.bundleIdentifier ||
                            app.bundleIdentifier->startsWith(runningId(""));
                 });
    return kept;
}

// Counts by RunningApplication equality, so an entry matches only if both its identifier and its
// regular flag are the same.
qsizetype occurrences(const QList<RunningApplication> &listed, const RunningApplication &app) {
    return std::count(listed.cbegin(), listed.cend(), app);
}

// Used as the deleter of a unique_ptr, so the X connection is closed on every way out of a test,
// including QSKIP and failed checks.
struct XcbDisconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// Blocks for the server's reply; with only_if_exists set to 0 the atom is created if it does not
// exist yet. A missing reply yields atom 0, and the reply is released with free because xcb
// allocates it with malloc.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name) {
    const auto length = static_cast<quint16>(std::strlen(name));
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{0};
    std::free(reply);
    return atom;
}

// Replaces the whole property with 32-bit items; the length passed is the number of items, not a
// byte count.
void setCardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                  xcb_atom_t type, const QList<quint32> &values) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<quint32>(values.size()), values.constData());
}

// Waits until the server has handled everything sent on the connection so far.
void roundTrip(xcb_connection_t *connection) {
    // Fetching the input focus is a cheap request whose reply can only come after every earlier
    // request on the connection. This makes properties and windows created here visible to the
    // workspace's own connection before it asks for them.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

class TestLinuxWorkspace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaultApplicationFolders_data();
    void defaultApplicationFolders();
    void lookup_data();
    void lookup();
    void unreadableFolderIsSkipped();
    void lookupSeesChanges_data();
    void lookupSeesChanges();
    void unchangedTreeIsNotReadAgain();
    void changeInSameClockTickIsSeen();
    void linksBackIntoWalkedFoldersAreNotFollowed();
    void oversizedInfoIsNotReadForLookup();

    void runningBundle_data();
    void runningBundle();
    void regularOrAgent_data();
    void regularOrAgent();
    void terminateAsksEveryInstanceToQuit();
    void anotherUsersProcessIsLeftAlone();
    void dockProcessesAreThoseNamedDock();
    void activateRunningInstance();
    void activateRaisesWindowsOfFirstInstance();
    void ownBundleIdentifier();

    void openApplicationStartsExecutableAtHome();
    void openPassesTargetAsOneArgument_data();
    void openPassesTargetAsOneArgument();
    void openWithTouchCreatesFile();
    void refusesExecutableOutsideBundle_data();
    void refusesExecutableOutsideBundle();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // A bundle whose executable is a copy of /bin/sleep, started with "30".
    QProcess *startSleeper(const QString &executable);
    // A launch record of the recording executable, once complete; empty until then.
    QStringList record(const QString &name) const;

    // Held by pointer so that init can create a new folder for each test and cleanup can delete it
    // once the processes inside it have ended.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns every process started by the test; cleanup ends them all.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestLinuxWorkspace::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Processes are killed and reaped before the folder goes, so no copy of sleep outlives its test
// and keeps running out its 30 seconds.
void TestLinuxWorkspace::cleanup() {
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        process->kill();
        process->waitForFinished();
    }
    m_processes.clear();
    m_dir.reset();
}

// /bin/sleep is copied only when nothing exists at the path yet, so two calls with the same path
// start two instances of one executable. Any failed step returns nullptr, which callers check.
QProcess *TestLinuxWorkspace::startSleeper(const QString &executable) {
    if (!QFileInfo::exists(executable) &&
        (!QDir().mkpath(QFileInfo(executable).path()) ||
         !QFile::copy(QStringLiteral("/bin/sleep"), executable))) {
        return nullptr;
    }
    auto process = std::make_unique<QProcess>();
    process->start(executable, {QStringLiteral("30")});
    if (!process->waitForStarted()) {
        return nullptr;
    }
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// The recording scripts write a .part file and then rename it, so this sees either no file or a
// complete one. Splitting "0\n/tmp/x\n" gives ["0", "/tmp/x", ""], and the trailing empty item is
// dropped.
QStringList TestLinuxWorkspace::record(const QString &name) const {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last line's end
    return lines;
}

void TestLinuxWorkspace::defaultApplicationFolders_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("expected"); // empty: the usual folders

    QTest::newRow("unset") << false << QByteArray() << QStringList();
    QTest::newRow("empty") << true << QByteArray() << QStringList();
    QTest::newRow("one") << true << QByteArray("/opt/apps")
                         << QStringList{QStringLiteral("/opt/apps")};
    // Splitting on ':' gives five parts; the three empty ones are dropped, and the space inside
    // "My Apps" is kept.
    QTest::newRow("empty parts ignored")
        << true << QByteArray(":/opt/apps::/srv/My Apps:")
        << QStringList{QStringLiteral("/opt/apps"), QStringLiteral("/srv/My Apps")};
}

void TestLinuxWorkspace::defaultApplicationFolders() {
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, expected);
    // HOME is fixed so that the default list ends with a predictable home Applications folder.
    ScopedEnvironment home("HOME", "/home/someone");
    ScopedEnvironment folders("MOORVANE_APPLICATION_DIRS", value);
    // The variable is created and then removed, so that "unset" is tested as truly absent rather
    // than empty.
    if (!set) {
        qunsetenv("MOORVANE_APPLICATION_DIRS");
    }
    if (expected.isEmpty()) {
        expected =
            QStringList{QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
                        QStringLiteral("/System/Applications/Utilities"),
                        QStringLiteral("/home/someone/Applications")};
    }
    QCOMPARE(LinuxWorkspace::defaultApplicationFolders(), expected);
}

// Rows share one tree built in lookup(): "first", a "missing" folder that never exists, then
// "second".
void TestLinuxWorkspace::lookup_data() {
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("expected"); // relative to the temporary folder; null: none

    QTest::newRow("top level, xml") << "t.alpha"
                                    << "first/Alpha.app";
    QTest::newRow("one deep, binary") << "t.beta"
                                      << "first/Group/Beta.app";
    // Gamma lies two folders below a searched folder and is not found; one level of subfolder is
    // searched.
    QTest::newRow("two deep") << "t.gamma" << QString();
    // Bundles inside another bundle are not searched.
    QTest::newRow("inside a bundle") << "t.inner" << QString();
    // Broken.app sorts before Charlie.app and has an unreadable Info.plist; the search must go on
    // past it.
    QTest::newRow("after a malformed info") << "t.charlie"
                                            << "first/Charlie.app";
    // Shared.app is nested in the first folder yet beats the top-level copy in the second, so the
    // folders are searched one after another.
    QTest::newRow("first folder wins") << "t.shared"
                                       << "first/Group/Shared.app";
    QTest::newRow("only in a later folder") << "t.later"
                                            << "second/Later.app";
    // Dup-b is written before Dup-a, but Dup-a is found because names are sorted before searching,
    // not taken in creation order.
    QTest::newRow("names sorted in a folder") << "t.dup"
                                              << "second/Dup-a.app";
    // 'Z' (0x5A) sorts before 'a' (0x61), so Zed.app comes before apple.app even though a
    // case-blind order would put it last.
    QTest::newRow("code-point order") << "t.case"
                                      << "second/Zed.app";
    // Group sorts before Zed and is searched where it sorts, so Order.app inside it wins over
    // first/Zed.app, which has the same identifier.
    QTest::newRow("subfolder before later name") << "t.order"
                                                 << "first/Group/Order.app";
    // The answer is the link's own path inside the searched folder, not the target under
    // "elsewhere".
    QTest::newRow("linked bundle") << "t.linked"
                                   << "first/Linked.app";
    // Folders whose names start with a dot are searched too.
    QTest::newRow("hidden subfolder") << "t.hidden"
                                      << "second/.hidden/Hidden.app";
    // Only folders named .app count; Plugin.bundle has a valid identifier and is still ignored.
    QTest::newRow("not a .app") << "t.plugin" << QString();
    QTest::newRow("empty identifier") << "" << QString();
    QTest::newRow("unknown") << "t.unknown" << QString();
}

void TestLinuxWorkspace::lookup() {
    QFETCH(QString, identifier);
    QFETCH(QString, expected);
    const auto bundle = [this](const QString &relative, const QString &id,
                               InfoFormat format = InfoFormat::xml) {
        return writeBundle(path(relative), infoWith(id), format);
    };
    QVERIFY(bundle(QStringLiteral("first/Alpha.app"), QStringLiteral("t.alpha")));
    QVERIFY(bundle(QStringLiteral("first/Alpha.app/Contents/Resources/Inner.app"),
                   QStringLiteral("t.inner")));
    QVERIFY(bundle(QStringLiteral("first/Group/Beta.app"), QStringLiteral("t.beta"),
                   InfoFormat::binary));
    QVERIFY(bundle(QStringLiteral("first/Group/Deeper/Gamma.app"), QStringLiteral("t.gamma")));
    // Empty.app, written next, has no identifier at all, which the search must also pass over.
    QVERIFY(writeInfo(path(QStringLiteral("first/Broken.app")), malformedInfo));
    QVERIFY(bundle(QStringLiteral("first/Charlie.app"), QStringLiteral("t.charlie")));
    QVERIFY(bundle(QStringLiteral("first/Empty.app"), QString()));
    QVERIFY(bundle(QStringLiteral("first/Group/Shared.app"), QStringLiteral("t.shared"),
                   InfoFormat::binary));
    QVERIFY(bundle(QStringLiteral("second/Shared.app"), QStringLiteral("t.shared")));
    QVERIFY(bundle(QStringLiteral("second/Later.app"), QStringLiteral("t.later")));
    QVERIFY(bundle(QStringLiteral("second/Dup-b.app"), QStringLiteral("t.dup")));
    QVERIFY(bundle(QStringLiteral("second/Dup-a.app"), QStringLiteral("t.dup")));
    QVERIFY(bundle(QStringLiteral("second/apple.app"), QStringLiteral("t.case")));
    QVERIFY(bundle(QStringLiteral("second/Zed.app"), QStringLiteral("t.case")));
    QVERIFY(bundle(QStringLiteral("first/Group/Order.app"), QStringLiteral("t.order")));
    QVERIFY(bundle(QStringLiteral("first/Zed.app"), QStringLiteral("t.order")));
    QVERIFY(bundle(QStringLiteral("elsewhere/Real.app"), QStringLiteral("t.linked")));
    QVERIFY(bundle(QStringLiteral("second/.hidden/Hidden.app"), QStringLiteral("t.hidden")));
    QVERIFY(bundle(QStringLiteral("first/Plugin.bundle"), QStringLiteral("t.plugin")));
    QVERIFY(QFile::link(path(QStringLiteral("elsewhere/Real.app")),
                        path(QStringLiteral("first/Linked.app"))));
    // Links that lead nowhere or back up the tree must not trap the search.
    QVERIFY(QFile::link(path(QStringLiteral("first/Loop")), path(QStringLiteral("first/Loop"))));
    QVERIFY(QFile::link(path(QStringLiteral("second/Ping")), path(QStringLiteral("second/Pong"))));
    QVERIFY(QFile::link(path(QStringLiteral("second/Pong")), path(QStringLiteral("second/Ping"))));
    // Up leads back to the folder that holds it, and Dangling.app has a bundle name but no target.
    QVERIFY(QFile::link(path(QStringLiteral("first")), path(QStringLiteral("first/Up"))));
    QVERIFY(
        QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("first/Dangling.app"))));

    // The folders reach the default-constructed workspace through the environment variable; the
    // missing folder between them must be skipped without ending the search.
    const QStringList folders{path(QStringLiteral("first")), path(QStringLiteral("missing")),
                              path(QStringLiteral("second"))};
    const ScopedEnvironment chosen("MOORVANE_APPLICATION_DIRS",
                                   folders.join(QLatin1Char(':')).toUtf8());
    const LinuxWorkspace workspace;
    const std::optional<QString> found = workspace.applicationPath(identifier);
    QCOMPARE(found.has_value(), !expected.isNull());
    if (found) {
        QCOMPARE(*found, path(expected));
    }
    // Answered from the index this time: the same answer.
    QCOMPARE(workspace.applicationPath(identifier), found);
}

// With every permission removed, "locked" cannot be listed; the lookup must skip it and still
// search "open".
void TestLinuxWorkspace::unreadableFolderIsSkipped() {
    if (::geteuid() == 0) {
        QSKIP("Permissions do not bind root; a missing folder covers the same path in lookup().");
    }
    QVERIFY(writeBundle(path(QStringLiteral("locked/Sub/Hidden.app")),
                        infoWith(QStringLiteral("t.locked"))));
    QVERIFY(
        writeBundle(path(QStringLiteral("open/Visible.app")), infoWith(QStringLiteral("t.open"))));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("locked")), QFile::Permissions()));
    const LinuxWorkspace workspace({path(QStringLiteral("locked")), path(QStringLiteral("open"))});
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.open")),
             path(QStringLiteral("open/Visible.app")));
    QVERIFY(!workspace.applicationPath(QStringLiteral("t.locked")));
    // Permissions are given back so the temporary folder can be deleted afterwards.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestLinuxWorkspace::lookupSeesChanges_data() {
    QTest::addColumn<TreeChange>("change");
    // Each change is tried on a tree whose folders were just written and on one made old with
    // ageFolders, so detection is tested with both recent and long-past folder times.
    QTest::addColumn<bool>("aged"); // the tree was last written long before the first lookup

    for (const bool aged : {false, true}) {
        const char *const when = aged ? "old tree" : "fresh tree";
        QTest::addRow("bundle added, %s", when) << TreeChange::addBundle << aged;
        QTest::addRow("bundle added in subfolder, %s", when) << TreeChange::addNestedBundle << aged;
        QTest::addRow("searched folder created, %s", when) << TreeChange::createFolder << aged;
        QTest::addRow("bundle removed, %s", when) << TreeChange::removeBundle << aged;
        QTest::addRow("bundle replaced, %s", when) << TreeChange::replaceBundle << aged;
    }
}

void TestLinuxWorkspace::lookupSeesChanges() {
    QFETCH(TreeChange, change);
    QFETCH(bool, aged);
    const QString kept = path(QStringLiteral("apps/Group/Kept.app"));
    const QString old = path(QStringLiteral("apps/Group/Old.app"));
    QVERIFY(writeBundle(kept, infoWith(QStringLiteral("t.kept"))));
    QVERIFY(writeBundle(old, infoWith(QStringLiteral("t.old"))));
    if (aged) {
        QVERIFY(ageFolders(m_dir->path()));
    }
    // "later" does not exist at the first lookup; in the createFolder case, writing the bundle
    // creates it.
    const LinuxWorkspace workspace({path(QStringLiteral("apps")), path(QStringLiteral("later"))});
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.kept")), kept);
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.old")), old);
    // These first lookups build the index, so the answers after the change show whether it
    // noticed.
    QVERIFY(!workspace.applicationPath(QStringLiteral("t.new")));

    QString added;
    switch (change) {
    case TreeChange::addBundle:
        added = path(QStringLiteral("apps/New.app"));
        break;
    case TreeChange::addNestedBundle:
        added = path(QStringLiteral("apps/Group/New.app"));
        break;
    case TreeChange::createFolder:
        added = path(QStringLiteral("later/New.app"));
        break;
    case TreeChange::removeBundle:
        QVERIFY(QDir(old).removeRecursively());
        break;
    case TreeChange::replaceBundle:
        // Another bundle moved in under the same name, as an update installer does.
        QVERIFY(writeBundle(path(QStringLiteral("staging/Old.app")),
                            infoWith(QStringLiteral("t.new"))));
        // The old bundle is removed before the rename so that the new one takes its exact path.
        QVERIFY(QDir(old).removeRecursively());
        QVERIFY(QDir().rename(path(QStringLiteral("staging/Old.app")), old));
        added = old;
        break;
    }
    // replaceBundle has already written its bundle, and removeBundle adds none.
    if (!added.isEmpty() && change != TreeChange::replaceBundle) {
        QVERIFY(writeBundle(added, infoWith(QStringLiteral("t.new"))));
    }

    QCOMPARE(workspace.applicationPath(QStringLiteral("t.new")),
             added.isEmpty() ? std::nullopt : std::optional<QString>(added));
    // After a remove or a replace, t.old must no longer be answered from the index.
    const bool oldGone = change == TreeChange::removeBundle || change == TreeChange::replaceBundle;
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.old")),
             oldGone ? std::nullopt : std::optional<QString>(old));
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.kept")), kept);
}

void TestLinuxWorkspace::unchangedTreeIsNotReadAgain() {
    const QString bundle = path(QStringLiteral("apps/Sub/Editor.app"));
    QVERIFY(writeBundle(bundle, infoWith(QStringLiteral("t.before"))));
    // Aging the tree puts the folder times in the past before the first lookup.
    QVERIFY(ageFolders(m_dir->path()));
    const LinuxWorkspace workspace({path(QStringLiteral("apps"))});
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.before")), bundle);

    // Rewriting a file in place leaves every folder's time alone: the index keeps the
    // identifier it read, which shows that no Info.plist was read again.
    QVERIFY(writeBundle(bundle, infoWith(QStringLiteral("t.after"))));
    // The lookup is repeated three times, including misses for t.after, to show that asking for an
    // unknown identifier does not make the index read the tree again either.
    for (int lookup = 0; lookup < 3; ++lookup) {
        QCOMPARE(workspace.applicationPath(QStringLiteral("t.before")), bundle);
        QVERIFY(!workspace.applicationPath(QStringLiteral("t.after")));
    }

    // Any change to a searched subfolder makes it read everything again.
    QVERIFY(QDir().mkpath(path(QStringLiteral("apps/Sub/Notes"))));
    // The new folder changes the time of Sub, so Editor.app is read again and now shows its new
    // identifier.
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.after")), bundle);
    QVERIFY(!workspace.applicationPath(QStringLiteral("t.before")));
}

void TestLinuxWorkspace::changeInSameClockTickIsSeen() {
    // File systems that stamp with a coarse clock give a folder written twice within one tick
    // the same time both times. A folder stamped in the future stands for one written in the
    // tick of the reading, on any file system.
    const QString folder = path(QStringLiteral("apps"));
    QVERIFY(
        writeBundle(path(QStringLiteral("apps/First.app")), infoWith(QStringLiteral("t.first"))));
    // Thirty seconds ahead, with 5000 nanoseconds, for both access and change times.
    const timespec soon{::time(nullptr) + 30, 5000};
    const timespec times[2] = {soon, soon};
    const auto restamp = [&] {
        return ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0) == 0;
    };
    QVERIFY(restamp());
    const LinuxWorkspace workspace({folder});
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.first")),
             path(QStringLiteral("apps/First.app")));

    QVERIFY(
        writeBundle(path(QStringLiteral("apps/Second.app")), infoWith(QStringLiteral("t.second"))));
    // The restamp gives the folder exactly the time it had at the first lookup. Second.app can
    // only be found if a time that is not yet past is never taken as proof that nothing changed.
    QVERIFY(restamp());
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.second")),
             path(QStringLiteral("apps/Second.app")));
}

void TestLinuxWorkspace::linksBackIntoWalkedFoldersAreNotFollowed() {
    // Links in an Applications folder to itself, and a second application folder that is a
    // link to the first: each would list every bundle again.
    QVERIFY(writeBundle(path(QStringLiteral("apps/Alpha.app")), infoWith(QStringLiteral("t.a"))));
    QVERIFY(writeBundle(path(QStringLiteral("apps/Beta.app")), infoWith(QStringLiteral("t.b"))));
    QVERIFY(
        writeBundle(path(QStringLiteral("apps/Group/Gamma.app")), infoWith(QStringLiteral("t.g"))));
    // Twenty links, Loop01 to Loop20, each pointing back at apps; arg pads n to two digits with
    // '0'.
    for (int n = 1; n <= 20; ++n) {
        QVERIFY(QFile::link(path(QStringLiteral("apps")),
                            path(QStringLiteral("apps/Loop%1").arg(n, 2, 10, QLatin1Char('0')))));
    }
    QVERIFY(QFile::link(path(QStringLiteral("apps/Group")), path(QStringLiteral("apps/Yet"))));
    QVERIFY(QFile::link(path(QStringLiteral("apps")), path(QStringLiteral("alias"))));

    // The index is used directly because only it reports how many bundles were read.
    moorvane::ApplicationIndex index({path(QStringLiteral("apps")), path(QStringLiteral("alias"))});
    QCOMPARE(index.path(QStringLiteral("t.a")), path(QStringLiteral("apps/Alpha.app")));
    QCOMPARE(index.path(QStringLiteral("t.g")), path(QStringLiteral("apps/Group/Gamma.app")));
    QVERIFY(!index.path(QStringLiteral("t.unknown")));
    // Three bundles, each read once: following the Loop links, Yet or the alias folder would have
    // read them again.
    QCOMPARE(index.bundlesRead(), 3);
}

void TestLinuxWorkspace::oversizedInfoIsNotReadForLookup() {
    // A valid Info.plist padded far beyond any real one is skipped, not read; its neighbour is
    // found all the same.
    PlistValue huge = infoWith(QStringLiteral("t.huge"));
    // The padding alone holds maximumInfoSize one-byte characters, so together with the rest of
    // the plist the file is larger than the limit.
    huge.setMember(QStringLiteral("Padding"),
                   PlistValue::string(QString(moorvane::ApplicationIndex::maximumInfoSize, u'x')));
    QVERIFY(writeBundle(path(QStringLiteral("apps/Huge.app")), huge));
    QVERIFY(
        writeBundle(path(QStringLiteral("apps/Small.app")), infoWith(QStringLiteral("t.small"))));
    const LinuxWorkspace workspace({path(QStringLiteral("apps"))});
    QVERIFY(!workspace.applicationPath(QStringLiteral("t.huge")));
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.small")),
             path(QStringLiteral("apps/Small.app")));
}

void TestLinuxWorkspace::runningBundle_data() {
    QTest::addColumn<QString>("executable");     // where the process's executable lies
    QTest::addColumn<QStringList>("bundles");    // given the running identifier of their name
    QTest::addColumn<QStringList>("malformed");  // given an Info.plist that does not read
    QTest::addColumn<QString>("expected");       // the listed bundle's name; null: none
    QTest::addColumn<bool>("withoutIdentifier"); // listed, but its bundle has no identifier

    // Rows give the executable's path, the bundles to create, and the name whose running
    // identifier should be listed.
    QTest::newRow("application") << "Sleeper.app/Contents/MacOS/Sleeper" << names({"Sleeper.app"})
                                 << QStringList() << "Sleeper" << false;
    // The innermost enclosing bundle with a readable identifier is reported, here Inner rather
    // than Outer.
    QTest::newRow("helper inside an application")
        << "Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/helper"
        << names({"Outer.app", "Outer.app/Contents/Helpers/Inner.app"}) << QStringList() << "Inner"
        << false;
    QTest::newRow("tool of an application")
        << "Outer.app/Contents/Resources/bin/tool" << names({"Outer.app"}) << QStringList()
        << "Outer" << false;
    // Plain.app has no Info.plist and Broken.app an unreadable one, so the search goes outward to
    // Outer.
    QTest::newRow("inner folder without info")
        << "Outer.app/Contents/Plain.app/Contents/MacOS/helper" << names({"Outer.app"})
        << QStringList() << "Outer" << false;
    QTest::newRow("inner folder with malformed info")
        << "Outer.app/Contents/Broken.app/Contents/MacOS/helper" << names({"Outer.app"})
        << names({"Outer.app/Contents/Broken.app"}) << "Outer" << false;
    // An unreadable outermost bundle and a folder not named .app are both not listed at all.
    QTest::newRow("malformed info") << "Broken.app/Contents/MacOS/Broken" << QStringList()
                                    << names({"Broken.app"}) << QString() << false;
    QTest::newRow("folder not named .app")
        << "Loose/Contents/MacOS/Loose" << names({"Loose"}) << QStringList() << QString() << false;
    // A bundle with no identifier is still listed, with an empty identifier.
    QTest::newRow("bundle without identifier")
        << "Anonymous.app/Contents/MacOS/Anonymous" << QStringList() << QStringList() << QString()
        << true;
}

void TestLinuxWorkspace::runningBundle() {
    QFETCH(QString, executable);
    QFETCH(QStringList, bundles);
    QFETCH(QStringList, malformed);
    QFETCH(QString, expected);
    QFETCH(bool, withoutIdentifier);
    for (const QString &bundle : std::as_const(bundles)) {
        // completeBaseName turns "Outer.app/Contents/Helpers/Inner.app" into "Inner", the same
        // name the expected column uses.
        const QString name = QFileInfo(bundle).completeBaseName();
        QVERIFY(writeBundle(path(bundle), infoWith(runningId(name))));
    }
    for (const QString &bundle : std::as_const(malformed)) {
        QVERIFY(writeInfo(path(bundle), malformedInfo));
    }
    if (withoutIdentifier) {
        QVERIFY(writeBundle(path(QStringLiteral("Anonymous.app")), infoWith(QString())));
    }
    // No application folders are given, so the bundle can only be found from the process's
    // executable path.
    const LinuxWorkspace workspace(QStringList{});
    const QList<RunningApplication> before = workspace.runningApplications();
    QVERIFY(startSleeper(path(executable)));
    const QList<RunningApplication> after = workspace.runningApplications();

    // Only this run's applications count: other users of the machine start and stop theirs.
    const qsizetype added = ours(after).size() - ours(before).size();
    if (!expected.isNull()) {
        // Exactly one entry with the expected identifier, marked regular.
        QCOMPARE(occurrences(after, RunningApplication{runningId(expected), true}), 1);
        QCOMPARE(added, 1);
    } else if (withoutIdentifier) {
        // Other runs may also have processes without an identifier, so the count is compared with
        // the one taken before the start.
        const RunningApplication anonymous{std::nullopt, true};
        QCOMPARE(occurrences(after, anonymous), occurrences(before, anonymous) + 1);
        QCOMPARE(added, 1);
    } else {
        QCOMPARE(added, 0);
    }
}

// Either key marks the application as not regular when its value counts as true.
void TestLinuxWorkspace::regularOrAgent_data() {
    QTest::addColumn<QString>("key"); // null: no flag
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("regular");

    const QString agent = QStringLiteral("LSUIElement");
    const QString background = QStringLiteral("LSBackgroundOnly");
    QTest::newRow("no flag") << QString() << QVariant() << true;
    QTest::newRow("agent true") << agent << QVariant(true) << false;
    QTest::newRow("agent false") << agent << QVariant(false) << true;
    // Any non-zero integer counts as true, including -1.
    QTest::newRow("agent 1") << agent << QVariant(qint64(1)) << false;
    QTest::newRow("agent -1") << agent << QVariant(qint64(-1)) << false;
    QTest::newRow("agent 0") << agent << QVariant(qint64(0)) << true;
    QTest::newRow("agent \"1\"") << agent << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("agent \"YES\"") << agent << QVariant(QStringLiteral("YES")) << false;
    QTest::newRow("agent \"yes\"") << agent << QVariant(QStringLiteral("yes")) << false;
    QTest::newRow("agent \"True\"") << agent << QVariant(QStringLiteral("True")) << false;
    // Among strings, "1" and case variants of yes and true count as true; "0", "NO", "2" and "
    // yes" with a leading space do not.
    QTest::newRow("agent \"0\"") << agent << QVariant(QStringLiteral("0")) << true;
    QTest::newRow("agent \"NO\"") << agent << QVariant(QStringLiteral("NO")) << true;
    QTest::newRow("agent \"2\"") << agent << QVariant(QStringLiteral("2")) << true;
    QTest::newRow("agent \" yes\"") << agent << QVariant(QStringLiteral(" yes")) << true;
    QTest::newRow("background true") << background << QVariant(true) << false;
    QTest::newRow("background \"true\"") << background << QVariant(QStringLiteral("true")) << false;
    QTest::newRow("background 0") << background << QVariant(qint64(0)) << true;
}

void TestLinuxWorkspace::regularOrAgent() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, regular);
    PlistValue info = infoWith(runningId("flagged"));
    if (!key.isNull()) {
        // The value's type picks the plist type: bool becomes boolean, qint64 becomes integer and
        // anything else becomes string; the Info.plist is then written in binary form.
        switch (value.typeId()) {
        case QMetaType::Bool:
            info.setMember(key, PlistValue::boolean(value.toBool()));
            break;
        case QMetaType::LongLong:
            info.setMember(key, PlistValue::integer(value.toLongLong()));
            break;
        default:
            info.setMember(key, PlistValue::string(value.toString()));
            break;
        }
    }
    QVERIFY(writeBundle(path(QStringLiteral("Flagged.app")), info, InfoFormat::binary));
    QVERIFY(startSleeper(path(QStringLiteral("Flagged.app/Contents/MacOS/Flagged"))));
    const QList<RunningApplication> running = LinuxWorkspace(QStringList{}).runningApplications();
    // Listed once with the expected flag and never with the opposite one.
    QCOMPARE(occurrences(running, RunningApplication{runningId("flagged"), regular}), 1);
    QCOMPARE(occurrences(running, RunningApplication{runningId("flagged"), !regular}), 0);
}

void TestLinuxWorkspace::terminateAsksEveryInstanceToQuit() {
    QVERIFY(writeBundle(path(QStringLiteral("Twice.app")), infoWith(runningId("twice"))));
    QVERIFY(writeBundle(path(QStringLiteral("Other.app")), infoWith(runningId("other"))));
    // Both instances run the same copied executable, so they share one bundle and one identifier.
    QProcess *first = startSleeper(path(QStringLiteral("Twice.app/Contents/MacOS/Twice")));
    QProcess *second = startSleeper(path(QStringLiteral("Twice.app/Contents/MacOS/Twice")));
    QProcess *other = startSleeper(path(QStringLiteral("Other.app/Contents/MacOS/Other")));
    QVERIFY(first && second && other);

    LinuxWorkspace workspace(QStringList{});
    // Listed in ascending process id order.
    const QList<RunningApplication> running = workspace.runningApplications();
    const RunningApplication twice{runningId("twice"), true};
    const RunningApplication otherApp{runningId("other"), true};
    QCOMPARE(occurrences(running, twice), 2);
    // indexOf gives the first occurrence, so Other comes before Twice exactly when its process id
    // is below both of Twice's ids.
    const bool otherFirst = other->processId() < std::min(first->processId(), second->processId());
    const auto otherAt = running.indexOf(otherApp);
    QCOMPARE(otherAt < running.indexOf(twice), otherFirst);

    workspace.terminate(runningId("twice"));
    for (QProcess *ended : {first, second}) {
        QVERIFY(ended->waitForFinished(10000));
        // The test expects QProcess to report a crash exit whose code is the number of the signal
        // that ended the process.
        QCOMPARE(ended->exitStatus(), QProcess::CrashExit);
        QCOMPARE(ended->exitCode(), SIGTERM);
    }
    QCOMPARE(other->state(), QProcess::Running);
    QCOMPARE(occurrences(workspace.runningApplications(), twice), 0);

    // Nothing of that name left: asking again is harmless.
    workspace.terminate(runningId("twice"));
    workspace.terminate(runningId("unknown"));
    // Repeated and unknown requests must leave Other running.
    QVERIFY(!other->waitForFinished(200));
}

// What `killall Dock` ends, and nothing else: a process whose name merely begins with it is
// another program.
void TestLinuxWorkspace::dockProcessesAreThoseNamedDock() {
    // Both are copies of sleep, named Dock and Docker, under "bin".
    QProcess *dock = startSleeper(path(QStringLiteral("bin/Dock")));
    QProcess *docker = startSleeper(path(QStringLiteral("bin/Docker")));
    QVERIFY(dock && docker);
    LinuxWorkspace workspace(QStringList{});

    const QList<qint64> running = workspace.dockProcessIds();
    QVERIFY(running.contains(dock->processId()));
    QVERIFY(!running.contains(docker->processId()));
    // The ids must come back in ascending order.
    QVERIFY(std::is_sorted(running.cbegin(), running.cend()));

    const qint64 ended = dock->processId();
    dock->kill();
    QVERIFY(dock->waitForFinished());
    // Once killed and reaped, the ended process is no longer listed.
    QVERIFY(!workspace.dockProcessIds().contains(ended));
}

void TestLinuxWorkspace::anotherUsersProcessIsLeftAlone() {
    if (::geteuid() != 0) {
        QSKIP("Starting a process as another user needs root.");
    }
    // The other user must reach the executable inside the private temporary folder.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                     QFile::ReadOther | QFile::ExeOther));
    QVERIFY(writeBundle(path(QStringLiteral("Shared.app")), infoWith(runningId("shared"))));
    const QString executable = path(QStringLiteral("Shared.app/Contents/MacOS/Shared"));
    QVERIFY(QDir().mkpath(QFileInfo(executable).path()));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), executable));
    // The child switches its group before its user: after giving up root it could no longer change
    // its group. Exit code 127 marks a failed switch, which the check just after the start would
    // catch.
    constexpr uid_t nobody = 65534;
    auto process = std::make_unique<QProcess>();
    process->setChildProcessModifier([] {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(127);
        }
    });
    process->start(executable, {QStringLiteral("30")});
    QVERIFY(process->waitForStarted());
    QProcess *foreign = process.get();
    m_processes.push_back(std::move(process));
    // The Shared bundle's executable now runs as another user: it must not be listed, activated or
    // ended.
    QVERIFY(!foreign->waitForFinished(100)); // it did become the other user

    LinuxWorkspace workspace(QStringList{});
    QCOMPARE(
        occurrences(workspace.runningApplications(), RunningApplication{runningId("shared"), true}),
        0);
    QVERIFY(!workspace.activateRunningInstance(runningId("shared")));
    workspace.terminate(runningId("shared"));
    // The process has to survive the request to end it.
    QVERIFY(!foreign->waitForFinished(300));
}

void TestLinuxWorkspace::activateRunningInstance() {
    // Without a display nothing is raised, but the answer is the same.
    const ScopedEnvironment noDisplay("DISPLAY", QByteArray());
    QVERIFY(writeBundle(path(QStringLiteral("Front.app")), infoWith(runningId("front"))));
    LinuxWorkspace workspace(QStringList{});
    // Before any instance runs, activation reports false.
    QVERIFY(!workspace.activateRunningInstance(runningId("front")));
    QProcess *running = startSleeper(path(QStringLiteral("Front.app/Contents/MacOS/Front")));
    QVERIFY(running);
    QVERIFY(workspace.activateRunningInstance(runningId("front")));
    QVERIFY(!workspace.activateRunningInstance(runningId("unknown")));
    // Activation must not disturb the process it found.
    QCOMPARE(running->state(), QProcess::Running);
}

void TestLinuxWorkspace::activateRaisesWindowsOfFirstInstance() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        QSKIP("Needs Xvfb to stand in for a display.");
    }
    QProcess server;
    // -displayfd 1 makes the server pick a free display and print its number on standard output;
    // -nolisten tcp keeps it to local connections.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("64x64x24")});
    QVERIFY(server.waitForStarted());
    // The guard stops the server on every way out, including QSKIP and failed checks.
    const auto stopServer = qScopeGuard([&server] {
        server.terminate();
        server.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine() || server.state() != QProcess::Running, 10000);
    // A printed "99" becomes ":99"; the size check shows a number was actually read.
    const QByteArray display = ':' + server.readLine().trimmed();
    QVERIFY(display.size() > 1);

    QVERIFY(writeBundle(path(QStringLiteral("Windows.app")), infoWith(runningId("windows"))));
    QProcess *a = startSleeper(path(QStringLiteral("Windows.app/Contents/MacOS/Windows")));
    QProcess *b = startSleeper(path(QStringLiteral("Windows.app/Contents/MacOS/Windows")));
    QVERIFY(a && b);
    // Process ids as 32-bit cardinals, the form the _NET_WM_PID property takes.
    const auto lowest = static_cast<quint32>(std::min(a->processId(), b->processId()));
    const auto highest = static_cast<quint32>(std::max(a->processId(), b->processId()));

    // The test plays the window manager: it alone may redirect the root's children.
    int screenNumber = 0;
    const XcbConnection connection(xcb_connect(display.constData(), &screenNumber));
    xcb_connection_t *const x = connection.get();
    QCOMPARE(xcb_connection_has_error(x), 0);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    // Only one client may select substructure redirect on the root window, so an error here means
    // another window manager already holds it.
    const quint32 redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t *error = xcb_request_check(
        x, xcb_change_window_attributes_checked(x, screen->root, XCB_CW_EVENT_MASK, &redirect));
    if (error) {
        std::free(error);
        QSKIP("Another window manager runs on this display.");
    }
    const xcb_atom_t clientList = internAtom(x, "_NET_CLIENT_LIST");
    const xcb_atom_t windowPid = internAtom(x, "_NET_WM_PID");
    const xcb_atom_t activeWindow = internAtom(x, "_NET_ACTIVE_WINDOW");
    QList<xcb_window_t> windows;
    // Three windows owned by the lowest, highest and again the lowest id: the first instance owns
    // windows 0 and 2.
    for (const quint32 owner : {lowest, highest, lowest}) {
        const xcb_window_t window = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        setCardinals(x, window, windowPid, XCB_ATOM_CARDINAL, {owner});
        windows.append(window);
    }
    // The windows and their properties must exist on the server before the workspace connects.
    roundTrip(x);
    const ScopedEnvironment useDisplay("DISPLAY", display);
    LinuxWorkspace workspace(QStringList{});

    // Before the window manager lists its clients there is nothing to raise.
    QVERIFY(workspace.activateRunningInstance(runningId("windows")));
    roundTrip(x);
    // Requests sent to the root window reach this connection because it selected redirect, so no
    // event here means none was sent.
    QVERIFY(!xcb_poll_for_event(x));

    // Lists the three windows in the order they were created.
    setCardinals(x, screen->root, clientList, XCB_ATOM_WINDOW,
                 {windows.at(0), windows.at(1), windows.at(2)});
    roundTrip(x);
    QVERIFY(workspace.activateRunningInstance(runningId("windows")));

    QList<xcb_window_t> asked;
    const auto collect = [&] {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            // The high bit of response_type marks events sent by another client, which these are,
            // so it is masked off before comparing.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                // Only 32-bit _NET_ACTIVE_WINDOW messages whose first data item is 2 are
                // collected.
                if (message->type == activeWindow && message->format == 32 &&
                    message->data.data32[0] == 2) {
                    asked.append(message->window);
                }
            }
            std::free(event);
        }
        return asked.size() >= 2;
    };
    // Waits until two requests arrive; the round trip and the second collect then catch any that
    // came later, so extra requests would also fail the comparison.
    QTRY_VERIFY_WITH_TIMEOUT(collect(), 5000);
    roundTrip(x);
    collect();
    // Exactly the first instance's windows, in client-list order; the window of the higher process
    // id is not asked for.
    QCOMPARE(asked, (QList<xcb_window_t>{windows.at(0), windows.at(2)}));
}

void TestLinuxWorkspace::ownBundleIdentifier() {
    // A copy of this test inside a bundle runs this function only, and says what it found.
    const QByteArray expected = qgetenv("MOORVANE_TEST_OWN_BUNDLE");
    // When the variable is set, this process is the copy started below, running inside Self.app.
    const std::optional<QString> own = LinuxWorkspace(QStringList{}).ownBundleIdentifier();
    if (!expected.isEmpty()) {
        QCOMPARE(own, std::optional<QString>(QString::fromUtf8(expected)));
        return;
    }
    // The test executable does not lie inside a bundle, so it has no identifier of its own.
    QVERIFY(!own);

    const QString bundle = path(QStringLiteral("Self.app"));
    QVERIFY(writeBundle(bundle, infoWith(QStringLiteral("t.self"))));
    const QString copy = bundle + QStringLiteral("/Contents/MacOS/Self");
    QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
    // The running test binary itself is copied in as the bundle's executable.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MOORVANE_TEST_OWN_BUNDLE"), QStringLiteral("t.self"));
    child.setProcessEnvironment(environment);
    child.start(copy,
                moorvane::testing::argumentsToRunAgain({QStringLiteral("ownBundleIdentifier")}));
    QVERIFY(child.waitForFinished(60000));
    // The child's output is shown if it fails, since its own checks ran out of sight.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardOutput().constData());
}

void TestLinuxWorkspace::openApplicationStartsExecutableAtHome() {
    const ScopedEnvironment home("HOME", QFile::encodeName(m_dir->path()));
    const QString bundle = path(QStringLiteral("Recorder.app"));
    QVERIFY(
        writeBundle(bundle, infoWith(QStringLiteral("t.recorder"), QStringLiteral("Recorder"))));
    // The script records its argument count and its physical working directory; writing to .part
    // and then renaming lets record() see only a complete file.
    QVERIFY(writeScript(bundle + QStringLiteral("/Contents/MacOS/Recorder"),
                        "#!/bin/sh\n"
                        "{ echo \"$#\"; pwd -P; } > \"$HOME/launch.part\"\n"
                        "mv \"$HOME/launch.part\" \"$HOME/launch\"\n"));
    LinuxWorkspace(QStringList{}).openApplication(bundle);
    // The test waits for the record rather than relying on the call to wait for the launch.
    QTRY_VERIFY_WITH_TIMEOUT(!record(QStringLiteral("launch")).isEmpty(), 5000);
    // No arguments, and the working directory is HOME, compared in canonical form because pwd -P
    // resolves links.
    QCOMPARE(record(QStringLiteral("launch")),
             (QStringList{QStringLiteral("0"), QDir(m_dir->path()).canonicalPath()}));
}

void TestLinuxWorkspace::openPassesTargetAsOneArgument_data() {
    QTest::addColumn<QString>("fileName"); // non-null: a file URL to this name in the home folder
    QTest::addColumn<QUrl>("url");         // otherwise this address
    QTest::addColumn<QString>("expected"); // null: the file's local path

    QTest::newRow("file with spaces and accents") << "report final é.txt" << QUrl() << QString();
    // Passed through a shell, this name would create a file called pwned, which is checked for at
    // the end.
    QTest::newRow("file named like shell code")
        << "$(touch pwned); `touch pwned` 'q' \"d\" *" << QUrl() << QString();
    QTest::newRow("web address") << QString()
                                 << QUrl(QStringLiteral("https://example.com/a b/ü?q=1&r=é#part"))
                                 << "https://example.com/a%20b/%C3%BC?q=1&r=%C3%A9#part";
    QTest::newRow("mail address") << QString() << QUrl(QStringLiteral("mailto:me@example.com"))
                                  << "mailto:me@example.com";
}

void TestLinuxWorkspace::openPassesTargetAsOneArgument() {
    QFETCH(QString, fileName);
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    const ScopedEnvironment home("HOME", QFile::encodeName(m_dir->path()));
    const QString bundle = path(QStringLiteral("Viewer.app"));
    QVERIFY(writeBundle(bundle, infoWith(QStringLiteral("t.viewer"), QStringLiteral("Viewer"))));
    QVERIFY(writeScript(bundle + QStringLiteral("/Contents/MacOS/Viewer"),
                        "#!/bin/sh\n"
                        "{ echo \"$#\"; printf '%s\\n' \"$@\"; } > \"$HOME/open.part\"\n"
                        "mv \"$HOME/open.part\" \"$HOME/open\"\n"));
    if (!fileName.isNull()) {
        // A file URL is passed as its local path, not as a URL.
        url = QUrl::fromLocalFile(path(fileName));
        expected = path(fileName);
    }
    LinuxWorkspace(QStringList{}).open(url, bundle);
    QTRY_VERIFY_WITH_TIMEOUT(!record(QStringLiteral("open")).isEmpty(), 5000);
    // Exactly one argument, equal to the expected target.
    QCOMPARE(record(QStringLiteral("open")), (QStringList{QStringLiteral("1"), expected}));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("pwned"))));
}

void TestLinuxWorkspace::openWithTouchCreatesFile() {
    const QString bundle = path(QStringLiteral("Toucher.app"));
    QVERIFY(writeBundle(bundle, infoWith(QStringLiteral("t.toucher"), QStringLiteral("Toucher"))));
    QVERIFY(QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")));
    // touch, installed as the bundle's executable, creates the file named in its argument, spaces
    // and all.
    QVERIFY(QFile::copy(QStringLiteral("/usr/bin/touch"),
                        bundle + QStringLiteral("/Contents/MacOS/Toucher")));
    const QString marker = path(QStringLiteral("marker file"));
    LinuxWorkspace(QStringList{}).open(QUrl::fromLocalFile(marker), bundle);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 5000);
}

void TestLinuxWorkspace::refusesExecutableOutsideBundle_data() {
    QTest::addColumn<QVariant>("executable"); // CFBundleExecutable; invalid: no such key
    QTest::addColumn<QString>("placed");      // where a runnable program lies, in the bundle
    QTest::addColumn<bool>("malformed");      // the Info.plist does not read

    // Every row places a script that would create "started" at the spot a careless resolution
    // could reach; ../../evil from Contents/MacOS points at the bundle's top folder.
    QTest::newRow("leaves the bundle") << QVariant(QStringLiteral("../../evil")) << "evil" << false;
    QTest::newRow("leaves the folder")
        << QVariant(QStringLiteral("../Resources/tool")) << "Contents/Resources/tool" << false;
    // Names with a folder part are refused even when they stay inside Contents/MacOS, and so are
    // absolute paths.
    QTest::newRow("subfolder") << QVariant(QStringLiteral("bin/tool")) << "Contents/MacOS/bin/tool"
                               << false;
    QTest::newRow("absolute") << QVariant(QStringLiteral("/bin/true")) << "Contents/MacOS/bin/true"
                              << false;
    // Empty, "." and ".." names are refused.
    QTest::newRow("empty") << QVariant(QString()) << "Contents/MacOS/x" << false;
    QTest::newRow("dot") << QVariant(QStringLiteral(".")) << "Contents/MacOS/x" << false;
    QTest::newRow("dot dot") << QVariant(QStringLiteral("..")) << "Contents/MacOS/x" << false;
    // With the key missing, no file is guessed, even though Contents/MacOS/tool exists.
    QTest::newRow("missing key") << QVariant() << "Contents/MacOS/tool" << false;
    // An integer is not taken as the file name "1".
    QTest::newRow("not a string") << QVariant(qint64(1)) << "Contents/MacOS/1" << false;
    QTest::newRow("no such file") << QVariant(QStringLiteral("tool")) << "Contents/MacOS/other"
                                  << false;
    // A folder named tool is not something to start.
    QTest::newRow("a folder") << QVariant(QStringLiteral("tool")) << "Contents/MacOS/tool/x"
                              << false;
    QTest::newRow("malformed info")
        << QVariant(QStringLiteral("tool")) << "Contents/MacOS/tool" << true;
}

void TestLinuxWorkspace::refusesExecutableOutsideBundle() {
    QFETCH(QVariant, executable);
    QFETCH(QString, placed);
    QFETCH(bool, malformed);
    const ScopedEnvironment home("HOME", QFile::encodeName(m_dir->path()));
    const QString bundle = path(QStringLiteral("Suspect.app"));
    PlistValue info = infoWith(QStringLiteral("t.suspect"));
    if (executable.typeId() == QMetaType::LongLong) {
        info.setMember(QStringLiteral("CFBundleExecutable"),
                       PlistValue::integer(executable.toLongLong()));
    } else if (executable.isValid()) {
        info.setMember(QStringLiteral("CFBundleExecutable"),
                       PlistValue::string(executable.toString()));
    }
    // The malformed row writes only unreadable bytes as its Info.plist.
    QVERIFY(malformed ? writeInfo(bundle, malformedInfo) : writeBundle(bundle, info));
    const QByteArray recorder = "#!/bin/sh\ntouch \"$HOME/started\"\n";
    QVERIFY(writeScript(bundle + QLatin1Char('/') + placed, recorder));
    // A well-formed bundle started after the refused requests shows when they would have run.
    const QString sentinel = path(QStringLiteral("Sentinel.app"));
    QVERIFY(writeBundle(sentinel, infoWith(QStringLiteral("t.sentinel"), QStringLiteral("S"))));
    QVERIFY(writeScript(sentinel + QStringLiteral("/Contents/MacOS/S"),
                        "#!/bin/sh\ntouch \"$HOME/sentinel\"\n"));

    // The refused requests are made before the sentinel's launch, so they would have had their
    // chance by the time the sentinel has run.
    LinuxWorkspace workspace(QStringList{});
    workspace.openApplication(bundle);
    workspace.open(QUrl::fromLocalFile(path(QStringLiteral("document"))), bundle);
    workspace.openApplication(sentinel);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path(QStringLiteral("sentinel"))), 5000);
    // A further 200 ms of grace before checking that nothing created "started".
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("started"))));
}

MOORVANE_TEST_GUILESS_MAIN(TestLinuxWorkspace)
#include "tst_linux_workspace.moc"
