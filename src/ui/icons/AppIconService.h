#pragma once

#include "core/model/DockItem.h"
#include "platform/BundleInspector.h"
#include "platform/Workspace.h"
#include "ui/icons/AppIcon.h"
#include "ui/icons/AppIconRead.h"

#include <QCache>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

namespace moorvane {

// The icons of applications and whether each can still be found, remembered so that a strip
// of tiles redraws without asking the disk again. Lives on the main thread, which only ever
// asks: finding an application and reading its icon happen one at a time on Qt's thread pool,
// and each answer arrives by iconArrived(). Until then a tile shows the desktop's generic
// icon, so a slow or hostile icon file never holds up a window.
//
// An item is remembered under its bundle identifier, else its path, else its id: two tiles of
// one application share an entry. Entries are never refreshed; the oldest go once a cache
// holds `cacheLimit` of them.
class AppIconService final : public QObject {
    Q_OBJECT

public:
    static constexpr int cacheLimit = 256;
    // The icon's side in points; it is kept at that side and at twice it, for screens of
    // double density, not at the 1024 pixels an .icns may carry: the icons of a whole library
    // stay in memory.
    static constexpr int points = 128;

    // The workspace and the inspector are asked from a worker thread, and must outlive this.
    AppIconService(const platform::Workspace &workspace, const platform::BundleInspector &bundles,
                   QObject *parent = nullptr);
    // Waits for the one reading under way, which its bounds keep short.
    ~AppIconService() override;

    // The icon of the application the item stands for, found by its bundle identifier first
    // (an application moved since the dock was made is still found), then by its path: the
    // generic icon until it is read; the question mark once neither leads to an application,
    // asked again each time so that an application installed meanwhile shows. A spacer's
    // symbol for a spacer.
    AppIcon iconFor(const DockItem &item);
    // The icon of the application bundle at the path, remembered under the path; the generic
    // icon until it is read.
    AppIcon iconForAppAt(const QString &path);
    // Whether the item's application can be found; a spacer always can, and so can one not yet
    // looked for (the answer arrives by iconArrived()). An answer stays until the cache lets it
    // go, even when the application is installed meanwhile.
    bool isResolvable(const DockItem &item);
    // Whether an answer is still to come.
    bool isReading() const;

    // The key an item is remembered under.
    static QString itemKey(const DockItem &item);

Q_SIGNALS:
    // What is known under the key changed: tiles of that key ask again.
    void iconArrived(const QString &key);

private:
    void ask(AppIconRead::Request request);
    void readNext();
    void deliver();
    AppIcon iconOf(const AppIconRead::Result &result);
    const QIcon &genericIcon();

    const platform::Workspace &m_workspace;
    const platform::BundleInspector &m_bundles;
    QCache<QString, AppIcon> m_cache;
    QCache<QString, bool> m_resolvableCache;
    QList<AppIconRead::Request> m_queue;
    QSet<QString> m_asked;
    QFutureWatcher<AppIconRead::Result> m_watcher;
    bool m_reading = false;
    const AppIcon m_missing;
    const AppIcon m_spacer;
    std::optional<QIcon> m_generic;
};

} // namespace moorvane
