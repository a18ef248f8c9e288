/*
 * Grabs key chords on the root window over a private xcb connection and turns the resulting X key
 * events into press and release records. resolve maps a keysym chord to a keycode and modifiers,
 * and grab holds that chord under every Caps Lock and Num Lock state. takeEvents drains the
 * connection and tracks keyboard-mapping changes. m_numLockMask is shared between the grab and
 * event paths. When construction fails, every method does nothing or returns empty or a refusal.
 */
#include "platform/linux/desktop/X11KeyGrabber.h"

#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace moorvane {

namespace {

constexpr xcb_keysym_t numLockKeysym = 0xff7f;
// Core protocol modifiers only: the pointer buttons share the state field above them.
constexpr quint16 keyboardModifiers = 0xff;

// xcb hands every reply and error over in memory of its own allocation.
struct Free {
    void operator()(void *memory) const { std::free(memory); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, Free>;

// Returns XCB_WINDOW_NONE when the screen number exceeds the number of screens.
xcb_window_t rootOfScreen(xcb_connection_t *connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; screens.rem > 0; ++index, xcb_screen_next(&screens)) {
        if (index == screenNumber) {
            return screens.data->root;
        }
    }
    return XCB_WINDOW_NONE;
}

// Events are kept until the queue is drained so that a release can be paired with the press that
// follows it.
struct RawKeyEvent {
    bool isPress = false;
    xcb_keycode_t keycode = 0;
    xcb_timestamp_t time = 0;
    quint16 state = 0;
};

} // namespace

void X11KeyGrabber::ConnectionCloser::operator()(xcb_connection_t *connection) const {
    xcb_disconnect(connection);
}

void X11KeyGrabber::KeySymbolsFree::operator()(_XCBKeySymbols *symbols) const {
    xcb_key_symbols_free(symbols);
}

X11KeyGrabber::X11KeyGrabber(const QByteArray &displayName) {
    int screenNumber = 0;
    // An empty name passes null, so xcb uses DISPLAY. xcb_connect returns a connection object even
    // on failure, hence the error check.
    m_connection.reset(
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber));
    if (xcb_connection_has_error(m_connection.get()) != 0) {
        // Resetting disconnects through ConnectionCloser and leaves isConnected false for every
        // later call.
        m_connection.reset();
        return;
    }
    m_root = rootOfScreen(m_connection.get(), screenNumber);
    m_symbols.reset(xcb_key_symbols_alloc(m_connection.get()));
    if (m_root == XCB_WINDOW_NONE || !m_symbols) {
        m_symbols.reset();
        m_connection.reset();
        return;
    }
    // Needs both m_connection and m_symbols, so it runs only after both are set up.
    m_numLockMask = findNumLockMask();
}

X11KeyGrabber::~X11KeyGrabber() {
    if (!isConnected()) {
        return;
    }
    // Closing the connection lets the grabs go too, but only once the server gets to it: a
    // program started right after us (ourselves, relaunched) could find them still held.
    xcb_ungrab_key(m_connection.get(), XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
    // The reply arrives only after the server has handled the ungrab queued before it, so the keys
    // are free once the destructor returns.
    std::free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()),
                                        nullptr));
}

bool X11KeyGrabber::isConnected() const {
    return m_connection && xcb_connection_has_error(m_connection.get()) == 0;
}

int X11KeyGrabber::fileDescriptor() const {
    return m_connection ? xcb_get_file_descriptor(m_connection.get()) : -1;
}

std::optional<X11KeyGrabber::Grab> X11KeyGrabber::resolve(const X11KeyMapping::Key &key) {
    if (!isConnected()) {
        return std::nullopt;
    }
    // The returned list ends with XCB_NO_SYMBOL; only the first keycode carrying the keysym is
    // grabbed.
    const XcbPtr<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(m_symbols.get(), key.keysym));
    if (!keycodes || keycodes.get()[0] == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    const xcb_keycode_t keycode = keycodes.get()[0];
    quint16 modifiers = key.modifiers;
    // "!" is Shift and the 1 key: the server sees the key and the Shift, not the character.
    // The keypad's second level is Num Lock's, which every grab covers.
    if (xcb_is_keypad_key(key.keysym) == 0 &&
        xcb_key_symbols_get_keysym(m_symbols.get(), keycode, 0) != key.keysym &&
        xcb_key_symbols_get_keysym(m_symbols.get(), keycode, 1) == key.keysym) {
        modifiers |= X11KeyMapping::shiftMask;
    }
    return Grab{keycode, modifiers};
}

// Returns none on success; any refusal means none of the chord's variants stay held.
std::optional<X11KeyGrabber::Refusal> X11KeyGrabber::grab(const Grab &grab) {
    if (!isConnected()) {
        return Refusal::refused;
    }
    xcb_connection_t *const x = m_connection.get();
    const QList<quint16> variants = lockVariants(grab.modifiers);
    // All requests first, then the answers: one round trip for all variants.
    QList<xcb_void_cookie_t> cookies;
    cookies.reserve(variants.size());
    for (const quint16 modifiers : variants) {
        cookies.append(xcb_grab_key_checked(x, 1, m_root, modifiers, grab.keycode,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    // taken wins over refused whatever the order, since an access error replaces an earlier
    // refusal but not the reverse.
    std::optional<Refusal> refusal;
    QList<quint16> held;
    for (qsizetype index = 0; index < cookies.size(); ++index) {
        const XcbPtr<xcb_generic_error_t> error(xcb_request_check(x, cookies.at(index)));
        if (!error) {
            held.append(variants.at(index));
        } else if (error->error_code == XCB_ACCESS) {
            refusal = Refusal::taken;
        } else if (!refusal) {
            refusal = Refusal::refused;
        }
    }
    if (refusal) {
        // Undoes the variants that did succeed, so a partly grabbed chord never stays held.
        for (const quint16 modifiers : std::as_const(held)) {
            xcb_ungrab_key(x, grab.keycode, m_root, modifiers);
        }
        xcb_flush(x);
    }
    return refusal;
}

void X11KeyGrabber::ungrab(const Grab &grab) {
    if (!isConnected()) {
        return;
    }
    for (const quint16 modifiers : lockVariants(grab.modifiers)) {
        xcb_ungrab_key(m_connection.get(), grab.keycode, m_root, modifiers);
    }
    xcb_flush(m_connection.get());
}

void X11KeyGrabber::ungrabAll() {
    if (!isConnected()) {
        return;
    }
    xcb_ungrab_key(m_connection.get(), XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
    xcb_flush(m_connection.get());
}

X11KeyGrabber::Events X11KeyGrabber::takeEvents() {
    Events events;
    // Only the connection is checked: after a connection error, events already buffered can still
    // be read.
    if (!m_connection) {
        return events;
    }
    // Requests that are still buffered would otherwise wait for the next one.
    xcb_flush(m_connection.get());
    QList<RawKeyEvent> raw;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get())) {
        const XcbPtr<xcb_generic_event_t> owned(event);
        const auto type = static_cast<quint8>(event->response_type & 0x7f);
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            // Press and release events share one layout.
            const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
            raw.append({type == XCB_KEY_PRESS, key->detail, key->time, key->state});
        } else if (type == XCB_MAPPING_NOTIFY) {
            auto *mapping = reinterpret_cast<xcb_mapping_notify_event_t *>(event);
            if (mapping->request != XCB_MAPPING_POINTER) {
                xcb_refresh_keyboard_mapping(m_symbols.get(), mapping);
                // A mapping change can move keysyms between keycodes, so the caller learns that
                // existing grabs may no longer match.
                events.keyboardChanged = true;
            }
        }
    }
    if (events.keyboardChanged) {
        const quint16 numLockMask = findNumLockMask();
        // Grabs made before this still use the old Num Lock variants, which is what numLockMoved
        // reports.
        events.numLockMoved = numLockMask != m_numLockMask;
        m_numLockMask = numLockMask;
    }
    const auto withoutLocks = static_cast<quint16>(~(X11KeyMapping::lockMask | m_numLockMask));
    for (qsizetype index = 0; index < raw.size(); ++index) {
        const RawKeyEvent &event = raw.at(index);
        // The server repeats a key held down as a release and a press at the same moment.
        if (!event.isPress && index + 1 < raw.size() && raw.at(index + 1).isPress &&
            raw.at(index + 1).keycode == event.keycode && raw.at(index + 1).time == event.time) {
            // Example: a release and then a press of keycode 38, both at time 100, are both
            // dropped; a press at 140 would be kept.
            ++index;
            continue;
        }
        events.keys.append({event.isPress, event.keycode,
                            static_cast<quint16>(event.state & keyboardModifiers & withoutLocks)});
    }
    return events;
}

QList<quint16> X11KeyGrabber::lockVariants(quint16 modifiers) const {
    QList<quint16> variants;
    // Example: with m_numLockMask 0, the four sums collapse to modifiers and modifiers|lockMask,
    // so two grabs are made instead of four.
    for (const quint16 locks : {quint16(0), X11KeyMapping::lockMask, m_numLockMask,
                                static_cast<quint16>(X11KeyMapping::lockMask | m_numLockMask)}) {
        const auto variant = static_cast<quint16>(modifiers | locks);
        if (!variants.contains(variant)) {
            variants.append(variant);
        }
    }
    return variants;
}

// Num Lock is whichever modifier the Num_Lock key sets: Mod2 almost everywhere, but only the
// modifier mapping says so.
quint16 X11KeyGrabber::findNumLockMask() {
    xcb_connection_t *const x = m_connection.get();
    const XcbPtr<xcb_keycode_t> numLockKeys(
        xcb_key_symbols_get_keycode(m_symbols.get(), numLockKeysym));
    const XcbPtr<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(x, xcb_get_modifier_mapping(x), nullptr));
    if (!numLockKeys || !mapping) {
        return 0;
    }
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The core protocol has eight modifiers, each listing keycodes_per_modifier keycodes with
    // unused slots zero. The first modifier holding a Num Lock keycode wins; 0 means no Num Lock
    // and leaves only the Caps Lock variants.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int slot = 0; slot < perModifier; ++slot) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + slot];
            for (const xcb_keycode_t *numLock = numLockKeys.get();
                 keycode != XCB_NO_SYMBOL && *numLock != XCB_NO_SYMBOL; ++numLock) {
                if (*numLock == keycode) {
                    return static_cast<quint16>(1U << modifier);
                }
            }
        }
    }
    return 0;
}

} // namespace moorvane
