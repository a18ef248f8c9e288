#include "platform/linux/system/X11WindowRaiser.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace moorvane {

namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// xcb hands every reply over in memory of its own allocation.
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

constexpr xcb_atom_t noAtom = XCB_ATOM_NONE;
constexpr xcb_window_t noWindow = XCB_WINDOW_NONE;

// The source indication of an activation asked for by a pager or task bar, which window
// managers honour without the focus-stealing checks they apply to applications.
constexpr quint32 sourceIsPager = 2;
// Far more windows than any session has.
constexpr quint32 clientListLimit = 1U << 16;

xcb_window_t rootOfScreen(xcb_connection_t *connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem > 0; ++index, xcb_screen_next(&screens)) {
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
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, length, name), nullptr));
    return reply ? reply->atom : noAtom;
}

// The 32-bit items of a window property of the type; empty when it is not set.
QList<quint32> property32(xcb_connection_t *connection, xcb_get_property_cookie_t cookie,
                          xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto count = static_cast<qsizetype>(xcb_get_property_value_length(reply.get())) / 4;
    const auto *items = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(items, items + count);
}

void askToActivate(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t activeWindow,
                   xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = activeWindow;
    event.data.data32[0] = sourceIsPager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = noWindow;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

void X11WindowRaiser::raiseWindowsOf(pid_t pid) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    int screenNumber = 0;
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    if (!connection || xcb_connection_has_error(connection.get()) != 0) {
        return;
    }
    xcb_connection_t *const x = connection.get();
    const xcb_window_t root = rootOfScreen(x, screenNumber);
    const xcb_atom_t clientList = existingAtom(x, "_NET_CLIENT_LIST");
    const xcb_atom_t windowPid = existingAtom(x, "_NET_WM_PID");
    const xcb_atom_t activeWindow = existingAtom(x, "_NET_ACTIVE_WINDOW");
    if (root == noWindow || clientList == noAtom || windowPid == noAtom || activeWindow == noAtom) {
        return;
    }
    const QList<quint32> clients =
        property32(x, xcb_get_property(x, 0, root, clientList, XCB_ATOM_WINDOW, 0, clientListLimit),
                   XCB_ATOM_WINDOW);
    // All questions first, then the answers: one round trip instead of one per window.
    QList<xcb_get_property_cookie_t> pidCookies;
    pidCookies.reserve(clients.size());
    for (const quint32 window : clients) {
        pidCookies.append(xcb_get_property(x, 0, window, windowPid, XCB_ATOM_CARDINAL, 0, 1));
    }
    for (qsizetype index = 0; index < clients.size(); ++index) {
        const QList<quint32> owner = property32(x, pidCookies.at(index), XCB_ATOM_CARDINAL);
        if (!owner.isEmpty() && owner.constFirst() == static_cast<quint32>(pid)) {
            askToActivate(x, root, activeWindow, clients.at(index));
        }
    }
    // A flush alone is not enough: a server that sees the connection close before it has read
    // the requests drops them. The answer to a question asked last means all were handled.
    xcb_flush(x);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
}

} // namespace moorvane
