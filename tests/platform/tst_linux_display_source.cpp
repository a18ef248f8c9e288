/*
 * Tests how LinuxDisplaySource turns a screen name and its EDID bytes into a ConnectedDisplay, how
 * DisplaySourceFactory picks a file-backed source when MOORVANE_DISPLAYS_FILE names a file, and
 * how RandrEdidReader maps RandR outputs and user monitors to EDIDs. The helpers start a private
 * Xvfb and open an xcb connection that has agreed RandR 1.5, then act as a driver or a user would:
 * setting an output's EDID property, defining a monitor, or switching mode. Because the Qt
 * platform is fixed per process, xcbScreens reruns this executable with the xcb platform on that
 * Xvfb, and the child watches the change handler as EDIDs and modes change.
 */
#include "platform/linux/desktop/DisplaySourceFactory.h"
#include "platform/linux/desktop/Edid.h"
#include "platform/linux/desktop/LinuxDisplaySource.h"
#include "platform/linux/desktop/RandrEdidReader.h"
#include "support/DisplayPrinting.h"
#include "support/EdidBlock.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/uio.h>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

using moorvane::DisplaySourceFactory;
using moorvane::LinuxDisplaySource;
using moorvane::RandrEdidReader;
using moorvane::platform::ConnectedDisplay;
using moorvane::testing::EdidBlock;
using Displays = QList<ConnectedDisplay>;
using EdidsByName = QHash<QString, QByteArray>;

// Registers the types used as QTest columns in describe_data and factory_data.
Q_DECLARE_METATYPE(moorvane::platform::ConnectedDisplay)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

using moorvane::testing::ScopedEnvironment;

namespace {

// Set in the copy of this test that runs on the X server's own Qt platform.
constexpr char childVariable[] = "MOORVANE_TEST_XCB_CHILD";

// Built with the test support's EdidBlock; dell is the ConnectedDisplay that describe must produce
// from these bytes, and the same values appear in the JSON file written in factory.
const QByteArray dellEdid = EdidBlock::make(EdidBlock::pnpId("DEL"), 0xA112, 0x4C355A30,
                                            EdidBlock::standardName("DELL U2720Q"));
const ConnectedDisplay dell{4268, 41234, 1278564912, QStringLiteral("DELL U2720Q")};
// Has no name descriptor and a serial of 0, so describe must fall back to the screen's name.
const QByteArray unnamedEdid = EdidBlock::make(EdidBlock::pnpId("GSM"), 0x5B09, 0, std::nullopt);

// Returns null unless there is exactly one screen, so the tests fail instead of checking an
// arbitrary screen.
QScreen *onlyScreen() {
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.size() == 1 ? screens.first() : nullptr;
}

// An X server of the test's own, for as long as the object lives.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;
    // Terminates and reaps the server when the object leaves scope, including after a QSKIP or a
    // failed check.
    ~Xvfb() {
        m_process.terminate();
        m_process.waitForFinished();
    }

    // The display's name (":12"), or empty when Xvfb is not installed or did not start.
    QByteArray start() {
        const QString executable = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (executable.isEmpty())
            return {};
        // The server picks a free display number and writes it to its output once it
        // accepts connections.
        m_process.start(executable, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                     QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                     QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("1024x768x24")});
        if (!m_process.waitForStarted())
            return {};
        // Waits up to 10 s for the first line or for the process to exit; an exit without output
        // leaves no line, and start then returns empty.
        if (!QTest::qWaitFor(
                [this] {
                    return m_process.canReadLine() || m_process.state() != QProcess::Running;
                },
                10000) ||
            !m_process.canReadLine())
            return {};
        // The output holds only the display number, for example "12", which becomes ":12".
        return ':' + m_process.readLine().trimmed();
    }

private:
    QProcess m_process;
};

struct XcbDisconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using XcbConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// xcb replies are allocated with malloc, so free releases them.
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

// A connection that has agreed RandR 1.5, as Qt's has.
XcbConnection connectTo(const QByteArray &display) {
    // xcb_connect always returns an object and reports failure through xcb_connection_has_error;
    // returning nullptr then disconnects it through XcbDisconnect.
    XcbConnection connection(xcb_connect(display.constData(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return nullptr;
    // A missing reply means the server did not agree RandR 1.5, and the connection is dropped.
    const ReplyPtr<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        connection.get(), xcb_randr_query_version(connection.get(), 1, 5), nullptr));
    return version ? std::move(connection) : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *connection) {
    // The first screen's root window; Xvfb is started with the single screen 0.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const auto length = static_cast<quint16>(std::strlen(name));
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Xvfb's one output, and the CRTC that shows it.
struct Output {
    xcb_randr_output_t id = 0;
    xcb_randr_crtc_t crtc = 0;
    QString name;
    // Passed to xcb_randr_set_crtc_config, which RandR refuses when the configuration's time stamp
    // is out of date.
    xcb_timestamp_t configTimestamp = 0;
};

Output firstOutput(xcb_connection_t *connection) {
    const ReplyPtr<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, rootOf(connection)),
            nullptr));
    // A default Output, with id 0 and an empty name, means no resources or no outputs; callers
    // check the name before using it.
    if (!resources || xcb_randr_get_screen_resources_current_outputs_length(resources.get()) < 1)
        return {};
    const xcb_randr_output_t output =
        xcb_randr_get_screen_resources_current_outputs(resources.get())[0];
    const ReplyPtr<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
        connection, xcb_randr_get_output_info(connection, output, resources->config_timestamp),
        nullptr));
    if (!info)
        return {};
    return {output, info->crtc,
            QString::fromUtf8(
                reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
                xcb_randr_get_output_info_name_length(info.get())),
            resources->config_timestamp};
}

// What a graphics driver does when it reads a monitor's EDID.
bool setEdid(xcb_connection_t *connection, xcb_randr_output_t output, const QByteArray &bytes,
             quint8 format = 8) {
    // Counts items in units of the format: 128 bytes at format 8 are 128 items, and at format 32
    // the same bytes are sent as 32 items of 32 bits.
    const auto items = static_cast<quint32>(bytes.size() / (format / 8));
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_randr_change_output_property_checked(
                        connection, output, atom(connection, "EDID"), XCB_ATOM_INTEGER, format,
                        XCB_PROP_MODE_REPLACE, items, bytes.constData()));
    // Only the pointer's nullness is used after this, to report success.
    std::free(error);
    return !error;
}

// What `xrandr --setmonitor name auto output` does.
bool setMonitor(xcb_connection_t *connection, const char *name, xcb_randr_output_t output) {
    // The request carries the monitor's outputs right after its description.
    std::vector<quint32> buffer(sizeof(xcb_randr_monitor_info_t) / 4 + 1);
    auto *monitor = reinterpret_cast<xcb_randr_monitor_info_t *>(buffer.data());
    monitor->name = atom(connection, name);
    monitor->nOutput = 1;
    // The monitor covers the whole 1024x768 screen that Xvfb was started with.
    monitor->width = 1024;
    monitor->height = 768;
    monitor->width_in_millimeters = 600;
    monitor->height_in_millimeters = 340;
    xcb_randr_monitor_info_outputs(monitor)[0] = output;
    // libxcb-randr 1.15's xcb_randr_set_monitor() sends a padding part it never sets, which
    // aborts at random; this is the same request with every part set.
    xcb_randr_set_monitor_request_t request{};
    request.window = rootOf(connection);
    iovec parts[4] = {}; // xcb_send_request() needs the two before the request's own
    parts[2] = {&request, sizeof request};
    parts[3] = {buffer.data(), buffer.size() * sizeof(quint32)};
    xcb_protocol_request_t protocol{};
    // The fixed request and the monitor buffer, given as the two iovecs after the reserved pair.
    protocol.count = 2;
    protocol.ext = &xcb_randr_id;
    protocol.opcode = XCB_RANDR_SET_MONITOR;
    protocol.isvoid = 1;
    const xcb_void_cookie_t cookie{
        xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol)};
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    std::free(error);
    return !error;
}

// What a monitor switching to another resolution does: the screen's geometry changes.
bool showMode(xcb_connection_t *connection, quint16 width, quint16 height) {
    const Output output = firstOutput(connection);
    const QByteArray name = QByteArray::number(width) + 'x' + QByteArray::number(height);
    xcb_randr_mode_info_t mode{};
    mode.width = width;
    mode.height = height;
    // With htotal equal to width and vtotal to height, this clock gives a 60 Hz refresh: for
    // 800x600, 60 × 800 × 600 / (800 × 600) = 60.
    mode.dot_clock = 60U * width * height;
    mode.htotal = width;
    mode.vtotal = height;
    mode.name_len = static_cast<quint16>(name.size());
    const ReplyPtr<xcb_randr_create_mode_reply_t> created(xcb_randr_create_mode_reply(
        connection,
        xcb_randr_create_mode(connection, rootOf(connection), mode,
                              static_cast<quint32>(name.size()), name.constData()),
        nullptr));
    if (!created)
        return false;
    // The error, if any, is freed without being checked; success is judged only by
    // set_crtc_config's status below.
    std::free(xcb_request_check(
        connection, xcb_randr_add_output_mode_checked(connection, output.id, created->mode)));
    // Adding a mode may change the configuration's time stamp: ask afresh.
    const xcb_timestamp_t configTimestamp = firstOutput(connection).configTimestamp;
    const ReplyPtr<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        connection,
        xcb_randr_set_crtc_config(connection, output.crtc, XCB_CURRENT_TIME, configTimestamp, 0, 0,
                                  created->mode, XCB_RANDR_ROTATION_ROTATE_0, 1, &output.id),
        nullptr));
    // A missing reply or any status other than success counts as failure.
    return set && set->status == XCB_RANDR_SET_CONFIG_SUCCESS;
}

} // namespace

class TestLinuxDisplaySource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describe_data();
    void describe();
    void offscreenScreenHasNoNumbers();
    void factory_data();
    void factory();
    void randrOutputs();
    void xcbScreens();

private:
    void xcbScreensInChild();
};

void TestLinuxDisplaySource::describe_data() {
    QTest::addColumn<QByteArray>("edid");
    QTest::addColumn<ConnectedDisplay>("expected");

    const QString screen = QStringLiteral("DP-1");
    // Rows: a name from the EDID, the screen's name when the EDID has none, and all zeros with the
    // screen's name for an empty EDID or one whose checksum does not add up.
    QTest::newRow("named monitor") << dellEdid << dell;
    QTest::newRow("unnamed monitor") << unnamedEdid << ConnectedDisplay{7789, 23305, 0, screen};
    QTest::newRow("no EDID") << QByteArray() << ConnectedDisplay{0, 0, 0, screen};
    // Flips the low bit of byte 127, the base block's checksum byte, so the block's bytes no
    // longer sum to zero.
    QTest::newRow("EDID that does not add up")
        << dellEdid.left(127) + static_cast<char>(dellEdid.at(127) ^ 1)
        << ConnectedDisplay{0, 0, 0, screen};
}

void TestLinuxDisplaySource::describe() {
    QFETCH(QByteArray, edid);
    QFETCH(ConnectedDisplay, expected);
    QCOMPARE(LinuxDisplaySource::describe(QStringLiteral("DP-1"), edid), expected);
}

void TestLinuxDisplaySource::offscreenScreenHasNoNumbers() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("Runs on the offscreen platform (QT_QPA_PLATFORM=offscreen).");
    QScreen *screen = onlyScreen();
    QVERIFY(screen);
    const LinuxDisplaySource source;
    // An offscreen screen has no EDID, so only Qt's screen name is filled in.
    QCOMPARE(source.connectedDisplays(), (Displays{{0, 0, 0, screen->name()}}));
}

void TestLinuxDisplaySource::factory_data() {
    // Unset and empty variables must both give the live source; only a non-empty value selects the
    // file.
    QTest::addColumn<std::optional<QByteArray>>("variable"); // nothing: unset
    QTest::addColumn<bool>("fromFile");

    QTest::newRow("unset") << std::optional<QByteArray>() << false;
    QTest::newRow("empty") << std::optional<QByteArray>(QByteArray()) << false;
    QTest::newRow("set") << std::optional<QByteArray>("displays.json") << true;
}

void TestLinuxDisplaySource::factory() {
    QFETCH(std::optional<QByteArray>, variable);
    QFETCH(bool, fromFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("displays.json"));
    QSaveFile save(file);
    QVERIFY(save.open(QIODevice::WriteOnly));
    save.write(
        R"([{"vendor": 4268, "model": 41234, "serial": 1278564912, "name": "DELL U2720Q"}])");
    QVERIFY(save.commit());
    // The row's placeholder is replaced by the temporary file's real path, encoded for the file
    // system.
    if (variable && !variable->isEmpty())
        variable = QFile::encodeName(file);

    const ScopedEnvironment chosen("MOORVANE_DISPLAYS_FILE", variable);
    const std::unique_ptr<moorvane::platform::DisplaySource> source =
        DisplaySourceFactory::create();
    QVERIFY(source);
    // Compares against a freshly built LinuxDisplaySource rather than a fixed list, since the live
    // source's screens depend on the platform the test runs on.
    QCOMPARE(source->connectedDisplays(),
             fromFile ? Displays{dell} : LinuxDisplaySource().connectedDisplays());
}

void TestLinuxDisplaySource::randrOutputs() {
    Xvfb server;
    const QByteArray display = server.start();
    if (display.isEmpty())
        QSKIP("Needs Xvfb to stand in for an X server with RandR outputs.");
    const XcbConnection connection = connectTo(display);
    xcb_connection_t *const x = connection.get();
    QVERIFY(x);
    const Output output = firstOutput(x);
    QVERIFY(!output.name.isEmpty());

    // A null connection gives an empty map.
    QCOMPARE(RandrEdidReader::edidsByName(nullptr), EdidsByName{});
    // Xvfb's output has no monitor behind it.
    QCOMPARE(RandrEdidReader::edidsByName(x), EdidsByName{});

    // The base block only, whatever extensions follow.
    QVERIFY(setEdid(x, output.id, dellEdid + EdidBlock::withChecksum(QByteArray(128, '\x02'))));
    QCOMPARE(RandrEdidReader::edidsByName(x), (EdidsByName{{output.name, dellEdid}}));

    // A monitor the user made of the output is a screen of its own name.
    QVERIFY(setMonitor(x, "DESK-LEFT", output.id));
    QCOMPARE(RandrEdidReader::edidsByName(x),
             (EdidsByName{{output.name, dellEdid}, {QStringLiteral("DESK-LEFT"), dellEdid}}));

    // Bytes are what an EDID is made of; anything else is not one.
    QVERIFY(setEdid(x, output.id, dellEdid, 32));
    // The same bytes sent at format 32 are rejected, and the output drops out of the map.
    QCOMPARE(RandrEdidReader::edidsByName(x), EdidsByName{});
}

void TestLinuxDisplaySource::xcbScreens() {
    // The application's platform is chosen once per process: the X server's is tried in a copy
    // of this test, started on an Xvfb of its own.
    if (qEnvironmentVariableIsSet(childVariable)) {
        xcbScreensInChild();
        return;
    }
    Xvfb server;
    const QByteArray display = server.start();
    if (display.isEmpty())
        QSKIP("Needs Xvfb to stand in for an X server with RandR outputs.");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same executable again for the xcbScreens slot only; the child sees childVariable
    // and takes the branch above.
    child.start(QCoreApplication::applicationFilePath(),
                moorvane::testing::argumentsToRunAgain({QStringLiteral("xcbScreens")}));
    // Waits up to 60 s; with merged channels, a failure message shows the child's whole output.
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

void TestLinuxDisplaySource::xcbScreensInChild() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen *screen = onlyScreen();
    QVERIFY(screen);
    const XcbConnection connection = connectTo(qgetenv("DISPLAY"));
    xcb_connection_t *const x = connection.get();
    QVERIFY(x);
    const Output output = firstOutput(x);
    // Qt names a screen after its RandR output: the name that finds the output's EDID.
    QCOMPARE(screen->name(), output.name);

    LinuxDisplaySource source;
    int calls = 0;
    Displays seen;
    bool onMainThread = true;
    // Captures by reference and records how many calls were made, the latest list and whether
    // every call ran on the main thread.
    source.setChangeHandler([&] {
        ++calls;
        seen = source.connectedDisplays();
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    });
    // Xvfb's output starts with no EDID, so the list holds zeros and the output's name.
    QCOMPARE(source.connectedDisplays(), (Displays{{0, 0, 0, output.name}}));

    // Another monitor on the same output at the same size: Qt's screen signals say nothing,
    // the X server's own notice does.
    QVERIFY(setEdid(x, output.id, dellEdid));
    QTRY_COMPARE(seen, Displays{dell});

    // And at another resolution: the first look afterwards reads the new monitor's EDID,
    // whatever was read before.
    QVERIFY(setEdid(x, output.id, unnamedEdid));
    // Needed because a changed EDID at a new size must be read again, not served from what was
    // read before.
    QVERIFY(showMode(x, 800, 600));
    QTRY_COMPARE(seen, (Displays{{7789, 23305, 0, output.name}}));
    QVERIFY(onlyScreen());
    // Confirms Qt has seen the new 800x600 geometry, not only the change handler.
    QCOMPARE(onlyScreen()->geometry().size(), QSize(800, 600));

    QVERIFY(setEdid(x, output.id, dellEdid));
    QVERIFY(showMode(x, 640, 480));
    QTRY_COMPARE(seen, Displays{dell});
    // At least one call for each of the three changes; extra calls are allowed.
    QVERIFY(calls >= 3);
    QVERIFY(onMainThread);
}

MOORVANE_TEST_MAIN(TestLinuxDisplaySource)
#include "tst_linux_display_source.moc"
