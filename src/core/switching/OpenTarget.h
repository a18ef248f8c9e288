#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace moorvane {

// What an application opens when its dock is used: a file, a folder or a web address.
class OpenTarget {
public:
    // An absolute path becomes its file URL, text with "://" and a scheme its URL; anything
    // else (after trimming) gives none.
    static std::optional<QUrl> url(const QString &stored);
    // The address to store for what the user typed, or none when it is not a web address.
    static std::optional<QString> webAddress(const QString &typed);
};

} // namespace moorvane
