/*
 * Calls back whenever the X server reports a RandR screen change or output/CRTC/property notice on
 * Qt's own xcb connection. install selects those notices on the first screen's root window and
 * registers the filter with the application. The filter then passes every native event on to Qt
 * unchanged. The caller owns the returned filter and must keep it alive for as long as it wants
 * callbacks; destroying it unregisters it.
 */
#include "platform/linux/desktop/RandrChangeFilter.h"

#include <QCoreApplication>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace moorvane {

std::unique_ptr<RandrChangeFilter>
RandrChangeFilter::install(xcb_connection_t *connection, const std::function<void()> &changed) {
    // Without a connection or an application object there is nothing to filter on, so install
    // returns null rather than a filter that never fires.
    if (!connection || !QCoreApplication::instance()) {
        return nullptr;
    }
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present) {
        return nullptr;
    }
    // Qt asks for these on the same connection and window too; asking for all of them keeps
    // what Qt asked for, since a client's selection on a window replaces its earlier one.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        return nullptr;
    }
    xcb_randr_select_input(connection, screen->root,
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY);
    // Flushing sends the selection now rather than leaving it in xcb's buffer until Qt's next
    // request.
    xcb_flush(connection);
    // first_event is the base code the server gave RandR on this connection; nativeEventFilter
    // adds the RandR offsets to it.
    std::unique_ptr<RandrChangeFilter> filter(new RandrChangeFilter(randr->first_event, changed));
    // The filter is registered before the caller gets it, so events already queued reach it too.
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return filter;
}

RandrChangeFilter::RandrChangeFilter(unsigned firstEvent, const std::function<void()> &changed)
    : m_firstEvent(firstEvent)
    , m_changed(changed) {}

// At application teardown the filter list goes with the application, so there is nothing left to
// remove from.
RandrChangeFilter::~RandrChangeFilter() {
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool RandrChangeFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t") || !message) {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The X protocol sets the high bit on events another client sent; masking it off lets those
    // match as well.
    const unsigned type = event->response_type & 0x7fu;
    // RANDR_NOTIFY carries the CRTC, output and output-property subtypes, so one comparison covers
    // all three selected masks.
    if (type == m_firstEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
        type == m_firstEvent + XCB_RANDR_NOTIFY) {
        m_changed();
    }
    // Qt handles them as well.
    return false;
}

} // namespace moorvane
