#pragma once

#include "core/automation/CapturedDock.h"
#include "core/automation/DockEntity.h"
#include "core/automation/DockReference.h"
#include "core/store/RestoredBackup.h"
#include "core/store/StoreResult.h"
#include "core/switching/SwitchOutcome.h"

#include <QDBusMessage>
#include <QList>
#include <optional>

namespace moorvane {

// The automation replies in both directions: what the application answers a call with, and
// what the caller reads back from that answer. Each pair sits side by side so that the two ends
// cannot drift apart. An answer is read as a success only when it says so in the interface's
// words; anything else, a reply of another shape included, is a failure.
class AutomationCodec {
public:
    // The error replies of the interface.
    static QDBusMessage missingReply(const QDBusMessage &call, const QString &message);
    static QDBusMessage failedReply(const QDBusMessage &call, const QString &message);

    // UseDock answers (outcome, notice); NextDock and UseDockNamed put the dock's id and name
    // between the two. A missing dock is Error.Missing, any other failure Error.Failed.
    static QDBusMessage switchReply(const QDBusMessage &call, const SwitchOutcome &outcome,
                                    bool withDock);
    // dock: the one the caller asked for, when the answer does not name it.
    static SwitchOutcome switchOutcome(const QDBusMessage &reply,
                                       const std::optional<DockEntity> &dock, bool withDock);

    // UseDockNamed: the switch, or Error.Missing or Error.Ambiguous when no one dock has the
    // name.
    static QDBusMessage namedSwitchReply(const QDBusMessage &call,
                                         const DockReference::Switch &named);
    static DockReference::Switch namedSwitch(const QDBusMessage &reply);

    // FocusChanged answers (outcome, message) and never fails for a dock it could not apply;
    // ("", "") when there was nothing to do. ending: the Focus was ended, not turned on.
    static QDBusMessage focusReply(const QDBusMessage &call, const SwitchOutcome &outcome,
                                   bool ending);
    static std::optional<SwitchOutcome> focusOutcome(const QDBusMessage &reply);

    // CaptureDock answers (id, name, tile count).
    static QDBusMessage captureReply(const QDBusMessage &call,
                                     const StoreResult<CapturedDock> &captured);
    static StoreResult<CapturedDock> capturedDock(const QDBusMessage &reply);

    // RestoreBackup answers (notice, id, name, backup's name); an empty id when the layout put
    // back is none of the docks.
    static QDBusMessage restoreReply(const QDBusMessage &call, const SwitchOutcome &outcome);
    // A restore the library could not record answers the Unrecorded error: the backup is on the
    // Dock, so it reads back as done but not recorded, under the name the caller asked for.
    static StoreResult<RestoredBackup> restoredBackup(const QDBusMessage &reply,
                                                      const QString &asked);

    // Docks, DocksWithIds and the imports answer a list of docks.
    static QDBusMessage docksReply(const QDBusMessage &call,
                                   const StoreResult<QList<DockEntity>> &docks);
    static StoreResult<QList<DockEntity>> docks(const QDBusMessage &reply);
    // A call that answers nothing.
    static StoreResult<> done(const QDBusMessage &reply);

    // What the caller says of a reply it cannot read.
    static const QString notUnderstood;
    // The sentence an error reply carries, or its name when it carries none.
    static QString errorText(const QDBusMessage &reply);
};

} // namespace moorvane
