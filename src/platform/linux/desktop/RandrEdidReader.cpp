#include "platform/linux/desktop/RandrEdidReader.h"

#include "platform/linux/desktop/Edid.h"

#include <QList>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace moorvane {

namespace {

// xcb hands replies and errors over in memory of its own allocation.
struct ReplyFree {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyFree>;

// The reply, with any error taken and dropped: on a connection shared with Qt, an error left
// to the event queue would be reported there as the application's fault. An output or
// monitor that went away between two requests is simply missing.
template <typename Reply, typename Cookie>
ReplyPtr<Reply> replyTo(xcb_connection_t *connection,
                        Reply *(*reply)(xcb_connection_t *, Cookie, xcb_generic_error_t **),
                        Cookie cookie) {
    xcb_generic_error_t *error = nullptr;
    ReplyPtr<Reply> result(reply(connection, cookie, &error));
    std::free(error);
    return result;
}

// Property lengths are counted in 32-bit units.
constexpr quint32 baseBlockUnits = Edid::baseBlockSize / 4;

xcb_atom_t existingAtom(xcb_connection_t *connection, const char *name) {
    const auto length = static_cast<quint16>(std::strlen(name));
    const auto reply =
        replyTo(connection, xcb_intern_atom_reply, xcb_intern_atom(connection, 1, length, name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

QByteArray edidOf(xcb_connection_t *connection, xcb_randr_get_output_property_cookie_t cookie) {
    const auto reply = replyTo(connection, xcb_randr_get_output_property_reply, cookie);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(
        reinterpret_cast<const char *>(xcb_randr_get_output_property_data(reply.get())),
        xcb_randr_get_output_property_data_length(reply.get()));
}

void readScreen(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t edidAtom,
                QHash<QString, QByteArray> &edids) {
    const auto resources = replyTo(connection, xcb_randr_get_screen_resources_current_reply,
                                   xcb_randr_get_screen_resources_current(connection, root));
    if (!resources)
        return;
    const xcb_randr_output_t *outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int outputCount = xcb_randr_get_screen_resources_current_outputs_length(resources.get());

    // All questions first, then the answers: one round trip instead of two per output.
    QList<xcb_randr_get_output_info_cookie_t> infoCookies;
    QList<xcb_randr_get_output_property_cookie_t> edidCookies;
    for (int index = 0; index < outputCount; ++index) {
        infoCookies.append(
            xcb_randr_get_output_info(connection, outputs[index], resources->config_timestamp));
        edidCookies.append(xcb_randr_get_output_property(connection, outputs[index], edidAtom,
                                                         XCB_ATOM_ANY, 0, baseBlockUnits, 0, 0));
    }
    // Fails on a server older than RandR 1.5, which has no monitors.
    const xcb_randr_get_monitors_cookie_t monitorsCookie =
        xcb_randr_get_monitors(connection, root, 1);

    QHash<xcb_randr_output_t, QByteArray> edidByOutput;
    for (int index = 0; index < outputCount; ++index) {
        const auto info =
            replyTo(connection, xcb_randr_get_output_info_reply, infoCookies.at(index));
        const QByteArray edid = edidOf(connection, edidCookies.at(index));
        if (!info || edid.isEmpty())
            continue;
        edidByOutput.insert(outputs[index], edid);
        edids.insert(QString::fromUtf8(
                         reinterpret_cast<const char *>(xcb_randr_get_output_info_name(info.get())),
                         xcb_randr_get_output_info_name_length(info.get())),
                     edid);
    }

    const auto monitors = replyTo(connection, xcb_randr_get_monitors_reply, monitorsCookie);
    if (!monitors)
        return;
    QList<QPair<xcb_get_atom_name_cookie_t, QByteArray>> named;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        if (xcb_randr_monitor_info_outputs_length(it.data) < 1)
            continue;
        const QByteArray edid = edidByOutput.value(xcb_randr_monitor_info_outputs(it.data)[0]);
        if (!edid.isEmpty())
            named.append({xcb_get_atom_name(connection, it.data->name), edid});
    }
    for (const auto &[cookie, edid] : named) {
        const auto name = replyTo(connection, xcb_get_atom_name_reply, cookie);
        if (!name)
            continue;
        // Qt names a screen after its monitor's name atom, read as Latin-1.
        const QString monitorName = QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                                        xcb_get_atom_name_name_length(name.get()));
        if (!edids.contains(monitorName))
            edids.insert(monitorName, edid);
    }
}

} // namespace

QHash<QString, QByteArray> RandrEdidReader::edidsByName(xcb_connection_t *connection) {
    QHash<QString, QByteArray> edids;
    if (!connection || xcb_connection_has_error(connection) != 0)
        return edids;
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present)
        return edids;
    // No client has ever named the property: no output has it.
    const xcb_atom_t edidAtom = existingAtom(connection, "EDID");
    if (edidAtom == XCB_ATOM_NONE)
        return edids;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem > 0;
         xcb_screen_next(&roots))
        readScreen(connection, roots.data->root, edidAtom, edids);
    return edids;
}

} // namespace moorvane
