#include "core/switching/QuitPlan.h"

namespace moorvane {

const QSet<QString> &QuitPlan::alwaysProtected() {
    static const QSet<QString> identifiers{QStringLiteral("com.apple.finder")};
    return identifiers;
}

QList<QString> QuitPlan::bundleIdentifiersToQuit(const QList<RunningApp> &running,
                                                 const QSet<QString> &dockApps,
                                                 const QSet<QString> &keepOpen,
                                                 const QString &ownBundleIdentifier) {
    QSet<QString> protectedIdentifiers = dockApps;
    protectedIdentifiers.unite(keepOpen);
    protectedIdentifiers.unite(alwaysProtected());
    protectedIdentifiers.insert(ownBundleIdentifier);

    QList<QString> toQuit;
    for (const RunningApp &app : running) {
        // Background agents and accessories have no windows to save and no Dock icon: asking
        // them to quit would only break whatever service they provide.
        if (!app.bundleIdentifier || !app.isRegularApp)
            continue;
        if (protectedIdentifiers.contains(*app.bundleIdentifier))
            continue;
        toQuit.append(*app.bundleIdentifier);
    }
    return toQuit;
}

} // namespace moorvane
