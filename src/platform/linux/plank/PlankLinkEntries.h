#pragma once

#include <QString>
#include <optional>

namespace moorvane {

// Moorvane's own desktop entries for links on Plank: Plank drops a launcher of a web address as
// invalid but shows a desktop entry of `Type=Link`, so each link tile is such an entry in a
// folder of Moorvane's own. Only entries of that folder read back as links.
class PlankLinkEntries {
public:
    struct Link {
        QString url;
        std::optional<QString> label;
    };

    explicit PlankLinkEntries(const QString &folder);

    const QString &folder() const { return m_folder; }
    // Where the entry for this link lies; the same link and label always have the same file.
    QString pathFor(const Link &link) const;
    // Writes the entry for this link unless it is there already. The error is a sentence for
    // the user.
    std::optional<QString> write(const Link &link) const;
    // The link an entry of this folder opens; none for any other file.
    std::optional<Link> linkAt(const QString &path) const;

private:
    QString m_folder;
};

} // namespace moorvane
