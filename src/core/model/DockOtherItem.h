#pragma once

#include "core/model/FolderOptions.h"

#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// One tile of the Dock's documents side, right of the divider: a folder, a file or a link.
struct DockOtherItem {
    enum class Kind { folder, file, link };

    QUuid id;
    Kind kind = Kind::folder;
    std::optional<QString> path;
    std::optional<QString> url;
    std::optional<QString> label;
    std::optional<FolderDisplay> display; // folders only
    std::optional<FolderSort> sort;       // folders only
    std::optional<FolderView> view;       // folders only

    static DockOtherItem folder(const QUuid &id, const QString &path,
                                const std::optional<QString> &label,
                                const std::optional<FolderDisplay> &display,
                                const std::optional<FolderSort> &sort,
                                const std::optional<FolderView> &view);
    static DockOtherItem file(const QUuid &id, const QString &path,
                              const std::optional<QString> &label);
    static DockOtherItem link(const QUuid &id, const QString &url,
                              const std::optional<QString> &label);

    QString title() const;
    QString layoutSignature() const;

    // The link text to store for what the user typed, or none when it is not acceptable.
    static std::optional<QString> normalizedLinkURL(const QString &typed);

    bool operator==(const DockOtherItem &) const = default;
};

} // namespace moorvane
