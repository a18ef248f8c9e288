#pragma once

#include "core/automation/ListedDock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace moorvane {

struct DockLibrary;
namespace platform {
class Workspace;
}

// What `moorvane status --json` and `moorvane list --json` print, and what the bus's Status
// and List answer: built from a library and the live Dock's signature, wherever they were read.
class DockReports {
public:
    static inline const QString liveSignatureKey = QStringLiteral("liveSignature");
    static inline const QString activeIDKey = QStringLiteral("activeProfileID");
    static inline const QString activeNameKey = QStringLiteral("activeName");
    static inline const QString onDockKey = QStringLiteral("activeOnDock");

    static inline const QString idKey = QStringLiteral("id");
    static inline const QString nameKey = QStringLiteral("name");
    static inline const QString colorKey = QStringLiteral("color");
    static inline const QString activeKey = QStringLiteral("active");
    // The applications of a dock that cannot be found on this machine, as an array of
    // {"name", "bundleIdentifier"}: for each dock in the list, for the active dock in the status.
    static inline const QString missingApplicationsKey = QStringLiteral("missingApplications");

    // The live Dock's signature, the active dock and whether the Dock shows it.
    static QJsonObject status(const DockLibrary &library, const QString &liveSignature,
                              const platform::Workspace &workspace);
    // The saved dock the live Dock shows, to name it for people: the active dock when it is on
    // the Dock, else the first dock laid out as the live Dock is; none when it is no saved dock.
    static std::optional<QString> liveDockName(const DockLibrary &library,
                                               const QString &liveSignature);
    // The docks in library order with their colours, the active one marked.
    static QList<ListedDock> listed(const DockLibrary &library,
                                    const platform::Workspace &workspace);
    static QJsonArray list(const QList<ListedDock> &docks);
    static QJsonArray list(const DockLibrary &library, const platform::Workspace &workspace);
};

} // namespace moorvane
