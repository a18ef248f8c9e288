#pragma once

#include "core/model/DockLibrary.h"

#include <QString>
#include <optional>

namespace moorvane {

// How a person names a dock on the command line: by its id or by its exact name.
class DockReference {
public:
    // The dock with that id, else the one dock with that name. None, with a message, when no
    // dock answers to it or several share the name (the message lists their ids).
    static std::optional<DockProfile> resolve(const DockLibrary &library, const QString &text,
                                              QString *errorText);
};

} // namespace moorvane
