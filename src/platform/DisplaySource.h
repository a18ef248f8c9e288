#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace moorvane::platform {

// One connected screen as the system describes it: the numbers its monitor reports about
// itself and the name the system shows for it.
struct ConnectedDisplay {
    quint32 vendor = 0;
    quint32 model = 0;
    // Zero when the monitor reports no serial number.
    quint32 serial = 0;
    QString name;

    bool operator==(const ConnectedDisplay &) const = default;
};

// The screens connected to this machine, and word of when they change.
class DisplaySource {
public:
    using ChangeHandler = std::function<void()>;

    virtual ~DisplaySource() = default;

    // In the system's screen order. A screen whose monitor does not describe itself has
    // vendor, model and serial 0 and the system's name for the screen.
    virtual QList<ConnectedDisplay> connectedDisplays() const = 0;
    // Called on the main thread, after the event that caused it has been dealt with, each time
    // a screen is added, removed or changes its geometry. Several calls may come for one
    // change, and some for changes that leave the set of screens as it was. A handler
    // replaces the one before; an empty handler stops the calls.
    virtual void setChangeHandler(const ChangeHandler &handler) = 0;
};

} // namespace moorvane::platform
