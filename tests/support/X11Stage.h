#pragma once

// An X display of the test's own (Xvfb) on which the test plays the window manager: it lists
// client windows as a window manager does (EWMH), says which requests it supports, and
// collects the requests that pagers and task bars send it.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace moorvane::testing {

class X11Stage {
public:
    struct Request {
        xcb_window_t window = XCB_WINDOW_NONE;
        QByteArray type;
        quint32 data[5] = {};
    };

    X11Stage() = default;
    X11Stage(const X11Stage &) = delete;
    X11Stage &operator=(const X11Stage &) = delete;
    ~X11Stage() {
        m_connection.reset();
        m_server.terminate();
        m_server.waitForFinished();
    }

    // Starts the server and takes the window manager's place on it. Empty when Xvfb is not
    // installed; otherwise the reason it failed, or empty on success with display() set.
    QString start() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            return QStringLiteral("Xvfb is not installed");
        }
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("64x64x24")});
        if (!m_server.waitForStarted()) {
            return QStringLiteral("Xvfb did not start");
        }
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        m_display = ':' + m_server.readLine().trimmed();
        if (m_display.size() < 2) {
            return QStringLiteral("Xvfb named no display");
        }
        int screenNumber = 0;
        m_connection.reset(xcb_connect(m_display.constData(), &screenNumber));
        if (xcb_connection_has_error(m_connection.get()) != 0) {
            return QStringLiteral("cannot connect to Xvfb");
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
        const quint32 redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t *error = xcb_request_check(
            x(), xcb_change_window_attributes_checked(x(), m_root, XCB_CW_EVENT_MASK, &redirect));
        if (error != nullptr) {
            std::free(error);
            return QStringLiteral("another window manager runs on the display");
        }
        return {};
    }

    const QByteArray &display() const { return m_display; }

    xcb_atom_t atom(const char *name) {
        const auto length = static_cast<quint16>(std::strlen(name));
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(x(), xcb_intern_atom(x(), 0, length, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    }

    // A window owned by the process (none: it does not say) with the WM_CLASS parts (empty:
    // none set).
    xcb_window_t createWindow(std::optional<qint64> pid, const QByteArray &instanceName = {},
                              const QByteArray &className = {}) {
        const xcb_window_t window = xcb_generate_id(x());
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x())).data;
        xcb_create_window(x(), XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        if (pid) {
            setItems(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, {static_cast<quint32>(*pid)});
        }
        if (!instanceName.isEmpty() || !className.isEmpty()) {
            const QByteArray wmClass = instanceName + '\0' + className + '\0';
            xcb_change_property(x(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                                XCB_ATOM_STRING, 8, static_cast<quint32>(wmClass.size()),
                                wmClass.constData());
        }
        roundTrip();
        return window;
    }

    void listClients(const QList<xcb_window_t> &windows) {
        setItems(m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, windows);
        roundTrip();
    }

    // The requests the window manager says it supports (_NET_SUPPORTED).
    void support(const QList<const char *> &names) {
        QList<quint32> atoms;
        for (const char *name : names) {
            atoms.append(atom(name));
        }
        setItems(m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, atoms);
        roundTrip();
    }

    // The requests sent to the root window since the last call.
    QList<Request> requests() {
        roundTrip();
        QList<Request> found;
        while (xcb_generic_event_t *event = xcb_poll_for_event(x())) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                Request request;
                request.window = message->window;
                request.type = atomName(message->type);
                std::memcpy(request.data, message->data.data32, sizeof request.data);
                found.append(request);
            }
            std::free(event);
        }
        return found;
    }

private:
    struct Disconnect {
        void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
    };

    xcb_connection_t *x() const { return m_connection.get(); }

    void setItems(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  const QList<quint32> &values) {
        xcb_change_property(x(), XCB_PROP_MODE_REPLACE, window, property, type, 32,
                            static_cast<quint32>(values.size()), values.constData());
    }

    QByteArray atomName(xcb_atom_t atom) {
        xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(x(), xcb_get_atom_name(x(), atom), nullptr);
        QByteArray name;
        if (reply) {
            name = QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        }
        std::free(reply);
        return name;
    }

    // Waits until the server has handled everything sent on the connection so far.
    void roundTrip() {
        std::free(xcb_get_input_focus_reply(x(), xcb_get_input_focus(x()), nullptr));
    }

    QProcess m_server;
    QByteArray m_display;
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

} // namespace moorvane::testing
