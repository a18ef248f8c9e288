#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

struct xcb_connection_t;

namespace moorvane {

// The EDID blocks an X server's RandR outputs carry, by the names a screen goes by: the
// output's own, and that of a RandR 1.5 monitor made of outputs.
class RandrEdidReader {
public:
    // The base block (at most its first 128 bytes) of the "EDID" property of every output
    // that has one, on every screen of the connection, by output name; and by the name of each
    // active monitor whose name no output has, that of the monitor's first output. Empty
    // without a connection or the RandR extension. Errors are taken here and never reach the
    // connection's event queue, so Qt's connection may be used.
    static QHash<QString, QByteArray> edidsByName(xcb_connection_t *connection);
};

} // namespace moorvane
