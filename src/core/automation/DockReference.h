#pragma once

#include "core/automation/DockEntity.h"
#include "core/model/DockLibrary.h"
#include "core/switching/SwitchOutcome.h"

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// How a person names a dock, on the command line or in an automation: by its id or by its
// exact name.
class DockReference {
public:
    struct Resolution {
        // unlisted: the docks themselves could not be had, so none could be named.
        enum class Problem { none, unknown, ambiguous, unlisted };

        std::optional<DockEntity> dock;
        Problem problem = Problem::none;
        // Says which dock could not be found, lists the ids of the docks sharing the name, or
        // why the docks could not be had.
        QString message;
    };

    // A switch to the dock a text names, made where the library is, so that naming the dock
    // and switching to it are one request: which dock the text named, or why none; and, once
    // one was, how the switch ended.
    struct Switch {
        Resolution resolution;
        std::optional<SwitchOutcome> outcome;
    };

    // The dock with that id, else the one dock with that name.
    static Resolution resolve(const QList<DockEntity> &docks, const QString &text);
    // The same over a library. None, with the message, when no dock answers to the text or
    // several share the name.
    static std::optional<DockProfile> resolve(const DockLibrary &library, const QString &text,
                                              QString *errorText);
};

} // namespace moorvane
