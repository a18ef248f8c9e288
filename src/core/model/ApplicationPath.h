#pragma once

#include "platform/Workspace.h"

#include <QString>
#include <optional>

namespace moorvane {

// Where an application of a dock is on this machine, for writing its tile and for opening it
// after a switch alike.
class ApplicationPath {
public:
    // The installed bundle with the identifier, else the path the dock stored (none when
    // neither is known).
    static std::optional<QString> resolve(const platform::Workspace &workspace,
                                          const std::optional<QString> &bundleIdentifier,
                                          const std::optional<QString> &storedPath) {
        if (bundleIdentifier && !bundleIdentifier->isEmpty()) {
            if (std::optional<QString> installed = workspace.applicationPath(*bundleIdentifier)) {
                return installed;
            }
        }
        return storedPath;
    }
};

} // namespace moorvane
