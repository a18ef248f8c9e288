#pragma once

#include "core/model/DockAppearance.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "platform/BundleInspector.h"
#include "platform/DockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// Reads (and, later, writes) the Dock's preference domain. It keeps no state between calls:
// every read synchronises the domain first and returns fresh values. No read fails: missing
// or malformed values read as empty lists and default settings.
class DockApplicator {
public:
    DockApplicator(platform::DockPreferenceDomain &domain,
                   const platform::BundleInspector &bundles);

    QList<DockItem> readPinnedItems() const;
    QList<DockOtherItem> readOtherItems() const;
    // The arrays exactly as stored, for backups; empty when any element is not a dictionary.
    QList<PlistValue> readRawPersistentApps() const;
    QList<PlistValue> readRawPersistentOthers() const;
    DockAppearance readAppearance() const;
    QString readLiveSignature() const;

    std::optional<QString> bundleIdentifier(const QString &path) const;
    // The file manager's name for the path with every ".app" removed.
    QString displayName(const QString &path) const;

private:
    QList<PlistValue> readRawArray(const QString &key) const;

    platform::DockPreferenceDomain &m_domain;
    const platform::BundleInspector &m_bundles;
};

} // namespace moorvane
