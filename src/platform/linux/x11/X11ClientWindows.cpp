#include "platform/linux/x11/X11ClientWindows.h"

#include "platform/linux/x11/XcbLibrary.h"

#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace moorvane {

namespace {

// Only called once open() has found the library loaded.
const XcbLibrary &xcb() {
    return *XcbLibrary::functions();
}

// xcb hands every reply over in memory of its own allocation.
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

constexpr xcb_atom_t noAtom = XCB_ATOM_NONE;
constexpr xcb_window_t noWindow = XCB_WINDOW_NONE;

// The source indication of a request made by a pager or task bar, which window managers
// honour without the focus-stealing checks they apply to applications.
constexpr quint32 sourceIsPager = 2;
// Far more windows than any session has, and far longer names than any class.
constexpr quint32 clientListLimit = 1U << 16;
constexpr quint32 classLengthLimit = 1024;

xcb_window_t rootOfScreen(xcb_connection_t *connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb().setupRootsIterator(xcb().getSetup(connection));
    for (int index = 0; screens.rem > 0; ++index, xcb().screenNext(&screens)) {
        if (index == screenNumber) {
            return screens.data->root;
        }
    }
    return noWindow;
}

// None when no client has ever named the atom: then nothing uses it either.
xcb_atom_t existingAtom(xcb_connection_t *connection, const char *name) {
    const auto length = static_cast<quint16>(std::strlen(name));
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb().internAtomReply(connection, xcb().internAtom(connection, 1, length, name), nullptr));
    return reply ? reply->atom : noAtom;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type, quint32 length) {
    return xcb().getProperty(connection, 0, window, property, type, 0, length);
}

// The 32-bit items of a window property of the type; empty when it is not set.
QList<quint32> property32(xcb_connection_t *connection, xcb_get_property_cookie_t cookie,
                          xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb().getPropertyReply(connection, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto count = static_cast<qsizetype>(xcb().getPropertyValueLength(reply.get())) / 4;
    const auto *items = static_cast<const quint32 *>(xcb().getPropertyValue(reply.get()));
    return QList<quint32>(items, items + count);
}

// The bytes of an 8-bit string property; empty when it is not set.
QByteArray property8(xcb_connection_t *connection, xcb_get_property_cookie_t cookie) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb().getPropertyReply(connection, cookie, nullptr));
    if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8) {
        return {};
    }
    return QByteArray(static_cast<const char *>(xcb().getPropertyValue(reply.get())),
                      xcb().getPropertyValueLength(reply.get()));
}

} // namespace

void X11ClientWindows::Disconnect::operator()(xcb_connection_t *connection) const {
    xcb().disconnect(connection);
}

std::optional<X11ClientWindows> X11ClientWindows::open() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !XcbLibrary::functions()) {
        return std::nullopt;
    }
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb().connect(nullptr, &screenNumber));
    if (!connection || xcb().connectionHasError(connection.get()) != 0) {
        return std::nullopt;
    }
    const xcb_window_t root = rootOfScreen(connection.get(), screenNumber);
    if (root == noWindow) {
        return std::nullopt;
    }
    X11ClientWindows clients(std::move(connection), root);
    clients.readWindows();
    return clients;
}

X11ClientWindows::X11ClientWindows(std::unique_ptr<xcb_connection_t, Disconnect> connection,
                                   quint32 root)
    : m_connection(std::move(connection))
    , m_root(root) {}

X11ClientWindows::X11ClientWindows(X11ClientWindows &&other) noexcept
    : m_connection(std::move(other.m_connection))
    , m_root(other.m_root)
    , m_windows(std::move(other.m_windows))
    , m_sent(std::exchange(other.m_sent, false)) {}

X11ClientWindows &X11ClientWindows::operator=(X11ClientWindows &&other) noexcept {
    if (this != &other) {
        X11ClientWindows old(std::move(*this));
        m_connection = std::move(other.m_connection);
        m_root = other.m_root;
        m_windows = std::move(other.m_windows);
        m_sent = std::exchange(other.m_sent, false);
    }
    return *this;
}

X11ClientWindows::~X11ClientWindows() {
    if (!m_connection || !m_sent) {
        return;
    }
    // A flush alone is not enough: a server that sees the connection close before it has read
    // the requests drops them. The answer to a question asked last means all were handled.
    xcb_connection_t *const x = m_connection.get();
    xcb().flush(x);
    std::free(xcb().getInputFocusReply(x, xcb().getInputFocus(x), nullptr));
}

void X11ClientWindows::readWindows() {
    xcb_connection_t *const x = m_connection.get();
    const xcb_atom_t clientList = existingAtom(x, "_NET_CLIENT_LIST");
    if (clientList == noAtom) {
        return;
    }
    const xcb_atom_t windowPid = existingAtom(x, "_NET_WM_PID");
    const QList<quint32> clients = property32(
        x, askProperty(x, m_root, clientList, XCB_ATOM_WINDOW, clientListLimit), XCB_ATOM_WINDOW);
    // All questions first, then the answers: one round trip instead of one per window.
    QList<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    cookies.reserve(clients.size());
    for (const quint32 window : clients) {
        cookies.append(
            {askProperty(x, window, windowPid, XCB_ATOM_CARDINAL, 1),
             askProperty(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, classLengthLimit / 4)});
    }
    m_windows.reserve(clients.size());
    for (qsizetype index = 0; index < clients.size(); ++index) {
        Window window;
        window.id = clients.at(index);
        const QList<quint32> owner = property32(x, cookies.at(index).first, XCB_ATOM_CARDINAL);
        if (windowPid != noAtom && !owner.isEmpty()) {
            window.pid = owner.constFirst();
        }
        // Two strings, each ended by a NUL.
        const QList<QByteArray> parts = property8(x, cookies.at(index).second).split('\0');
        window.instanceName = parts.value(0);
        window.className = parts.value(1);
        m_windows.append(window);
    }
}

void X11ClientWindows::activate(quint32 window) {
    const xcb_atom_t activeWindow = existingAtom(m_connection.get(), "_NET_ACTIVE_WINDOW");
    if (activeWindow != noAtom) {
        sendToRoot(activeWindow, window, sourceIsPager, XCB_CURRENT_TIME);
    }
}

bool X11ClientWindows::canClose() const {
    xcb_connection_t *const x = m_connection.get();
    const xcb_atom_t supported = existingAtom(x, "_NET_SUPPORTED");
    const xcb_atom_t closeWindow = existingAtom(x, "_NET_CLOSE_WINDOW");
    if (supported == noAtom || closeWindow == noAtom) {
        return false;
    }
    return property32(x, askProperty(x, m_root, supported, XCB_ATOM_ATOM, clientListLimit),
                      XCB_ATOM_ATOM)
        .contains(closeWindow);
}

void X11ClientWindows::close(quint32 window) {
    const xcb_atom_t closeWindow = existingAtom(m_connection.get(), "_NET_CLOSE_WINDOW");
    if (closeWindow != noAtom) {
        sendToRoot(closeWindow, window, XCB_CURRENT_TIME, sourceIsPager);
    }
}

void X11ClientWindows::sendToRoot(quint32 messageType, quint32 window, quint32 first,
                                  quint32 second) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = messageType;
    event.data.data32[0] = first;
    event.data.data32[1] = second;
    event.data.data32[2] = noWindow;
    xcb().sendEvent(m_connection.get(), 0, m_root,
                    XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                    reinterpret_cast<const char *>(&event));
    m_sent = true;
}

} // namespace moorvane
