#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace moorvane {

struct DockLibrary;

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

    // The live Dock's signature, the active dock and whether the Dock shows it.
    static QJsonObject status(const DockLibrary &library, const QString &liveSignature);
    // The docks in library order with their colours, the active one marked.
    static QJsonArray list(const DockLibrary &library);
};

} // namespace moorvane
