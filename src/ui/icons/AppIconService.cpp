#include "ui/icons/AppIconService.h"

#include "ui/style/SymbolIcon.h"

#include <QFileIconProvider>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

namespace moorvane {

namespace {

bool isPresent(const std::optional<QString> &text) {
    return text && !text->isEmpty();
}

} // namespace

AppIconService::AppIconService(const platform::Workspace &workspace,
                               const platform::BundleInspector &bundles, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_bundles(bundles)
    , m_cache(cacheLimit)
    , m_resolvableCache(cacheLimit)
    , m_missing{SymbolIcon::icon(Symbol::questionmarkApp), QStringLiteral("Missing application")}
    , m_spacer{SymbolIcon::icon(Symbol::space), QStringLiteral("Spacer")} {
    connect(&m_watcher, &QFutureWatcher<AppIconRead::Result>::finished, this,
            &AppIconService::deliver);
}

AppIconService::~AppIconService() {
    // The reading uses the workspace and the inspector, which its owner destroys next.
    m_watcher.waitForFinished();
}

QString AppIconService::itemKey(const DockItem &item) {
    if (isPresent(item.bundleIdentifier)) {
        return *item.bundleIdentifier;
    }
    if (isPresent(item.bookmarkPath)) {
        return *item.bookmarkPath;
    }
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
    ask({key, item, {}});
    const bool *resolvable = m_resolvableCache.object(key);
    return resolvable && !*resolvable ? m_missing : AppIcon{genericIcon(), {}};
}

AppIcon AppIconService::iconForAppAt(const QString &path) {
    if (const AppIcon *known = m_cache.object(path)) {
        return *known;
    }
    ask({path, std::nullopt, path});
    return {genericIcon(), {}};
}

bool AppIconService::isResolvable(const DockItem &item) {
    if (item.kind == DockItem::Kind::spacer) {
        return true;
    }
    const QString key = itemKey(item);
    if (const bool *known = m_resolvableCache.object(key)) {
        return *known;
    }
    ask({key, item, {}});
    return true;
}

bool AppIconService::isReading() const {
    return !m_asked.isEmpty();
}

void AppIconService::ask(AppIconRead::Request request) {
    if (m_asked.contains(request.key)) {
        return;
    }
    m_asked.insert(request.key);
    m_queue.append(std::move(request));
    readNext();
}

void AppIconService::readNext() {
    // The watcher stops running before it says it finished: its own flag would let a second
    // reading replace a first whose answer is still on its way.
    if (m_reading || m_queue.isEmpty()) {
        return;
    }
    m_reading = true;
    // One at a time: a hostile icon holds up only the icons asked after it, never the window,
    // and the reading's memory stays that of one icon.
    m_watcher.setFuture(QtConcurrent::run(
        [&workspace = m_workspace, &bundles = m_bundles, request = m_queue.takeFirst()] {
            return AppIconRead::read(request, workspace, bundles, {points, 2 * points});
        }));
}

void AppIconService::deliver() {
    m_reading = false;
    const AppIconRead::Result result = m_watcher.future().result();
    m_asked.remove(result.key);
    bool changed = false;
    if (result.found && !m_resolvableCache.contains(result.key)) {
        m_resolvableCache.insert(result.key, new bool(*result.found));
        changed = true;
    }
    if (result.found.value_or(true)) {
        m_cache.insert(result.key, new AppIcon(iconOf(result)));
        changed = true;
    }
    readNext();
    if (changed) {
        Q_EMIT iconArrived(result.key);
    }
}

AppIcon AppIconService::iconOf(const AppIconRead::Result &result) {
    if (!result.images.isEmpty()) {
        QIcon icon;
        for (const QImage &image : result.images) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return {icon, {}};
    }
    if (result.themeName) {
        return {QIcon::fromTheme(*result.themeName, genericIcon()), {}};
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
