#pragma once

#include "core/dock/DockApplicator.h"
#include "core/dock/DockApplicatorError.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// Restarts the Dock after its preferences were written, waits for it to come back and reads
// them again: the Dock may rewrite or drop tiles it cannot use as it starts, and the user
// should hear which did not stay rather than find out later.
class DockRestartCheck {
public:
    struct Outcome {
        // The restart failed; nothing was checked.
        std::optional<DockApplicatorError> error{};
        // What the user should know though the write took: tiles that did not stay, or a
        // Dock that did not come back. Empty when the Dock kept everything.
        QString notice{};
    };

    explicit DockRestartCheck(DockApplicator &applicator);

    // Call right after the domain was written and flushed.
    Outcome restartAndVerify();

    // The titles of written tiles the Dock no longer holds, in written order; a tile counts
    // as the same when its layout signature is.
    static QStringList lostTitles(const QList<DockItem> &writtenApps,
                                  const QList<DockOtherItem> &writtenOthers,
                                  const QList<DockItem> &liveApps,
                                  const QList<DockOtherItem> &liveOthers);
    // "2 items did not stay on the Dock: “Mail”, “Notes”."; empty for no titles.
    static QString lostNotice(const QStringList &titles);
    static QString noReturnNotice();

private:
    DockApplicator &m_applicator;
};

} // namespace moorvane
