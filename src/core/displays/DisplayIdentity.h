#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace moorvane {

namespace platform {
class DisplaySource;
}

// One connected display, told apart from others by what its monitor reports about itself.
struct DisplayIdentity {
    quint32 vendor = 0;
    quint32 model = 0;
    quint32 serial = 0;
    QString name;

    // Stored in display rules, so its format never changes: vendor, model and serial in
    // decimal, joined with "-". The name is left out: it depends on the system's language
    // and may change with an update, the monitor does not.
    QString key() const;

    // The displays connected now, in the system's screen order.
    static QList<DisplayIdentity> current(const platform::DisplaySource &source);

    bool operator==(const DisplayIdentity &) const = default;
};

size_t qHash(const DisplayIdentity &identity, size_t seed = 0) noexcept;

} // namespace moorvane
