#pragma once

#include <QString>
#include <QUuid>

namespace moorvane {

// Use a dock whenever a known set of displays is connected.
struct DisplayRule {
    QUuid id;
    QString setKey;
    QString setName;
    QUuid profileID;

    bool operator==(const DisplayRule &) const = default;
};

} // namespace moorvane
