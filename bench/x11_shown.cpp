// Tells from the X server itself when a program's tray item or window is on screen, for the
// start-up and memory benchmarks of the tray application (startup_vs_bare.sh).
//
//   x11_shown launch (--tray | --window TITLE) [--record FILE] -- PROGRAM [ARGUMENT...]
//       starts PROGRAM, waits until it shows, appends the milliseconds from the start to FILE,
//       then ends it with SIGTERM and waits for it to exit
//   x11_shown wait (--tray | --window TITLE) --pid PID
//       waits until the running process PID shows
//   x11_shown close --window TITLE --pid PID
//       asks that window to close as its close button would (WM_DELETE_WINDOW) and waits
//       until it is off screen
//
// A tray item counts as shown once the tray has taken its window in (it has a parent other
// than the root) and it is viewable; a window, once it is a viewable top-level window with
// that title. Windows are told apart by _NET_WM_PID, so the tray's own windows never count.
// Events, not polling: the time read is the time the X server mapped the window.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Bound on every wait for an event; waitFor gives up and reports nothing once it passes.
constexpr auto giveUpAfter = std::chrono::seconds(60);

// xcb hands out replies and events allocated with malloc, so they must be released with free.
struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
// Owns one xcb reply or event and frees it on scope exit, including on the early returns.
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// A tray item when tray is set; otherwise a top-level window whose title equals title exactly.
struct Target {
    bool tray = false;
    std::string title;
};

// Exits with 2, the same code usage() gives, so a script can tell a tool failure from a measured
// result.
[[noreturn]] void fail(const std::string &message) {
    std::fprintf(stderr, "x11_shown: %s\n", message.c_str());
    std::exit(2);
}

class Server {
public:
    // Connects to the display named by DISPLAY and uses the first screen's root; any failure here
    // is fatal before anything is watched.
    Server()
        : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection)) {
            fail("cannot reach the X server");
        }
        // Atoms are interned once here, so the per-window queries below need no extra round trips.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
        m_protocolsAtom = atom("WM_PROTOCOLS");
        m_deleteAtom = atom("WM_DELETE_WINDOW");
    }
    ~Server() { xcb_disconnect(m_connection); }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Handed to poll() so waitFor can sleep until the server sends something.
    int fd() const { return xcb_get_file_descriptor(m_connection); }
    xcb_window_t root() const { return m_root; }

    // New top-level windows are reported on the root; what then happens to each (mapped,
    // taken into the tray, renamed) is reported on the window itself.
    void watchRoot() { selectEvents(m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY); }
    // Structure events report map, unmap, reparent and destroy; property changes catch a title set
    // after the window was mapped.
    void watch(xcb_window_t window) {
        selectEvents(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    }

    // Depth-first walk of the whole tree, root excluded; a window that vanished before its query
    // returns no reply and is skipped with its subtree.
    std::vector<xcb_window_t> allWindows() {
        std::vector<xcb_window_t> windows;
        std::vector<xcb_window_t> pending{m_root};
        while (!pending.empty()) {
            const xcb_window_t window = pending.back();
            pending.pop_back();
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
            if (!tree) {
                continue;
            }
            const xcb_window_t *children = xcb_query_tree_children(tree.get());
            const int count = xcb_query_tree_children_length(tree.get());
            for (int i = 0; i < count; ++i) {
                windows.push_back(children[i]);
                pending.push_back(children[i]);
            }
        }
        return windows;
    }

    // The cheap pid test comes first; a window without _NET_WM_PID gets -1, which never equals the
    // positive pids the callers pass.
    bool shows(xcb_window_t window, const Target &target, pid_t pid) {
        if (pidOf(window) != pid || !isViewable(window)) {
            return false;
        }
        const std::optional<xcb_window_t> parent = parentOf(window);
        if (!parent) {
            return false;
        }
        // For a tray item any parent but the root counts, since the tray has reparented it into
        // its own window.
        if (target.tray) {
            return *parent != m_root;
        }
        // A window counts only as a direct child of the root, with an exact title match.
        return *parent == m_root && nameOf(window) == target.title;
    }

    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, as a window manager sends for a
    // close button.
    void askToClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocolsAtom;
        message.data.data32[0] = m_deleteAtom;
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the X server delivers the event to the client that created the
        // window, that is, the program itself.
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    // False for an unmapped window, one under an unmapped ancestor, or one that no longer exists,
    // since then no attributes come back.
    bool isViewable(xcb_window_t window) {
        Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Null once the server has gone; every event is handed over, and new windows watched.
    Reply<xcb_generic_event_t> nextEvent() {
        // Non-blocking: an empty queue returns null, and only a broken connection turns that into
        // a failure.
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(m_connection));
        if (!event && xcb_connection_has_error(m_connection)) {
            fail("lost the X server");
        }
        // Masking with 0x7f clears the bit that marks events sent with SendEvent, so those are
        // recognised too. Each new window is watched at once, so its later map, reparent and title
        // events arrive.
        if (event && (event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            watch(reinterpret_cast<xcb_create_notify_event_t *>(event.get())->window);
        }
        return event;
    }

    void flush() { xcb_flush(m_connection); }

private:
    // With only_if_exists set to 0 the server creates the atom if it is absent, so a missing reply
    // means the request itself failed.
    xcb_atom_t atom(const char *name) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        if (!reply) {
            fail(std::string("no atom ") + name);
        }
        return reply->atom;
    }

    void selectEvents(xcb_window_t window, uint32_t mask) {
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    }

    // Asks for one 32-bit CARDINAL; anything of another format or length is treated as having no
    // pid.
    pid_t pidOf(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
            return -1;
        }
        return static_cast<pid_t>(
            *static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
    }

    // Prefers the UTF-8 _NET_WM_NAME and falls back to the legacy WM_NAME; up to 256 32-bit units,
    // so titles over 1024 bytes are cut. Returns an empty string when neither is set.
    std::string nameOf(xcb_window_t window) {
        const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{m_nameAtom, m_utf8Atom},
                                                           {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
        for (const auto &[property, type] : names) {
            Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 256),
                nullptr));
            if (reply && xcb_get_property_value_length(reply.get()) > 0) {
                return {static_cast<const char *>(xcb_get_property_value(reply.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
            }
        }
        return {};
    }

    // Empty when the window is gone, which shows() treats as not shown.
    std::optional<xcb_window_t> parentOf(xcb_window_t window) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        return tree->parent;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_nameAtom = 0;
    xcb_atom_t m_utf8Atom = 0;
    xcb_atom_t m_protocolsAtom = 0;
    xcb_atom_t m_deleteAtom = 0;
};

// Names the window an event is about, so waitFor checks only that one; any other event type gives
// XCB_NONE and is ignored.
xcb_window_t windowOf(const xcb_generic_event_t &event) {
    switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY:
        return reinterpret_cast<const xcb_create_notify_event_t &>(event).window;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t &>(event).window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t &>(event).window;
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t &>(event).window;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t &>(event).window;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window;
    default:
        return XCB_NONE;
    }
}

// Waits until `until` holds for some window, asking again only about a window an event names.
// `alive` is asked between events, so that a program that ended is not waited for.
template <typename Holds, typename Alive>
std::optional<xcb_window_t> waitFor(Server &server, Holds until, Alive alive) {
    // Watching comes before the scan, and the flush sends it: a window that shows before the scan
    // is found by it, and one that shows after produces an event.
    for (const xcb_window_t window : server.allWindows()) {
        server.watch(window);
    }
    server.flush();
    for (const xcb_window_t window : server.allWindows()) {
        if (until(window)) {
            return window;
        }
    }
    // Drains every queued event, then checks that the process still lives, then sleeps up to 20 ms
    // in poll for more data.
    const Clock::time_point deadline = Clock::now() + giveUpAfter;
    while (Clock::now() < deadline) {
        while (Reply<xcb_generic_event_t> event = server.nextEvent()) {
            const xcb_window_t window = windowOf(*event);
            if (window != XCB_NONE && until(window)) {
                return window;
            }
        }
        server.flush();
        if (!alive()) {
            return std::nullopt;
        }
        pollfd descriptor{server.fd(), POLLIN, 0};
        poll(&descriptor, 1, 20);
    }
    return std::nullopt;
}

// A normal exit passes its code through; any other signal, or a stop, gives 1.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // The bare programs do not handle SIGTERM: dying of it is their clean end.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? 0 : 1;
}

// The root is watched and the request flushed before the fork, so the child's first windows cannot
// appear unseen; the start time is taken just before the fork.
int launch(const Target &target, const char *record, char **program) {
    Server server;
    server.watchRoot();
    server.flush();
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        fail(std::strerror(errno));
    }
    if (child == 0) {
        // Reached only if execvp fails; _exit skips the atexit handlers and stdio flushes
        // inherited from the parent, and 127 is the shell's code for a command that could not be
        // run.
        execvp(program[0], program);
        std::fprintf(stderr, "x11_shown: cannot start %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    const std::optional<xcb_window_t> shown = waitFor(
        server, [&](xcb_window_t window) { return server.shows(window, target, child); },
        [&] {
            // Reaps the child without blocking; ended records that it was reaped, so it is never
            // waited for a second time.
            ended = waitpid(child, &status, WNOHANG) == child;
            return !ended;
        });
    // Taken at once on return, so the recorded time ends when the matching event was read.
    const Clock::time_point shownAt = Clock::now();
    if (!shown) {
        // A child still running after the deadline is killed and reaped before the failure is
        // reported.
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        fail(std::string(program[0]) + (ended ? " ended before it showed" : " never showed"));
    }
    if (record) {
        // Appends milliseconds with three decimals, for example 412.357; a file that cannot be
        // opened is skipped without an error.
        if (FILE *file = std::fopen(record, "a")) {
            std::fprintf(file, "%.3f\n",
                         std::chrono::duration<double, std::milli>(shownAt - started).count());
            std::fclose(file);
        }
    }
    // The measured program is ended once timed, and the tool's exit code becomes that of its end.
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    return exitCodeOf(status);
}

// kill with signal 0 only tests that the pid exists, so the wait stops when the process is gone.
int waitShown(const Target &target, pid_t pid) {
    Server server;
    server.watchRoot();
    const bool shown =
        waitFor(
            server, [&](xcb_window_t window) { return server.shows(window, target, pid); },
            [pid] { return kill(pid, 0) == 0; })
            .has_value();
    return shown ? 0 : 1;
}

// Only windows of that pid that match now are closed; each is watched before any close request is
// sent, so no unmap is missed.
int closeWindow(const Target &target, pid_t pid) {
    Server server;
    server.watchRoot();
    server.flush();
    std::vector<xcb_window_t> open;
    for (const xcb_window_t window : server.allWindows()) {
        if (server.shows(window, target, pid)) {
            server.watch(window);
            open.push_back(window);
        }
    }
    if (open.empty()) {
        std::fprintf(stderr, "x11_shown: no window \"%s\" of %d to close\n", target.title.c_str(),
                     static_cast<int>(pid));
        return 1;
    }
    for (const xcb_window_t window : open) {
        server.askToClose(window);
    }
    // Windows are waited for in turn; a destroyed window also passes, since isViewable is then
    // false. Any that stays up past the deadline, or whose process ends first, gives 1.
    for (const xcb_window_t window : open) {
        if (!waitFor(
                server,
                [&](xcb_window_t candidate) {
                    return candidate == window && !server.isViewable(window);
                },
                [pid] { return kill(pid, 0) == 0; })) {
            return 1;
        }
    }
    return 0;
}

[[noreturn]] void usage() {
    std::fputs("usage: x11_shown launch (--tray | --window TITLE) [--record FILE] -- PROGRAM "
               "[ARGUMENT...]\n"
               "       x11_shown wait (--tray | --window TITLE) --pid PID\n"
               "       x11_shown close --window TITLE --pid PID\n",
               stderr);
    std::exit(2);
}

} // namespace

// Options may come in any order and a later one overrides an earlier; "--" must be followed by a
// program.
int main(int argc, char *argv[]) {
    if (argc < 2) {
        usage();
    }
    const std::string_view command = argv[1];
    Target target;
    bool hasTarget = false;
    const char *record = nullptr;
    pid_t pid = 0;
    char **program = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--tray") {
            // Given with --window as well, --tray takes precedence, since shows() tests tray
            // first.
            target.tray = hasTarget = true;
        } else if (argument == "--window" && hasValue) {
            target.title = argv[++i];
            hasTarget = true;
        } else if (argument == "--record" && hasValue) {
            record = argv[++i];
        } else if (argument == "--pid" && hasValue) {
            // A pid that is not a number reads as 0, which the checks below reject.
            pid = static_cast<pid_t>(std::atoi(argv[++i]));
        } else if (argument == "--" && hasValue) {
            // The program's argument list is the tail of argv, which the language ends with a null
            // pointer as execvp needs.
            program = argv + i + 1;
            break;
        } else {
            usage();
        }
    }
    if (!hasTarget) {
        usage();
    }
    if (command == "launch" && program) {
        return launch(target, record, program);
    }
    if (command == "wait" && pid > 0) {
        return waitShown(target, pid);
    }
    // close only acts on a titled window, never on a tray item.
    if (command == "close" && pid > 0 && !target.tray) {
        return closeWindow(target, pid);
    }
    usage();
}
