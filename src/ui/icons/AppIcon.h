#pragma once

#include <QIcon>
#include <QString>

namespace moorvane {

// What a tile shows for an application or a spacer.
struct AppIcon {
    QIcon image;
    // What a screen reader says for a symbol ("Missing application", "Spacer"); empty for an
    // application's own icon, which the tile names by the application.
    QString accessibleDescription;
};

} // namespace moorvane
