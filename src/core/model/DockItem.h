#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// One tile of the Dock's applications side: an application or a spacer.
struct DockItem {
    enum class Kind { application, spacer };

    QUuid id;
    Kind kind = Kind::application;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> bookmarkPath; // path of the .app bundle
    std::optional<QString> displayName;
    std::optional<bool> opensWhenUsed; // absent reads as false
    std::optional<QString> openTarget; // file, folder or web address to open with the app

    static DockItem application(const QUuid &id, const std::optional<QString> &bundleIdentifier,
                                const std::optional<QString> &path,
                                const std::optional<QString> &displayName);
    static DockItem spacer(const QUuid &id);

    QString title() const;
    QString layoutSignature() const;

    bool operator==(const DockItem &) const = default;
};

} // namespace moorvane
