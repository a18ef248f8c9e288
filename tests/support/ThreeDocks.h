#pragma once

// The three docks the switching tests work with: Work, the active dock the Dock shows, Home and
// Play, each with tiles of its own so that a test can tell which one the Dock shows.

#include "support/StoreRig.h"

namespace moorvane::testing {

struct ThreeDocks {
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                             app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    DockProfile home = dock(QStringLiteral("Home"), QStringLiteral("30D158"),
                            {app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
                            {folder(QStringLiteral("/Users/me/Pictures"))});
    DockProfile play = dock(QStringLiteral("Play"), QStringLiteral("BF5AF2"),
                            {app(QStringLiteral("Chess"), QStringLiteral("com.apple.Chess"))},
                            {folder(QStringLiteral("/Users/me/Games"))});

    DockLibrary library() const {
        return DockLibrary({work, home, play}, work.id, work.layoutSignature(), std::nullopt);
    }

    DockProfile named(const QString &name) const {
        if (name == QLatin1String("Home")) {
            return home;
        }
        return name == QLatin1String("Play") ? play : work;
    }
};

} // namespace moorvane::testing
