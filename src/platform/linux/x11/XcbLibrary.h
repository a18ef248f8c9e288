#pragma once

#include <xcb/xcb.h>

namespace moorvane {

// libxcb, loaded the first time a window is looked at instead of when the program starts. The
// command line links no X11 library: most of its runs never ask the window manager anything,
// and those that do (a switch that quits or brings forward applications) load it then. Both
// programs reach it this way; the application has it loaded already, for Qt's own use.
class XcbLibrary {
public:
    // The functions, all resolved; none when libxcb cannot be loaded.
    static const XcbLibrary *functions();

    decltype(&::xcb_connect) connect = nullptr;
    decltype(&::xcb_connection_has_error) connectionHasError = nullptr;
    decltype(&::xcb_disconnect) disconnect = nullptr;
    decltype(&::xcb_flush) flush = nullptr;
    decltype(&::xcb_get_setup) getSetup = nullptr;
    decltype(&::xcb_setup_roots_iterator) setupRootsIterator = nullptr;
    decltype(&::xcb_screen_next) screenNext = nullptr;
    decltype(&::xcb_intern_atom) internAtom = nullptr;
    decltype(&::xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&::xcb_get_property) getProperty = nullptr;
    decltype(&::xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&::xcb_get_property_value) getPropertyValue = nullptr;
    decltype(&::xcb_get_property_value_length) getPropertyValueLength = nullptr;
    decltype(&::xcb_get_input_focus) getInputFocus = nullptr;
    decltype(&::xcb_get_input_focus_reply) getInputFocusReply = nullptr;
    decltype(&::xcb_send_event) sendEvent = nullptr;
};

} // namespace moorvane
