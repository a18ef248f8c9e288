#pragma once

#include <QString>
#include <optional>

namespace moorvane {

// What GIO knows of a desktop file ID (such as "org.gnome.Nautilus.desktop") in the XDG data
// folders: the file of the entry it names and its name.
class DesktopIdLookup {
public:
    struct Entry {
        QString path;
        QString name;
    };

    // None when no installed entry has the ID, or when the ID could never name one (empty,
    // holding a slash or a control character).
    static std::optional<Entry> find(const QString &desktopId);
    // The desktop file ID of an entry's file ("org.gnome.Nautilus.desktop") when it lies
    // in an applications folder, else the file's own name when it is a desktop
    // entry; none otherwise. Subfolders of an applications folder join the ID with "-".
    static std::optional<QString> idOf(const QString &path);
    // The entry's name as the desktop shows it; empty when the file is no desktop entry.
    static QString nameOf(const QString &path);
};

} // namespace moorvane
