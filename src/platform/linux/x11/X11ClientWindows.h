#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

typedef struct xcb_connection_t xcb_connection_t;

namespace moorvane {

// The application windows the window manager lists on the X display of $DISPLAY (EWMH
// _NET_CLIENT_LIST), and the requests a pager or task bar makes about them: to bring one
// forward, to ask one to close. Requests never wait for the window manager to act; they are
// handled by the time the object is gone.
class X11ClientWindows {
public:
    struct Window {
        quint32 id = 0;
        // The process that says it owns the window (_NET_WM_PID); none when it does not say.
        std::optional<qint64> pid;
        // The two parts of WM_CLASS: the instance's name and the application's class.
        QByteArray instanceName;
        QByteArray className;
    };

    // None without an X display, when the server cannot be reached, or without a window
    // manager that lists its clients.
    static std::optional<X11ClientWindows> open();

    X11ClientWindows(X11ClientWindows &&) noexcept;
    X11ClientWindows &operator=(X11ClientWindows &&) noexcept;
    ~X11ClientWindows();

    // In the window manager's order.
    const QList<Window> &windows() const { return m_windows; }
    // Asks the window manager to activate the window, as a pager does (_NET_ACTIVE_WINDOW).
    void activate(quint32 window);
    // Whether the window manager says it closes windows on request (_NET_CLOSE_WINDOW).
    bool canClose() const;
    // Asks the window manager to close the window politely, as a pager's close button does:
    // the application is asked, never forced.
    void close(quint32 window);

private:
    struct Disconnect {
        void operator()(xcb_connection_t *connection) const;
    };

    X11ClientWindows(std::unique_ptr<xcb_connection_t, Disconnect> connection, quint32 root);
    void readWindows();
    void sendToRoot(quint32 messageType, quint32 window, quint32 first, quint32 second);

    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    quint32 m_root = 0;
    QList<Window> m_windows;
    bool m_sent = false;
};

} // namespace moorvane
