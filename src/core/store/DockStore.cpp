#include "core/store/DockStore.h"

#include "core/signature/DockLayout.h"
#include "core/store/SupportFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace moorvane {

namespace {

const QString saveFailurePrefix = QStringLiteral("Moorvane could not save your docks. ");
const QString firstDockName = QStringLiteral("Main");
const QString firstDockColor = QStringLiteral("0A84FF");

// Publishes a new value only when it differs, so observers hear of real changes only.
template <typename T, typename Signal>
void publish(DockStore *store, T &field, const T &value, Signal changed) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(store->*changed)();
}

} // namespace

DockStore::DockStore(DockApplicator &applicator, const Options &options, QObject *parent)
    : QObject(parent)
    , m_applicator(applicator)
    , m_clock(options.clock ? options.clock : [] { return QDateTime::currentDateTimeUtc(); })
    , m_supportFolder(SupportFolder::resolve(resolveBaseFolder(options.baseFolder)))
    , m_backupsDirectory(m_supportFolder + QLatin1Char('/') + SupportFolder::backupsFolderName)
    , m_file(m_supportFolder + QLatin1Char('/') + SupportFolder::libraryFileName)
    , m_lock(m_supportFolder) {
    QDir().mkpath(m_supportFolder);
    if (m_lock.acquire() == LibraryLock::State::heldElsewhere) {
        m_lastError = m_lock.heldElsewhereMessage();
    } else {
        QDir().mkpath(m_backupsDirectory);
    }

    m_library = loadLibrary();
    m_selectedProfileID = m_library.activeProfileID.value_or(m_library.profiles.first().id);
    loadDraft(selectedProfile());
    persist();
    refreshLiveSignature();
}

QString DockStore::defaultBaseFolder() {
    return resolveBaseFolder({});
}

QString DockStore::resolveBaseFolder(const QString &requested) {
    if (!requested.isEmpty()) {
        return requested;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QDir::tempPath() : data;
}

QDateTime DockStore::now() const {
    // Library dates carry whole seconds.
    QDateTime time = m_clock().toUTC();
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return time;
}

DockLibrary DockStore::loadLibrary() {
    LibraryFile::LoadResult loaded = m_file.load();
    if (loaded.library) {
        DockLibrary library = *loaded.library;
        library.migrate([this] { return m_applicator.readOtherItems(); });
        if (library == *loaded.library) {
            m_unchangedBytes = loaded.canonicalBytes;
        }
        return library;
    }
    if (!loaded.problem.isEmpty() && ownsLibrary()) {
        const QString kept = m_file.keepAside(m_clock());
        if (kept.isEmpty()) {
            m_mustNotOverwrite = true;
            m_lastError = saveFailurePrefix +
                          QStringLiteral("The library file %1 could not be read (%2) nor kept "
                                         "aside, so Moorvane will not write over it.")
                              .arg(QDir::toNativeSeparators(m_file.path()), loaded.problem);
        } else {
            m_lastError = QStringLiteral("Moorvane could not read your saved docks (%1) and "
                                         "started again from the current Dock. The unreadable "
                                         "file was kept as %2.")
                              .arg(loaded.problem, QDir::toNativeSeparators(kept));
        }
    }
    return makeFirstLaunchLibrary();
}

DockLibrary DockStore::makeFirstLaunchLibrary() const {
    const QList<DockItem> items = m_applicator.readPinnedItems();
    const QList<DockOtherItem> others = m_applicator.readOtherItems();
    const QDateTime created = now();
    DockProfile first{QUuid::createUuid(),
                      firstDockName,
                      ProfileColor{firstDockColor},
                      items,
                      others,
                      std::nullopt,
                      std::nullopt,
                      created,
                      created};
    return DockLibrary({first}, first.id, DockLayout::signature(items, others), std::nullopt);
}

DockProfile DockStore::selectedProfile() const {
    if (std::optional<DockProfile> selected = m_library.profile(m_selectedProfileID)) {
        return *selected;
    }
    if (!m_library.profiles.isEmpty()) {
        return m_library.profiles.first();
    }
    const QDateTime created = now();
    return DockProfile{QUuid::createUuid(),
                       firstDockName,
                       ProfileColor{firstDockColor},
                       {},
                       QList<DockOtherItem>{},
                       std::nullopt,
                       std::nullopt,
                       created,
                       created};
}

void DockStore::loadDraft(const DockProfile &profile) {
    publish(this, m_draftName, profile.name, &DockStore::draftNameChanged);
    publish(this, m_draftColor, profile.color, &DockStore::draftColorChanged);
    publish(this, m_draftItems, profile.items, &DockStore::draftItemsChanged);
    publish(this, m_draftOthers, profile.otherItems.value_or(QList<DockOtherItem>{}),
            &DockStore::draftOthersChanged);
    publish(this, m_draftAppearance, profile.appearance, &DockStore::draftAppearanceChanged);
    publish(this, m_draftQuitOthers, profile.quitOthersOnSwitch.value_or(false),
            &DockStore::draftQuitOthersChanged);
}

void DockStore::persist() {
    if (!ownsLibrary()) {
        setLastError(saveFailurePrefix + m_lock.heldElsewhereMessage());
        return;
    }
    if (m_mustNotOverwrite) {
        return; // lastError already says why, and a later message must not hide it
    }
    QString error;
    const bool saved = m_unchangedBytes.isEmpty() ? m_file.save(m_library, &error)
                                                  : m_file.save(m_unchangedBytes, &error);
    m_unchangedBytes.clear(); // only the first save can follow no change
    if (!saved) {
        setLastError(saveFailurePrefix + error);
    }
}

void DockStore::setLastError(const std::optional<QString> &message) {
    publish(this, m_lastError, message, &DockStore::lastErrorChanged);
}

void DockStore::setLiveSignature(const QString &signature) {
    publish(this, m_liveSignature, signature, &DockStore::liveSignatureChanged);
}

void DockStore::refreshLiveSignature() {
    setLiveSignature(m_applicator.readLiveSignature());
}

bool DockStore::isProfileOnDock(const QUuid &profileID) {
    if (m_library.activeProfileID != profileID) {
        return false;
    }
    const std::optional<DockProfile> profile = m_library.profile(profileID);
    if (!profile) {
        return false;
    }
    refreshLiveSignature();
    return DockLayout::equal(m_liveSignature, profile->layoutSignature());
}

void DockStore::writeDockBackup() {
    if (ownsLibrary()) {
        DockBackupWriter(m_applicator, m_backupsDirectory).write(m_clock());
    }
}

} // namespace moorvane
