#pragma once

#include "platform/BundleInspector.h"

namespace moorvane {

// Applications as desktop entries: a path names an entry file (".desktop"), read through GIO.
class DesktopEntryInspector final : public platform::BundleInspector {
public:
    // The desktop file ID without ".desktop" of an entry in the data folders' "applications"
    // folders, by the desktop-entry rules (subfolders joined with "-"), also for an entry a
    // folder of higher precedence overrides. None for a file outside those folders, one that is
    // not an application entry, or one marked Hidden.
    std::optional<QString> bundleIdentifier(const QString &entryPath) const override;
    // An application entry's Name for the user's language, else its file's name without
    // ".desktop"; for any other path the last path component, as a file manager shows it.
    QString displayName(const QString &path) const override;
    // The Icon key when it is an absolute path to a file (or a link to one).
    std::optional<QString> iconFile(const QString &entryPath) const override;
    // The Icon key when it names an icon of the desktop's icon theme.
    std::optional<QString> iconName(const QString &entryPath) const override;
};

} // namespace moorvane
