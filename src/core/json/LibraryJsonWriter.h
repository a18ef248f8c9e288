#pragma once

#include "core/model/DockLibrary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace moorvane {

// Turns library records into JSON objects. Absent fields are left out; nothing is null.
class LibraryJsonWriter {
public:
    static QJsonObject library(const DockLibrary &library);
    static QJsonObject profile(const DockProfile &profile);
    static QJsonObject item(const DockItem &item);
    static QJsonObject otherItem(const DockOtherItem &item);
    static QJsonObject appearance(const DockAppearance &appearance);
    static QJsonObject color(const ProfileColor &color);
    static QJsonObject displayRule(const DisplayRule &rule);
    static QJsonObject keepOpenApp(const KeepOpenApp &app);

    static QJsonArray items(const QList<DockItem> &items);
};

} // namespace moorvane
