#pragma once

#include <QString>
#include <optional>

namespace moorvane::platform {

// One application found in the application folders, as the add-application sheet lists it.
struct InstalledApp {
    QString name; // what the user sees: the bundle's display name, else its file name
    QString path; // the bundle folder
    std::optional<QString> bundleIdentifier;

    // A bundle is one application wherever it is listed from.
    const QString &id() const { return path; }

    bool operator==(const InstalledApp &) const = default;
};

} // namespace moorvane::platform
