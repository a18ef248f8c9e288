#pragma once

#include "core/dock/DockApplicatorError.h"
#include "core/model/DockAppearance.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "platform/BundleInspector.h"
#include "platform/DockPreferenceDomain.h"
#include "platform/ProcessRunner.h"
#include "platform/Workspace.h"
#include "plist/PlistValue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace moorvane {

// Reads and writes the Dock's preference domain and restarts the Dock. It keeps no state
// between calls: every read synchronises the domain first and returns fresh values. No read
// fails: missing or malformed values read as empty lists and default settings.
class DockApplicator {
public:
    // The program that restarts the Dock; the system starts the Dock again by itself.
    static inline const QString killallProgram = QStringLiteral("/usr/bin/killall");

    DockApplicator(platform::DockPreferenceDomain &domain, const platform::BundleInspector &bundles,
                   const platform::Workspace &workspace, platform::ProcessRunner &processes);

    QList<DockItem> readPinnedItems() const;
    QList<DockOtherItem> readOtherItems() const;
    // The values exactly as stored, whatever their type and elements, for backups: a backup
    // must hold what a write would replace. An empty array when the key is absent.
    PlistValue readRawPersistentApps() const;
    PlistValue readRawPersistentOthers() const;
    DockAppearance readAppearance() const;
    QString readLiveSignature() const;
    // Why the Dock's preferences cannot be read now, in words for the user; empty when they
    // can (or there are none). What reads as an empty Dock then is not the user's Dock.
    QString preferencesProblem() const;

    std::optional<QString> bundleIdentifier(const QString &path) const;
    // The file manager's name for the path with every ".app" removed.
    QString displayName(const QString &path) const;

    // Writes the applications side, the documents side when `others` is given (absent leaves
    // it as it is), and the Dock settings when `appearance` is given and enabled; flushes the
    // domain and restarts the Dock. Items that cannot become a tile are left out silently.
    std::optional<DockApplicatorError> apply(const QList<DockItem> &items,
                                             const std::optional<QList<DockOtherItem>> &others,
                                             const std::optional<DockAppearance> &appearance);
    // apply() without the restart: the domain written and flushed.
    std::optional<DockApplicatorError> write(const QList<DockItem> &items,
                                             const std::optional<QList<DockOtherItem>> &others,
                                             const std::optional<DockAppearance> &appearance);
    // Puts both tile arrays back exactly as given (a backup's), leaving every other key of the
    // domain as it is, and flushes the domain. No restart.
    std::optional<DockApplicatorError> writeRawTiles(const PlistValue &persistentApps,
                                                     const PlistValue &persistentOthers);

    // The tile arrays an apply writes for the records, leaving out those that give no tile.
    QList<PlistValue> pinnedTiles(const QList<DockItem> &items) const;
    QList<PlistValue> otherTiles(const QList<DockOtherItem> &items) const;
    // Tile arrays read back as the live Dock is read, so that what would be written and what
    // is there compare alike.
    QList<DockItem> pinnedItemsOf(const QList<PlistValue> &tiles) const;
    QList<DockOtherItem> otherItemsOf(const QList<PlistValue> &tiles) const;

    // The installed applications and the running ones, as the tiles and the switch see them.
    const platform::Workspace &workspace() const { return m_workspace; }

    // The Dock's tile dictionary for a record; none when it has nothing to point at.
    std::optional<PlistValue> makeTile(const DockItem &item) const;
    std::optional<PlistValue> makeOtherTile(const DockOtherItem &item) const;
    // The installed application for the identifier wins over the stored path, so a moved
    // application is still found; none without either.
    std::optional<QString> resolveApplicationPath(const std::optional<QString> &bundleIdentifier,
                                                  const std::optional<QString> &fallbackPath) const;
    // The same rule for callers that hold only the workspace.
    static std::optional<QString>
    resolveApplicationPath(const platform::Workspace &workspace,
                           const std::optional<QString> &bundleIdentifier,
                           const std::optional<QString> &fallbackPath);
    // The Dock settings as the Dock stores them, in the order they are written.
    static QList<QPair<QString, PlistValue>> appearanceValues(const DockAppearance &appearance);
    void writePersistentApps(const QList<PlistValue> &tiles);
    // Runs killall on the Dock and waits for it: status 0 or 1 is success.
    std::optional<DockApplicatorError> restartDock();
    // The running Dock's processes, to tell a restarted Dock from the one that was ended.
    QList<qint64> dockProcessIds() const;

private:
    PlistValue readRawValue(const QString &key) const;

    platform::DockPreferenceDomain &m_domain;
    const platform::BundleInspector &m_bundles;
    const platform::Workspace &m_workspace;
    platform::ProcessRunner &m_processes;
};

} // namespace moorvane
