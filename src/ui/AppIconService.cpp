/*
 * Produces tile icons for dock items, and answers whether each item's application can still be
 * found. Both iconFor and isResolvable key items by itemKey and look the application up through
 * MissingApplications::existingPath. Results go into two QCaches of at most cacheLimit entries
 * each. iconFor caches only found applications; a missing one gets the shared question-mark icon,
 * uncached. fileIcon tries the bundle's icon file, then its theme icon name, then genericIcon,
 * which is built once and kept. The first instance constructed registers itself as the shared one
 * and unregisters on destruction.
 */
#include "ui/AppIconService.h"

#include "core/dock/MissingApplications.h"
#include "ui/IconFileReader.h"
#include "ui/style/SymbolIcon.h"

#include <QFileIconProvider>

namespace moorvane {

namespace {

// Set by the first service constructed while none is registered, and cleared only by that same
// service's destructor, so a later instance never takes over.
AppIconService *sharedService = nullptr;

// An absent optional and an empty string both count as missing, so an empty bundle identifier
// falls through to the path.
bool isPresent(const std::optional<QString> &text) {
    return text && !text->isEmpty();
}

} // namespace

AppIconService::AppIconService(const platform::Workspace &workspace,
                               const platform::BundleInspector &bundles)
    : m_workspace(workspace)
    , m_bundles(bundles)
    , m_cache(cacheLimit)
    , m_resolvableCache(cacheLimit)
    , m_missing{SymbolIcon::icon(Symbol::questionmarkApp), QStringLiteral("Missing application")}
    , m_spacer{SymbolIcon::icon(Symbol::space), QStringLiteral("Spacer")} {
    if (!sharedService) {
        sharedService = this;
    }
}

AppIconService::~AppIconService() {
    if (sharedService == this) {
        sharedService = nullptr;
    }
}

AppIconService *AppIconService::shared() {
    return sharedService;
}

QString AppIconService::itemKey(const DockItem &item) {
    if (isPresent(item.bundleIdentifier)) {
        return *item.bundleIdentifier;
    }
    if (isPresent(item.bookmarkPath)) {
        return *item.bookmarkPath;
    }
    // With neither identifier nor path, the item's id is the key, so each such item gets its own
    // entry.
    return item.id.toString(QUuid::WithoutBraces).toUpper();
}

AppIcon AppIconService::iconFor(const DockItem &item) {
    if (item.kind == DockItem::Kind::spacer) {
        return m_spacer;
    }
    const QString key = itemKey(item);
    if (const AppIcon *known = m_cache.object(key)) {
        return *known;
    }
    const std::optional<QString> path = existingApplicationPath(item);
    if (!path) {
        // Not remembered: an application installed meanwhile shows at the next redraw.
        return m_missing;
    }
    const AppIcon icon = fileIcon(*path);
    // QCache owns the heap copy and may delete it on eviction; the returned value is a separate
    // copy, so eviction leaves it intact.
    m_cache.insert(key, new AppIcon(icon));
    return icon;
}

AppIcon AppIconService::iconForAppAt(const QString &path) {
    // Shares the cache with itemKey's keys, so an item whose key is this same path finds this
    // entry too.
    if (const AppIcon *known = m_cache.object(path)) {
        return *known;
    }
    const AppIcon icon = fileIcon(path);
    m_cache.insert(path, new AppIcon(icon));
    return icon;
}

bool AppIconService::isResolvable(const DockItem &item) {
    if (item.kind == DockItem::Kind::spacer) {
        return true;
    }
    const QString key = itemKey(item);
    // Both outcomes are cached, unlike in iconFor, so a false answer persists until evicted.
    if (const bool *known = m_resolvableCache.object(key)) {
        return *known;
    }
    const bool resolvable = existingApplicationPath(item).has_value();
    m_resolvableCache.insert(key, new bool(resolvable));
    return resolvable;
}

std::optional<QString> AppIconService::existingApplicationPath(const DockItem &item) const {
    return MissingApplications::existingPath(m_workspace, item);
}

AppIcon AppIconService::fileIcon(const QString &path) {
    if (const std::optional<QString> imageFile = m_bundles.iconFile(path)) {
        const QIcon icon = IconFileReader::read(*imageFile);
        // A file that exists but decodes to nothing falls through to the theme name rather than
        // showing a blank tile.
        if (!icon.isNull()) {
            return {icon, {}};
        }
    }
    if (const std::optional<QString> themeName = m_bundles.iconName(path)) {
        // When the theme has no icon by that name, QIcon::fromTheme returns the generic icon
        // passed as fallback.
        return {QIcon::fromTheme(*themeName, genericIcon()), {}};
    }
    return {genericIcon(), {}};
}

const QIcon &AppIconService::genericIcon() {
    if (!m_generic) {
        // The desktop theme's icon for a program; its style's plain file icon when the theme
        // has none.
        m_generic = QIcon::fromTheme(QStringLiteral("application-x-executable"),
                                     QFileIconProvider().icon(QAbstractFileIconProvider::File));
    }
    return *m_generic;
}

} // namespace moorvane
