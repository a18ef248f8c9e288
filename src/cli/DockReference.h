#pragma once

#include "core/automation/DockEntity.h"
#include "core/model/DockLibrary.h"

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// How a person names a dock on the command line: by its id or by its exact name.
class DockReference {
public:
    struct Resolution {
        enum class Problem { none, unknown, ambiguous };

        std::optional<DockEntity> dock;
        Problem problem = Problem::none;
        // Says which dock could not be found, or lists the ids of the docks sharing the name.
        QString message;
    };

    // The dock with that id, else the one dock with that name.
    static Resolution resolve(const QList<DockEntity> &docks, const QString &text);
    // The same over a library. None, with the message, when no dock answers to the text or
    // several share the name.
    static std::optional<DockProfile> resolve(const DockLibrary &library, const QString &text,
                                              QString *errorText);
};

} // namespace moorvane
