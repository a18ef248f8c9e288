/*
 * Sets or clears the skip-taskbar and skip-pager states of a Qt window's X11 window by two routes
 * in one call. It rewrites the window's _NET_WM_STATE property, which is what counts before the
 * window is mapped. It also sends the EWMH client message to the root window, which a window
 * manager acts on once the window is shown. The helpers intern atoms, find the root window and
 * read the current state list, and each frees its xcb reply through ReplyPtr. Away from X11 no
 * connection is found and the call returns at once.
 */
#include "platform/linux/desktop/X11TaskbarHints.h"

#include <QGuiApplication>
#include <QList>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace moorvane {

namespace {

// libxcb allocates its replies with malloc, so they must be released with free rather than delete.
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

// The EWMH action codes for _NET_WM_STATE, carried in the first data word of the client message.
constexpr quint32 stateRemove = 0;
constexpr quint32 stateAdd = 1;
// Asked for by an application, as opposed to a pager.
constexpr quint32 sourceIsApplication = 1;
// Far more states than any window has.
constexpr quint32 stateListLimit = 1024;

// Null when there is no QGuiApplication or when the platform is not X11, for example under
// Wayland.
xcb_connection_t *x11Connection() {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// This is a blocking round trip to the server. Errors are not collected, so a failed request comes
// back as XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const auto length = static_cast<quint16>(std::strlen(name));
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The root window of the window's screen, which is where the client message must be sent.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The long length is counted in 32-bit units, so a limit of 1024 reads up to 1024 atoms. A missing
// property, or one of another type or format, gives an empty list.
QList<xcb_atom_t> states(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmState) {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, netWmState, XCB_ATOM_ATOM, 0, stateListLimit),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return {};
    }
    // The value length is in bytes and each atom is 4 bytes, so 12 bytes give 3 atoms.
    const auto count = static_cast<qsizetype>(xcb_get_property_value_length(reply.get())) / 4;
    const auto *items = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    return QList<xcb_atom_t>(items, items + count);
}

} // namespace

void X11TaskbarHints::setSkipTaskbar(QWindow &window, bool skip) {
    xcb_connection_t *connection = x11Connection();
    if (!connection) {
        return;
    }
    // winId creates the native window if it does not exist yet, so the property below has a window
    // to land on.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t netWmState = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t hints[] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atom(connection, "_NET_WM_STATE_SKIP_PAGER")};

    // A window not yet shown carries its states as a property, which the window manager reads
    // when it maps the window; Qt keeps states it finds there.
    QList<xcb_atom_t> current = states(connection, id, netWmState);
    // Removing before appending keeps each hint at most once in the list. With skip false the hint
    // is only removed.
    for (const xcb_atom_t hint : hints) {
        current.removeAll(hint);
        if (skip) {
            current.append(hint);
        }
    }
    // REPLACE writes the whole edited list back, with the count given in 32-bit items.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<quint32>(current.size()), current.constData());

    // A window on screen belongs to the window manager, which takes changes as requests.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = netWmState;
    event.data.data32[0] = skip ? stateAdd : stateRemove;
    event.data.data32[1] = hints[0];
    event.data.data32[2] = hints[1];
    event.data.data32[3] = sourceIsApplication;
    // EWMH asks for the message to go to the root window with these masks so that the window
    // manager receives it; propagate is off.
    xcb_send_event(connection, 0, rootOf(connection, id),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // Flushes so that both requests leave now rather than at Qt's next flush.
    xcb_flush(connection);
}

} // namespace moorvane
