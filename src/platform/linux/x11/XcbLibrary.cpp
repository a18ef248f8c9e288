/*
 * Loads libxcb at run time through QLibrary and fills an XcbLibrary with its function pointers,
 * each looked up by name. functions() runs the load once and hands out the same result for the
 * rest of the run. If the library or any one function is missing, the result is none, so callers
 * never see a partly filled table.
 */
#include "platform/linux/x11/XcbLibrary.h"

#include <QLibrary>
#include <optional>

namespace moorvane {

namespace {

// Stores the address cast to the member's exact pointer type, which is null when the symbol is
// absent; the return value lets the chain stop early.
template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<XcbLibrary> load() {
    // The library's soname, as the linker would have recorded it. Never unloaded: the
    // functions are kept for the rest of the run.
    QLibrary library(QStringLiteral("xcb"), 1);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        return std::nullopt;
    }
    XcbLibrary xcb;
    // The && chain stops at the first name that cannot be found, and the partly filled local is
    // then discarded.
    const bool resolved =
        resolve(library, "xcb_connect", xcb.connect) &&
        resolve(library, "xcb_connection_has_error", xcb.connectionHasError) &&
        resolve(library, "xcb_disconnect", xcb.disconnect) &&
        resolve(library, "xcb_flush", xcb.flush) &&
        resolve(library, "xcb_get_setup", xcb.getSetup) &&
        resolve(library, "xcb_setup_roots_iterator", xcb.setupRootsIterator) &&
        resolve(library, "xcb_screen_next", xcb.screenNext) &&
        resolve(library, "xcb_intern_atom", xcb.internAtom) &&
        resolve(library, "xcb_intern_atom_reply", xcb.internAtomReply) &&
        resolve(library, "xcb_get_property", xcb.getProperty) &&
        resolve(library, "xcb_get_property_reply", xcb.getPropertyReply) &&
        resolve(library, "xcb_get_property_value", xcb.getPropertyValue) &&
        resolve(library, "xcb_get_property_value_length", xcb.getPropertyValueLength) &&
        resolve(library, "xcb_get_input_focus", xcb.getInputFocus) &&
        resolve(library, "xcb_get_input_focus_reply", xcb.getInputFocusReply) &&
        resolve(library, "xcb_send_event", xcb.sendEvent);
    if (!resolved) {
        return std::nullopt;
    }
    return xcb;
}

} // namespace

const XcbLibrary *XcbLibrary::functions() {
    // Loaded once, by whichever thread asks first.
    static const std::optional<XcbLibrary> loaded = load();
    // The pointer stays valid for the whole run because it points into a function-local static.
    return loaded ? &*loaded : nullptr;
}

} // namespace moorvane
