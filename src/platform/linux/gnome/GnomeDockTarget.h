#pragma once

#include "core/dock/DockTarget.h"
#include "platform/linux/gnome/GnomeSettings.h"

#include <QStringList>

namespace moorvane {

// The GNOME Shell's dash, with Dash to Dock or Ubuntu Dock when installed: the pinned
// applications are the Shell's favourites (desktop file IDs), the dock's settings those of
// Dash to Dock. The Shell shows every change at once, so a write needs nothing more. It holds
// applications only; without Dash to Dock, none of a dock's settings.
class GnomeDockTarget final : public DockTarget {
public:
    static constexpr const char *shellSchema = "org.gnome.shell";
    static constexpr const char *favouritesKey = "favorite-apps";
    static constexpr const char *dashToDockSchema = "org.gnome.shell.extensions.dash-to-dock";
    static constexpr const char *positionKey = "dock-position";
    static constexpr const char *iconSizeKey = "dash-max-icon-size";
    static constexpr const char *fixedKey = "dock-fixed";
    static constexpr const char *autohideKey = "autohide";
    static constexpr const char *intellihideKey = "intellihide";
    // The icon sizes Dash to Dock documents for its largest icons.
    static constexpr int smallestIcon = 16;
    static constexpr int largestIcon = 64;

    explicit GnomeDockTarget(const GnomeSettingsSource &source);

    // Whether Dash to Dock's (or Ubuntu Dock's) settings are installed.
    bool hasDashToDock() const { return m_dock.has_value(); }
    // "the GNOME dash", "Dash to Dock (GNOME Shell)".
    QString name() const;

    Capabilities capabilities() const override;
    QString readProblem() const override;
    QList<DockItem> readItems() const override;
    QList<DockOtherItem> readOthers() const override;
    DockAppearance readAppearance() const override;
    QList<QPair<QString, PlistValue>>
    settingValues(const DockAppearance &appearance) const override;
    QString readSignature() const override;
    Snapshot snapshot() const override;
    std::optional<DockItem> asHeld(const DockItem &item) const override;
    std::optional<DockOtherItem> asHeld(const DockOtherItem &item) const override;
    std::optional<QString> bundleIdentifier(const QString &path) const override;
    QString displayName(const QString &path) const override;
    std::optional<QString> write(const QList<DockItem> &items,
                                 const std::optional<QList<DockOtherItem>> &others,
                                 const std::optional<DockAppearance> &appearance) override;
    std::optional<QString> writeSnapshot(const Snapshot &snapshot) override;
    void takeEffect(QObject *context, const EffectDone &done) override;

private:
    QStringList favourites() const;
    // The favourite a record is pinned as; none when it names nothing a favourite can hold.
    static std::optional<QString> favouriteOf(const DockItem &item);
    static DockItem itemOf(const QString &favourite);
    std::vector<std::pair<const char *, gio::VariantPtr>>
    dockValues(const DockAppearance &appearance) const;

    std::optional<GnomeSettings> m_shell;
    std::optional<GnomeSettings> m_dock;
};

} // namespace moorvane
