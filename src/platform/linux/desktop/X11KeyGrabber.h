#pragma once

#include "platform/linux/desktop/X11KeyMapping.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <optional>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace moorvane {

// One connection of our own to an X display, to grab key combinations on the root window and
// read them back as they are pressed and released, whichever window has the focus. A grab
// holds whatever the state of Caps Lock and Num Lock. Main thread only.
class X11KeyGrabber {
public:
    // A key combination as the X server matches it: one physical key, and modifiers.
    struct Grab {
        quint8 keycode = 0;
        quint16 modifiers = 0;

        bool operator==(const Grab &) const = default;
    };
    enum class Refusal {
        // Another client grabbed it first.
        taken,
        // The server refused it for another reason.
        refused,
    };
    struct KeyEvent {
        bool isPress = false;
        quint8 keycode = 0;
        // The modifiers held, without Caps Lock and Num Lock.
        quint16 modifiers = 0;
    };
    struct Events {
        // Auto-repeat left out: a key held down is one press and one release.
        QList<KeyEvent> keys;
        // The keyboard's layout or modifiers changed: a grab may now be the wrong key.
        bool keyboardChanged = false;
        // Num Lock moved to another modifier: every grab holds the wrong lock variants.
        bool numLockMoved = false;
    };

    // An empty name connects to $DISPLAY.
    explicit X11KeyGrabber(const QByteArray &displayName);
    ~X11KeyGrabber();

    X11KeyGrabber(const X11KeyGrabber &) = delete;
    X11KeyGrabber &operator=(const X11KeyGrabber &) = delete;

    // False when the connection could not be made or has broken since.
    bool isConnected() const;
    // To watch for events; -1 without a connection.
    int fileDescriptor() const;

    // The key that types the keysym on this keyboard, Shift added when it takes Shift to
    // type it; none when no key types it.
    std::optional<Grab> resolve(const X11KeyMapping::Key &key);
    // Grabs all or nothing: when one of the lock variants fails, the others are let go.
    std::optional<Refusal> grab(const Grab &grab);
    void ungrab(const Grab &grab);
    // Every grab this connection holds, whatever the keyboard's mapping was when it was made.
    void ungrabAll();
    // What has arrived so far, without waiting.
    Events takeEvents();

private:
    struct ConnectionCloser {
        void operator()(xcb_connection_t *connection) const;
    };
    struct KeySymbolsFree {
        void operator()(_XCBKeySymbols *symbols) const;
    };

    QList<quint16> lockVariants(quint16 modifiers) const;
    quint16 findNumLockMask();

    std::unique_ptr<xcb_connection_t, ConnectionCloser> m_connection;
    std::unique_ptr<_XCBKeySymbols, KeySymbolsFree> m_symbols;
    quint32 m_root = 0;
    quint16 m_numLockMask = 0;
};

} // namespace moorvane
