#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace moorvane {

// Which running applications a dock asks to quit when it is used.
class QuitPlan {
public:
    struct RunningApp {
        std::optional<QString> bundleIdentifier;
        bool isRegularApp = true;
    };

    // Never asked to quit, whatever the dock holds.
    static const QSet<QString> &alwaysProtected();

    // The identifiers to ask, in the order of `running`: every regular application with an
    // identifier that is not in the dock, not kept open, not always protected and not
    // Moorvane itself. Identifiers compare exactly.
    static QList<QString> bundleIdentifiersToQuit(const QList<RunningApp> &running,
                                                  const QSet<QString> &dockApps,
                                                  const QSet<QString> &keepOpen,
                                                  const QString &ownBundleIdentifier);
};

} // namespace moorvane
