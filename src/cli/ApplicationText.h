#pragma once

#include <QJsonObject>
#include <QString>

namespace moorvane {

// An application of a report ({"name", "bundleIdentifier"}) as one line shows it:
// "Name (bundle.id)", or the name alone when it has no identifier.
class ApplicationText {
public:
    static QString of(const QJsonObject &application);
};

} // namespace moorvane
