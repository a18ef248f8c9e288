/*
 * Reads and writes one Plank dock. Its layout is a folder of launcher files ordered by the dock's
 * items key, and its look is the dock's relocatable GSettings. Each launcher's URI becomes an
 * application (a desktop entry) or another item: a folder, a file, or a link kept as a link entry
 * in this program's own folder. A write is validated, then store() quits a running Plank, writes
 * the launchers and settings, and records what Plank should show. takeEffect() must follow,
 * because m_restartPending and m_expected, set by store(), tell it whether to restart Plank and
 * what to check.
 */
#include "platform/linux/plank/PlankDockTarget.h"

#include "core/dock/DockReturnWatch.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/SupportFolder.h"
#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/apps/DesktopEntryInspector.h"
#include "platform/linux/gnome/GVariantStrings.h"
#include "platform/linux/plank/PlankRestart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace moorvane {

namespace {

const QString entrySuffix = QStringLiteral(".desktop");
const QString plankSchemaMember = QStringLiteral("schema");
const QString plankKeyMember = QStringLiteral("key");
const QString plankValueMember = QStringLiteral("value");
const QString launcherFileMember = QStringLiteral("file");
const QString launcherUriMember = QStringLiteral("launcher");

// A URI as GLib, and so Plank, spells it for a path; none for a path GLib will not name.
std::optional<QString> uriOfPath(const QString &path) {
    // g_filename_to_uri needs an absolute path. A relative one gives none.
    if (!QDir::isAbsolutePath(path)) {
        return std::nullopt;
    }
    gchar *uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
    if (!uri) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(uri);
    g_free(uri);
    return text;
}

std::optional<QString> pathOfUri(const QString &uri) {
    gchar *path = g_filename_from_uri(uri.toUtf8().constData(), nullptr, nullptr);
    if (!path) {
        return std::nullopt;
    }
    const QString text = QFile::decodeName(path);
    g_free(path);
    return text;
}

std::optional<QString> stringValue(const GnomeSettings &settings, const char *key) {
    const gio::VariantPtr value = settings.value(key);
    // A value of any other type counts as absent, so the caller's default applies.
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
        return std::nullopt;
    }
    return QString::fromUtf8(g_variant_get_string(value.get(), nullptr));
}

std::optional<int> intValue(const GnomeSettings &settings, const char *key) {
    const gio::VariantPtr value = settings.value(key);
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_INT32)) {
        return std::nullopt;
    }
    return g_variant_get_int32(value.get());
}

std::optional<bool> boolValue(const GnomeSettings &settings, const char *key) {
    const gio::VariantPtr value = settings.value(key);
    if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN)) {
        return std::nullopt;
    }
    return g_variant_get_boolean(value.get()) != FALSE;
}

const char *edgeName(DockAppearance::Position position) {
    switch (position) {
    case DockAppearance::Position::left:
        return "left";
    case DockAppearance::Position::right:
        return "right";
    case DockAppearance::Position::bottom:
        return "bottom";
    }
    // Reached only for a value outside the enum's three cases.
    return "bottom";
}

int plankIconSize(double tileSize) {
    // Rounded, then clamped, so a tile of 47.6 gives 48 and anything beyond the bounds gives the
    // bound.
    return std::clamp(static_cast<int>(std::lround(tileSize)), PlankDockTarget::smallestIcon,
                      PlankDockTarget::largestIcon);
}

// Plank magnifies by a share of the tile; a dock's magnified size is in points.
int zoomPercent(const DockAppearance &appearance) {
    // Measured against the icon size Plank will actually use, not the raw tile. A 48 tile
    // magnified to 72 gives 150.
    const double percent = appearance.largeSize / plankIconSize(appearance.tileSize) * 100.0;
    return std::clamp(static_cast<int>(std::lround(percent)), PlankDockTarget::smallestZoom,
                      PlankDockTarget::largestZoom);
}

const std::vector<const char *> &settingKeys() {
    // The five settings a snapshot records and restores. The items key is not among them, because
    // store() derives it from the launchers.
    static const std::vector<const char *> keys = {
        PlankDockTarget::positionKey, PlankDockTarget::iconSizeKey, PlankDockTarget::zoomKey,
        PlankDockTarget::zoomPercentKey, PlankDockTarget::hideModeKey};
    return keys;
}

QByteArray settingsPath(const QString &dock) {
    // "dock1" gives "/net/launchpad/plank/docks/dock1/". The trailing slash is required for a
    // GSettings path.
    return "/net/launchpad/plank/docks/" + dock.toUtf8() + '/';
}

// A link as its entry keeps it: a label that says nothing more than the address is none.
std::optional<PlankLinkEntries::Link> linkOf(const DockOtherItem &item) {
    // A URL holding a control character is not held, nor is an empty one.
    if (item.kind != DockOtherItem::Kind::link || !item.url || item.url->isEmpty() ||
        std::any_of(item.url->cbegin(), item.url->cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; })) {
        return std::nullopt;
    }
    std::optional<QString> label = item.label;
    if (label && (label->trimmed().isEmpty() || *label == *item.url)) {
        label.reset();
    }
    return PlankLinkEntries::Link{*item.url, label};
}

} // namespace

PlankDockTarget::Places PlankDockTarget::Places::standard(const QString &dock) {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/plank"),
            SupportFolder::pathIn(DockLibraryStore::defaultBaseFolder()) +
                QStringLiteral("/Plank links"),
            dock};
}

PlankDockTarget::PlankDockTarget(const GnomeSettingsSource &source, const QDBusConnection &bus,
                                 const Places &places)
    : m_settings(isDockName(places.dock)
                     ? GnomeSettings::open(source, dockSchema, settingsPath(places.dock))
                     : std::nullopt)
    , m_bus(bus, places.dock)
    , m_launchers(places.configFolder + QLatin1Char('/') + places.dock +
                  QStringLiteral("/launchers"))
    , m_links(places.linkFolder) {}

bool PlankDockTarget::isDockName(const QString &dock) {
    return !dock.isEmpty() && dock.size() <= 64 &&
           std::all_of(dock.cbegin(), dock.cend(), [](QChar c) {
               // Only ASCII letters and digits, '-' and '_', from 1 to 64 characters, so a name
               // cannot add a path separator or leave its folder.
               return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ||
                      c == QLatin1Char('_');
           });
}

QStringList PlankDockTarget::enabledDocks(const GnomeSettingsSource &source) {
    QStringList docks;
    if (const std::optional<GnomeSettings> root = GnomeSettings::open(source, rootSchema);
        root && root->hasKey(enabledDocksKey)) {
        const gio::VariantPtr value = root->value(enabledDocksKey);
        for (const QString &dock : gio::stringsOf(value.get())) {
            // Invalid names and repeats are skipped, keeping the first position of each name.
            if (isDockName(dock) && !docks.contains(dock)) {
                docks.append(dock);
            }
        }
    }
    // When the key is missing or lists nothing usable, Plank's default dock is assumed.
    return docks.isEmpty() ? QStringList{QStringLiteral("dock1")} : docks;
}

QString PlankDockTarget::name() const {
    return QStringLiteral("Plank (%1)").arg(m_bus.dock());
}

QString PlankDockTarget::noReturnNotice() {
    return QStringLiteral("Plank did not come back within %1 seconds of its restart, so "
                          "Moorvane could not check that it kept the new layout.")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(DockReturnWatch::bound).count());
}

DockTarget::Capabilities PlankDockTarget::capabilities() const {
    // A write shows only after Plank restarts. Only applications sit on the application side, and
    // folders, files and links sit on the others side.
    return {Effect::restart,
            {DockItem::Kind::application},
            {DockOtherItem::Kind::folder, DockOtherItem::Kind::file, DockOtherItem::Kind::link},
            true,
            {QStringLiteral("Show suggested and recent apps in Dock")}};
}

QString PlankDockTarget::readProblem() const {
    // Checked first, because an invalid name never opens the settings and would otherwise be
    // reported as not installed.
    if (!isDockName(m_bus.dock())) {
        return QStringLiteral("“%1” cannot name a Plank dock, so Moorvane cannot read it.")
            .arg(m_bus.dock());
    }
    if (!m_settings || !m_settings->hasKey(itemsKey)) {
        return QStringLiteral("Plank's settings (%1) are not installed on this machine, so "
                              "Moorvane cannot read Plank.")
            .arg(QString::fromUtf8(dockSchema));
    }
    return {};
}

QList<PlankLaunchers::Launcher> PlankDockTarget::launchers() const {
    if (!m_settings) {
        return {};
    }
    // The launcher files are read in the order the items key lists them.
    const gio::VariantPtr order = m_settings->value(itemsKey);
    return m_launchers.read(gio::stringsOf(order.get()));
}

std::optional<DockItem> PlankDockTarget::applicationOf(const QString &uri) const {
    const std::optional<QString> path = pathOfUri(uri);
    // Link entries are desktop entries too, so they are excluded here and taken by otherOf()
    // instead.
    if (!path || !path->endsWith(entrySuffix) || m_links.linkAt(*path)) {
        return std::nullopt;
    }
    const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromFile(*path);
    // Each read makes a fresh id, and asHeld() puts the caller's id back. The name is none when
    // the entry cannot be loaded.
    return DockItem::application(
        QUuid::createUuid(), DesktopEntryInspector().bundleIdentifier(*path), *path,
        entry ? std::optional<QString>(entry->displayName()) : std::nullopt);
}

std::optional<DockOtherItem> PlankDockTarget::otherOf(const QString &uri) const {
    const std::optional<QString> path = pathOfUri(uri);
    if (!path) {
        // A docklet (docklet://clock…) is Plank's own and no tile of a dock.
        return std::nullopt;
    }
    // Checked before the suffix test, since a link entry also ends in ".desktop".
    if (const std::optional<PlankLinkEntries::Link> link = m_links.linkAt(*path)) {
        return DockOtherItem::link(QUuid::createUuid(), link->url, link->label);
    }
    if (path->endsWith(entrySuffix)) {
        return std::nullopt;
    }
    if (QFileInfo(*path).isDir()) {
        return DockOtherItem::folder(QUuid::createUuid(), *path, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt);
    }
    return DockOtherItem::file(QUuid::createUuid(), *path, std::nullopt);
}

QList<DockItem> PlankDockTarget::readItems() const {
    QList<DockItem> items;
    // readItems() and readOthers() split the same launcher list. A launcher neither accepts, such
    // as a docklet, appears in neither.
    for (const PlankLaunchers::Launcher &launcher : launchers()) {
        if (std::optional<DockItem> item = applicationOf(launcher.uri)) {
            items.append(std::move(*item));
        }
    }
    return items;
}

QList<DockOtherItem> PlankDockTarget::readOthers() const {
    QList<DockOtherItem> others;
    for (const PlankLaunchers::Launcher &launcher : launchers()) {
        if (std::optional<DockOtherItem> other = otherOf(launcher.uri)) {
            others.append(std::move(*other));
        }
    }
    return others;
}

DockAppearance PlankDockTarget::readAppearance() const {
    DockAppearance appearance;
    if (!m_settings) {
        return appearance;
    }
    const QString edge = stringValue(*m_settings, positionKey).value_or(QString());
    // The top edge has no counterpart in a dock's settings; the bottom is the nearest.
    appearance.position = edge == QLatin1String("left")    ? DockAppearance::Position::left
                          : edge == QLatin1String("right") ? DockAppearance::Position::right
                                                           : DockAppearance::Position::bottom;
    appearance.tileSize = plankIconSize(intValue(*m_settings, iconSizeKey).value_or(48));
    appearance.magnification = boolValue(*m_settings, zoomKey).value_or(false);
    // The magnified size is the icon size times Plank's percentage. The defaults, 48 and 150, give
    // 72.
    appearance.largeSize = std::clamp(
        appearance.tileSize * intValue(*m_settings, zoomPercentKey).value_or(150) / 100.0,
        DockAppearance::minimumSize, DockAppearance::maximumSize);
    // Every hide mode other than "none" counts as autohide.
    appearance.autohide = stringValue(*m_settings, hideModeKey).value_or(QStringLiteral("none")) !=
                          QLatin1String("none");
    return appearance;
}

PlankDockTarget::Values PlankDockTarget::appearanceValues(const DockAppearance &appearance) const {
    const DockAppearance clamped = appearance.clamped();
    // A dock that hides keeps the way of hiding the person chose in Plank.
    QString hideMode = QStringLiteral("none");
    if (clamped.autohide) {
        // A dock that already hides keeps its mode, and one that did not hide gets "intelligent".
        hideMode = stringValue(*m_settings, hideModeKey).value_or(QStringLiteral("none"));
        if (hideMode == QLatin1String("none")) {
            hideMode = QStringLiteral("intelligent");
        }
    }
    Values values;
    values.emplace_back(positionKey, gio::adopt(g_variant_new_string(edgeName(clamped.position))));
    values.emplace_back(iconSizeKey,
                        gio::adopt(g_variant_new_int32(plankIconSize(clamped.tileSize))));
    values.emplace_back(zoomKey, gio::adopt(g_variant_new_boolean(clamped.magnification)));
    values.emplace_back(zoomPercentKey, gio::adopt(g_variant_new_int32(zoomPercent(clamped))));
    values.emplace_back(hideModeKey,
                        gio::adopt(g_variant_new_string(hideMode.toUtf8().constData())));
    return values;
}

QList<QPair<QString, PlistValue>>
PlankDockTarget::settingValues(const DockAppearance &appearance) const {
    if (!m_settings) {
        return {};
    }
    QList<QPair<QString, PlistValue>> settings;
    for (const auto &[key, value] : appearanceValues(appearance)) {
        // The values from appearanceValues() are only strings, booleans and int32s, so the last
        // branch reads an int32.
        PlistValue shown =
            g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)
                ? PlistValue::string(QString::fromUtf8(g_variant_get_string(value.get(), nullptr)))
            : g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN)
                ? PlistValue::boolean(g_variant_get_boolean(value.get()) != FALSE)
                : PlistValue::integer(g_variant_get_int32(value.get()));
        settings.append({QString::fromUtf8(key), shown});
    }
    return settings;
}

QString PlankDockTarget::readSignature() const {
    return DockLayout::signature(readItems(), readOthers());
}

DockTarget::Snapshot PlankDockTarget::snapshot() const {
    // Items hold each launcher's file name and URI. Others hold the schema, key and typed text of
    // each setting, which writeSnapshot() parses back.
    Snapshot taken{PlistValue::array(), PlistValue::array()};
    for (const PlankLaunchers::Launcher &launcher : launchers()) {
        PlistValue entry = PlistValue::dictionary();
        entry.setMember(launcherFileMember, PlistValue::string(launcher.fileName));
        entry.setMember(launcherUriMember, PlistValue::string(launcher.uri));
        taken.items.append(entry);
    }
    if (m_settings) {
        for (const char *key : settingKeys()) {
            PlistValue entry = PlistValue::dictionary();
            entry.setMember(plankSchemaMember, PlistValue::string(m_settings->id()));
            entry.setMember(plankKeyMember, PlistValue::string(QString::fromUtf8(key)));
            entry.setMember(plankValueMember, PlistValue::string(m_settings->printed(key)));
            taken.others.append(entry);
        }
    }
    return taken;
}

std::optional<QString> PlankDockTarget::uriOf(const DockItem &item) {
    if (item.kind != DockItem::Kind::application) {
        return std::nullopt;
    }
    // An entry path that exists as a file is used as it is. Otherwise the bundle identifier is
    // looked up as a desktop file ID.
    if (item.bookmarkPath && item.bookmarkPath->endsWith(entrySuffix) &&
        QFileInfo(*item.bookmarkPath).isFile()) {
        return uriOfPath(*item.bookmarkPath);
    }
    // Plank drops a launcher whose entry is missing: an application not installed is not held.
    if (item.bundleIdentifier && !item.bundleIdentifier->isEmpty() &&
        !item.bundleIdentifier->contains(QLatin1Char('/')) &&
        !item.bundleIdentifier->contains(QChar(u'\0'))) {
        // "org.example.App" is looked up as "org.example.App.desktop".
        const QString id = item.bundleIdentifier->endsWith(entrySuffix)
                               ? *item.bundleIdentifier
                               : *item.bundleIdentifier + entrySuffix;
        if (const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromDesktopFileId(id)) {
            return uriOfPath(entry->filePath());
        }
    }
    return std::nullopt;
}

std::optional<QString> PlankDockTarget::uriOf(const DockOtherItem &item) const {
    if (item.kind == DockOtherItem::Kind::link) {
        const std::optional<PlankLinkEntries::Link> link = linkOf(item);
        // A link's URI is that of its link entry's path, which write() creates before storing.
        return link ? uriOfPath(m_links.pathFor(*link)) : std::nullopt;
    }
    if (!item.path || item.path->isEmpty()) {
        return std::nullopt;
    }
    return uriOfPath(*item.path);
}

std::optional<DockItem> PlankDockTarget::asHeld(const DockItem &item) const {
    const std::optional<QString> uri = uriOf(item);
    // A round trip through the URI, so the result is what Plank would show after a write. The
    // caller's id replaces the fresh one.
    std::optional<DockItem> held = uri ? applicationOf(*uri) : std::nullopt;
    if (held) {
        held->id = item.id;
    }
    return held;
}

std::optional<DockOtherItem> PlankDockTarget::asHeld(const DockOtherItem &item) const {
    // uriOf() having succeeded means a link passes linkOf() and a folder or file has a non-empty
    // path, which the dereferences below rely on.
    if (!uriOf(item)) {
        return std::nullopt;
    }
    switch (item.kind) {
    case DockOtherItem::Kind::link: {
        const PlankLinkEntries::Link link = *linkOf(item);
        return DockOtherItem::link(item.id, link.url, link.label);
    }
    case DockOtherItem::Kind::folder:
        return DockOtherItem::folder(item.id, *item.path, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt);
    case DockOtherItem::Kind::file:
        return DockOtherItem::file(item.id, *item.path, std::nullopt);
    }
    return std::nullopt;
}

std::optional<QString> PlankDockTarget::bundleIdentifier(const QString &path) const {
    return DesktopEntryInspector().bundleIdentifier(path);
}

QString PlankDockTarget::displayName(const QString &path) const {
    return DesktopEntryInspector().displayName(path);
}

std::optional<QString> PlankDockTarget::write(const QList<DockItem> &items,
                                              const std::optional<QList<DockOtherItem>> &others,
                                              const std::optional<DockAppearance> &appearance) {
    if (const QString problem = readProblem(); !problem.isEmpty()) {
        return problem;
    }
    QStringList uris;
    for (const DockItem &item : items) {
        // Items with no URI are dropped from the layout without an error.
        if (const std::optional<QString> uri = uriOf(item)) {
            uris.append(*uri);
        }
    }
    if (others) {
        for (const DockOtherItem &item : *others) {
            const std::optional<QString> uri = uriOf(item);
            if (!uri) {
                continue;
            }
            // The link entry must exist on disk before Plank is pointed at its path.
            if (const std::optional<PlankLinkEntries::Link> link = linkOf(item)) {
                if (const std::optional<QString> error = m_links.write(*link)) {
                    return error;
                }
            }
            uris.append(*uri);
        }
    } else {
        // The documents side stays as it is, after the applications, as Plank showed it.
        for (const PlankLaunchers::Launcher &launcher : launchers()) {
            if (otherOf(launcher.uri)) {
                uris.append(launcher.uri);
            }
        }
    }
    Values values;
    // Settings are written only when an appearance is given and enabled. Otherwise only the items
    // key changes.
    if (appearance && appearance->isEnabled) {
        values = appearanceValues(*appearance);
    }
    return store(PlankLaunchers::named(uris), std::move(values));
}

std::optional<QString> PlankDockTarget::writeSnapshot(const Snapshot &snapshot) {
    if (const QString problem = readProblem(); !problem.isEmpty()) {
        return problem;
    }
    const QString unusable =
        QStringLiteral("This backup does not hold a Plank dock, so Moorvane changed nothing.");
    QList<PlankLaunchers::Launcher> kept;
    for (const PlistNode &entry : snapshot.items.node().elements()) {
        const QString fileName = entry.member(launcherFileMember).toString().value_or(QString());
        const QString uri = entry.member(launcherUriMember).toString().value_or(QString());
        // A name must end in the launcher suffix, must not start with '.', and must hold no '/',
        // so a restore writes only plain launcher files inside the dock's folder.
        if (!fileName.endsWith(PlankLaunchers::suffix) || fileName.startsWith(QLatin1Char('.')) ||
            fileName.contains(QLatin1Char('/')) || uri.isEmpty()) {
            // Any bad entry refuses the whole backup before anything is written.
            return unusable;
        }
        kept.append({fileName, uri});
    }
    Values values;
    for (const PlistNode &entry : snapshot.others.node().elements()) {
        // The setting must belong to this dock's own schema.
        if (entry.member(plankSchemaMember).toString() != m_settings->id()) {
            return unusable;
        }
        const QString key = entry.member(plankKeyMember).toString().value_or(QString());
        const auto known =
            std::find_if(settingKeys().cbegin(), settingKeys().cend(),
                         [&key](const char *name) { return key == QLatin1String(name); });
        if (known == settingKeys().cend()) {
            return unusable;
        }
        // parsed() checks the text against the key's type and range.
        gio::VariantPtr value = m_settings->parsed(
            *known, entry.member(plankValueMember).toString().value_or(QString()));
        if (!value) {
            return unusable;
        }
        values.emplace_back(*known, std::move(value));
    }
    return store(kept, std::move(values));
}

std::optional<QString> PlankDockTarget::store(const QList<PlankLaunchers::Launcher> &launchers,
                                              Values values) {
    QStringList order;
    QStringList applications;
    for (const PlankLaunchers::Launcher &launcher : launchers) {
        order.append(launcher.fileName);
        // Plank lists every desktop entry it holds, Moorvane's link entries among them.
        if (launcher.uri.endsWith(entrySuffix)) {
            applications.append(launcher.uri);
        }
    }
    values.emplace_back(itemsKey, gio::stringArray(order));
    // Checked before Plank is asked to quit, so a refused value leaves Plank running and
    // unchanged.
    if (const QString refused = m_settings->refusal(values); !refused.isEmpty()) {
        return refused;
    }
    // A running Plank takes a new launcher up as it appears and writes its own order over any
    // other: it quits first and reads everything as it starts again.
    if (m_bus.isRunning()) {
        if (!m_bus.quit()) {
            return QStringLiteral("Plank did not answer when asked to quit, so Moorvane "
                                  "changed nothing.");
        }
        // Set only when Plank did quit, so takeEffect() restarts only a Plank this write stopped.
        // A later failure here still leaves the flag set.
        m_restartPending = true;
    }
    if (const std::optional<QString> error = m_launchers.write(launchers)) {
        return error;
    }
    // Recorded before the settings write, for takeEffect() to hand to PlankRestart.
    m_expected = applications;
    return m_settings->write(values);
}

void PlankDockTarget::takeEffect(QObject *context, const EffectDone &done) {
    // With nothing pending, the write has already taken effect and done is called at once.
    if (!m_restartPending) {
        done({});
        return;
    }
    // Cleared before the restart starts, so a second call does not start another one.
    m_restartPending = false;
    PlankRestart::start(context, m_bus, m_expected, [done](PlankRestart::Outcome outcome) {
        switch (outcome) {
        case PlankRestart::Outcome::shows:
        // A Plank that came back showing a different layout is still reported without a message,
        // like one that shows it.
        case PlankRestart::Outcome::differs:
            done({});
            return;
        case PlankRestart::Outcome::didNotReturn:
            // Plank did not return in time. The write stands, and only a notice is passed on.
            done({std::nullopt, noReturnNotice(), false});
            return;
        case PlankRestart::Outcome::notStarted:
            // Plank could not be started. The write stands, and it is reported as an error
            // sentence.
            done({QStringLiteral("Moorvane could not start Plank again. The new layout is "
                                 "written, and Plank shows it when it next starts."),
                  {},
                  false});
            return;
        }
    });
}

} // namespace moorvane
