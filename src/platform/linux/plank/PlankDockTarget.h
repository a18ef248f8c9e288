#pragma once

#include "core/dock/DockTarget.h"
#include "platform/linux/gnome/GnomeSettings.h"
#include "platform/linux/plank/PlankBus.h"
#include "platform/linux/plank/PlankLaunchers.h"
#include "platform/linux/plank/PlankLinkEntries.h"

#include <QDBusConnection>
#include <QStringList>

namespace moorvane {

// One dock of Plank: its items are launcher files (applications' desktop entries, files,
// folders, and Moorvane's own link entries), their order and the dock's settings live in
// GSettings at the dock's path. Plank rewrites its order while it runs, so a write quits it
// first, and taking effect starts it again and waits until it lists what was written.
// Spacers have no counterpart in Plank.
class PlankDockTarget final : public DockTarget {
public:
    static constexpr const char *rootSchema = "net.launchpad.plank";
    static constexpr const char *enabledDocksKey = "enabled-docks";
    static constexpr const char *dockSchema = "net.launchpad.plank.dock.settings";
    static constexpr const char *itemsKey = "dock-items";
    static constexpr const char *positionKey = "position";
    static constexpr const char *iconSizeKey = "icon-size";
    static constexpr const char *zoomKey = "zoom-enabled";
    static constexpr const char *zoomPercentKey = "zoom-percent";
    static constexpr const char *hideModeKey = "hide-mode";
    // The ranges Plank's schema gives its icon size and magnification.
    static constexpr int smallestIcon = 24;
    static constexpr int largestIcon = 128;
    static constexpr int smallestZoom = 100;
    static constexpr int largestZoom = 200;

    // Where one Plank dock keeps what Moorvane reads and writes.
    struct Places {
        // Plank's folder of docks: ~/.config/plank.
        QString configFolder;
        // Moorvane's folder of link entries, under its own data folder.
        QString linkFolder;
        QString dock = QStringLiteral("dock1");

        // The user's folders for `dock`.
        static Places standard(const QString &dock);
    };

    PlankDockTarget(const GnomeSettingsSource &source, const QDBusConnection &bus,
                    const Places &places);

    // Whether `dock` can name a Plank dock: letters, digits, '-' and '_' (it becomes a folder,
    // a bus name and a settings path).
    static bool isDockName(const QString &dock);
    // The docks Plank's settings list, dock1 when they list none.
    static QStringList enabledDocks(const GnomeSettingsSource &source);
    // "Plank (dock1)".
    QString name() const;
    // "Plank did not come back within 5 seconds of its restart, …".
    static QString noReturnNotice();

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
    using Values = std::vector<std::pair<const char *, gio::VariantPtr>>;

    QList<PlankLaunchers::Launcher> launchers() const;
    // What a launcher URI reads as: an application, or a tile of the documents side.
    std::optional<DockItem> applicationOf(const QString &uri) const;
    std::optional<DockOtherItem> otherOf(const QString &uri) const;
    // The launcher URI a record is written as; none when Plank cannot hold it.
    static std::optional<QString> uriOf(const DockItem &item);
    std::optional<QString> uriOf(const DockOtherItem &item) const;
    Values appearanceValues(const DockAppearance &appearance) const;
    // Quits a running Plank, puts the launchers in place and stores the values with their order.
    std::optional<QString> store(const QList<PlankLaunchers::Launcher> &launchers, Values values);

    std::optional<GnomeSettings> m_settings;
    PlankBus m_bus;
    PlankLaunchers m_launchers;
    PlankLinkEntries m_links;
    // Set by a write that quit Plank: taking effect starts it again.
    bool m_restartPending = false;
    // The desktop entries written, in order: what the restarted Plank must list.
    QStringList m_expected;
};

} // namespace moorvane
