/*
 * Builds the sample Dock contents. writeDockPreferences fills a preference file with application
 * tiles, two spacers, two folders and a link plus bottom-edge appearance values, and addedDocks
 * returns a library of two docks, Work and Play. Both take applications from SampleCatalog through
 * app(), so each item points at a bundle under the applications folder and carries the catalog's
 * identifier. Each item and each dock gets a fresh random UUID on every call, so two calls never
 * give equal ids.
 */
#include "sample/SampleDocks.h"

#include "core/dock/DockApplicator.h"
#include "core/dock/DockKeys.h"
#include "core/dock/DockTileWriter.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "sample/SampleCatalog.h"

#include <QDateTime>
#include <QUuid>

namespace moorvane::sample {

namespace {

const QString debianAddress = QStringLiteral("https://www.debian.org/");

// A spacer tile is only its type and an empty tile-data dictionary; the caller passes the spacer
// type itself as tileType.
PlistValue spacerTile(const QString &tileType) {
    PlistValue tile = PlistValue::dictionary();
    tile.setMember(DockKeys::tileType, PlistValue::string(tileType));
    tile.setMember(DockKeys::tileData, PlistValue::dictionary());
    return tile;
}

DockProfile dock(const QString &name, const QString &color, const QList<DockItem> &items,
                 const QList<DockOtherItem> &others, const DockAppearance &appearance,
                 bool quitOthers) {
    // One reading of the clock serves as both the creation and the modification time, so the two
    // are equal.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{color},
                       items,
                       others,
                       appearance,
                       quitOthers,
                       now,
                       now};
}

DockAppearance settings(DockAppearance::Position position, double tileSize,
                        std::optional<double> magnifiedSize) {
    // With no magnified size, magnification is off and the large size equals the tile size, so 44
    // gives a large size of 44; passing 80 turns it on with 80. Recents are always hidden.
    DockAppearance result;
    result.position = position;
    result.tileSize = tileSize;
    result.magnification = magnifiedSize.has_value();
    result.largeSize = magnifiedSize.value_or(tileSize);
    result.showRecents = false;
    return result;
}

} // namespace

SampleDocks::SampleDocks(const QString &applicationsFolder, const QString &homeFolder)
    : m_applicationsFolder(applicationsFolder)
    , m_homeFolder(homeFolder) {}

QString SampleDocks::welcomeFile() const {
    return m_homeFolder + QStringLiteral("/Documents/Welcome.txt");
}

DockItem SampleDocks::app(const QString &name) const {
    // An unknown name falls back to the catalog's first application, so the item always names a
    // bundle from the catalog.
    const SampleApp &sampleApp = SampleCatalog::app(name);
    return DockItem::application(
        QUuid::createUuid(), sampleApp.identifier(),
        m_applicationsFolder + QLatin1Char('/') + sampleApp.bundleFolderName(), sampleApp.name);
}

DockOtherItem SampleDocks::folder(const QString &name, FolderDisplay display) const {
    // The folder lies directly in the home folder under its own name, sorted by date added with an
    // automatic view.
    return DockOtherItem::folder(QUuid::createUuid(), m_homeFolder + QLatin1Char('/') + name, name,
                                 display, FolderSort::dateAdded, FolderView::automatic);
}

bool SampleDocks::writeDockPreferences(const QString &path, QString *error) const {
    const LinuxWorkspace workspace({m_applicationsFolder});
    const DockTileWriter writer(workspace);
    QList<PlistValue> apps;
    for (const QString &entry :
         {QStringLiteral("Files"), QStringLiteral("Browser"), QStringLiteral("Mail"),
          QStringLiteral("Calendar"), DockKeys::spacerTile, QStringLiteral("Notes"),
          QStringLiteral("Terminal"), DockKeys::smallSpacerTile, QStringLiteral("Music"),
          QStringLiteral("Photos")}) {
        // An entry ending in "-tile" is written as a spacer of that type; any other entry is an
        // application name, left out when the writer returns no tile for it, so the rest keep
        // their order.
        if (entry.endsWith(QStringLiteral("-tile"))) {
            apps.append(spacerTile(entry));
        } else if (std::optional<PlistValue> tile = writer.applicationTile(app(entry))) {
            apps.append(*tile);
        }
    }
    QList<PlistValue> others;
    for (const DockOtherItem &item :
         {folder(QStringLiteral("Documents"), FolderDisplay::folder),
          folder(QStringLiteral("Downloads"), FolderDisplay::stack),
          DockOtherItem::link(QUuid::createUuid(), debianAddress, QStringLiteral("Debian"))}) {
        // Items the writer cannot turn into a tile are dropped; the others keep the order of the
        // list above.
        if (std::optional<PlistValue> tile = writer.otherTile(item)) {
            others.append(*tile);
        }
    }

    PlistFileDockPreferenceDomain domain(path);
    domain.setValue(DockKeys::persistentApps, PlistValue::array(apps));
    domain.setValue(DockKeys::persistentOthers, PlistValue::array(others));
    for (const auto &[key, value] :
         DockApplicator::appearanceValues(settings(DockAppearance::Position::bottom, 52, 80))) {
        domain.setValue(key, value);
    }
    // The method's result and its error are those of flush.
    return domain.flush(error);
}

DockLibrary SampleDocks::addedDocks() const {
    DockItem browser = app(QStringLiteral("Browser"));
    // Only the browser placed in Play is set to open the web address when used.
    browser.opensWhenUsed = true;
    browser.openTarget = debianAddress;

    // Work sits on the left with tiles of 44 and no magnification, and passes true as quitOthers;
    // Play sits on the right, magnifies 60 to 96 and passes false.
    const DockProfile work = dock(
        QStringLiteral("Work"), QStringLiteral("FF9F0A"),
        {app(QStringLiteral("Mail")), app(QStringLiteral("Calendar")), app(QStringLiteral("Notes")),
         DockItem::spacer(QUuid::createUuid()), app(QStringLiteral("Editor")),
         app(QStringLiteral("Terminal")), app(QStringLiteral("Calculator"))},
        {folder(QStringLiteral("Documents"), FolderDisplay::folder),
         DockOtherItem::file(QUuid::createUuid(), welcomeFile(), QStringLiteral("Welcome.txt"))},
        settings(DockAppearance::Position::left, 44, std::nullopt), true);
    const DockProfile play =
        dock(QStringLiteral("Play"), QStringLiteral("BF5AF2"),
             {app(QStringLiteral("Music")), app(QStringLiteral("Photos")), browser,
              app(QStringLiteral("Chat")), DockItem::spacer(QUuid::createUuid()),
              app(QStringLiteral("Maps")), app(QStringLiteral("Weather")),
              app(QStringLiteral("Clock")), app(QStringLiteral("Preview"))},
             {folder(QStringLiteral("Downloads"), FolderDisplay::stack),
              DockOtherItem::link(QUuid::createUuid(), debianAddress, QStringLiteral("Debian"))},
             settings(DockAppearance::Position::right, 60, 96), false);
    // The library holds Work then Play, with Work's id passed next and the last two arguments left
    // empty.
    return DockLibrary({work, play}, work.id, std::nullopt, std::nullopt);
}

} // namespace moorvane::sample
