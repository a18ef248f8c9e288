#pragma once

#include "core/model/DockItem.h"
#include "platform/BundleInspector.h"
#include "platform/Workspace.h"
#include "ui/AppIcon.h"

#include <QCache>
#include <QString>
#include <optional>

namespace moorvane {

// The icons of applications and whether each can still be found, remembered so that a strip
// of tiles redraws without asking the disk again. Main thread only.
//
// An item is remembered under its bundle identifier, else its path, else its id: two tiles of
// one application share an entry. Entries are never refreshed; the oldest go once a cache
// holds `cacheLimit` of them.
class AppIconService {
public:
    static constexpr int cacheLimit = 256;

    AppIconService(const platform::Workspace &workspace, const platform::BundleInspector &bundles);
    ~AppIconService();
    AppIconService(const AppIconService &) = delete;
    AppIconService &operator=(const AppIconService &) = delete;

    // The one the application made for its windows, while it lives: the first made while none
    // lived. Null before and after.
    static AppIconService *shared();

    // The icon of the application the item stands for, found by its bundle identifier first
    // (an application moved since the dock was made is still found), then by its path; the
    // question mark when neither leads to an application, asked again next time. A spacer's
    // symbol for a spacer.
    AppIcon iconFor(const DockItem &item);
    // The icon of the application bundle at the path, remembered under the path.
    AppIcon iconForAppAt(const QString &path);
    // Whether the item's application can be found; a spacer always can. An answer stays
    // until the cache lets it go, even when the application is installed meanwhile.
    bool isResolvable(const DockItem &item);

    // The key an item is remembered under.
    static QString itemKey(const DockItem &item);

private:
    std::optional<QString> existingApplicationPath(const DockItem &item) const;
    // The application's own icon file, else the icon it names in the desktop's icon theme,
    // else the desktop's generic one.
    AppIcon fileIcon(const QString &path);
    const QIcon &genericIcon();

    const platform::Workspace &m_workspace;
    const platform::BundleInspector &m_bundles;
    QCache<QString, AppIcon> m_cache;
    QCache<QString, bool> m_resolvableCache;
    const AppIcon m_missing;
    const AppIcon m_spacer;
    std::optional<QIcon> m_generic;
};

} // namespace moorvane
