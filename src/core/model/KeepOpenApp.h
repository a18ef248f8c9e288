#pragma once

#include <QString>

namespace moorvane {

// An application that quitting other applications never touches.
struct KeepOpenApp {
    QString bundleIdentifier;
    QString name;

    QString id() const { return bundleIdentifier; }

    bool operator==(const KeepOpenApp &) const = default;
};

} // namespace moorvane
