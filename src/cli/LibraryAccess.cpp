#include "cli/LibraryAccess.h"

#include "cli/BusDockActions.h"
#include "cli/LocalDockActions.h"
#include "cli/LocalDockPreviews.h"
#include "core/store/LibraryLock.h"
#include "core/store/SavedLibrary.h"
#include "core/store/StoreMessages.h"
#include "core/store/SupportFolder.h"
#include "services/AppServices.h"

#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace moorvane {

namespace {

using Holder = LibraryLock::Holder;
using Role = LibraryLock::Role;

// How long `moorvane quit` waits for the application to let go of the library.
constexpr qint64 quitWaitMilliseconds = 10000;

QString tryAgain(const QString &lockMessage) {
    return lockMessage + QStringLiteral(" Try again once it has finished.");
}

} // namespace

LibraryAccess::LibraryAccess() = default;
LibraryAccess::~LibraryAccess() = default;

QString LibraryAccess::supportFolder() const {
    return SupportFolder::pathIn(AppServices::baseFolder());
}

QString LibraryAccess::backupsFolder() const {
    return supportFolder() + QLatin1Char('/') + SupportFolder::backupsFolderName;
}

AppServices &LibraryAccess::services() {
    if (!m_services) {
        m_services = std::make_unique<AppServices>();
    }
    return *m_services;
}

StoreResult<DockLibrary> LibraryAccess::read(QString *note) {
    DockTarget &target = services().target();
    if (std::optional<DockLibrary> saved = SavedLibrary::read(
            AppServices::baseFolder(), [&target] { return target.readDocumentsSide(); })) {
        return StoreResult<DockLibrary>::success(*saved);
    }
    DockLibraryStore &store = services().openStore(Role::command);
    if (store.lockState() == LibraryLock::State::heldElsewhere) {
        return StoreResult<DockLibrary>::failure(tryAgain(store.lockMessage()));
    }
    if (store.lastError() && note) {
        *note = *store.lastError();
    }
    return StoreResult<DockLibrary>::success(store.library());
}

QString LibraryAccess::liveSignature() {
    return services().target().readSignature();
}

QString LibraryAccess::dockProblem() {
    return services().target().readProblem();
}

QString LibraryAccess::dockName() {
    return services().targetName();
}

const platform::Workspace &LibraryAccess::workspace() {
    return services().workspace();
}

StoreResult<DockPreviews *> LibraryAccess::previews() {
    if (m_previews) {
        return StoreResult<DockPreviews *>::success(m_previews.get());
    }
    if (const std::optional<Holder> holder = LibraryLock::holder(supportFolder());
        holder && holder->role == Role::application) {
        auto bus = std::make_unique<BusDockActions>(holder->pid);
        if (const StoreResult<> connected = bus->connect(); !connected.ok()) {
            return StoreResult<DockPreviews *>::failure(connected.error());
        }
        m_previews = std::move(bus);
        return StoreResult<DockPreviews *>::success(m_previews.get());
    }
    // Without a usable saved library there are no docks to preview: only the store could make
    // one, and making one writes.
    DockTarget &target = services().target();
    const std::optional<DockLibrary> saved = SavedLibrary::read(
        AppServices::baseFolder(), [&target] { return target.readDocumentsSide(); });
    m_previews = std::make_unique<LocalDockPreviews>(services().target(), services().workspace(),
                                                     saved.value_or(DockLibrary{}));
    return StoreResult<DockPreviews *>::success(m_previews.get());
}

StoreResult<DockActions *> LibraryAccess::actions(QString *note) {
    if (m_actions) {
        return StoreResult<DockActions *>::success(m_actions.get());
    }
    // The lock says whether an application runs before the bus is touched, so that a
    // command run with none pays nothing for D-Bus.
    if (const std::optional<Holder> holder = LibraryLock::holder(supportFolder());
        holder && holder->role == Role::application) {
        return busActions(holder->pid);
    }
    DockLibraryStore &store = services().openStore(Role::command);
    if (store.lockState() == LibraryLock::State::heldElsewhere) {
        // An application that started meanwhile is asked after all.
        if (store.lockHolder().role == Role::application) {
            return busActions(store.lockHolder().pid);
        }
        return StoreResult<DockActions *>::failure(tryAgain(store.lockMessage()));
    }
    if (!store.ownsLibrary()) {
        return StoreResult<DockActions *>::failure(store.lockMessage());
    }
    if (!store.writeRefusal().isEmpty()) {
        // Every change would fail in these words: said once, before anything is done.
        store.clearError();
        return StoreResult<DockActions *>::failure(store.writeRefusal());
    }
    if (store.lastError() && store.lastError()->startsWith(StoreMessages::saveFailurePrefix)) {
        // The library could not be saved even as it was read: a change would fail in the same
        // words, so they are said once, before anything is done.
        const QString failure = *store.lastError();
        store.clearError();
        return StoreResult<DockActions *>::failure(failure);
    }
    if (store.lastError()) {
        // A message from opening the library (a file kept aside, say) is passed on as a note,
        // so that what remains afterwards is the command's own failure.
        if (note) {
            *note = *store.lastError();
        }
        store.clearError();
    }
    m_actions =
        std::make_unique<LocalDockActions>(store, services().switcher(), services().workspace());
    return StoreResult<DockActions *>::success(m_actions.get());
}

StoreResult<DockActions *> LibraryAccess::busActions(qint64 applicationPid) {
    auto bus = std::make_unique<BusDockActions>(applicationPid);
    if (const StoreResult<> connected = bus->connect(); !connected.ok()) {
        return StoreResult<DockActions *>::failure(connected.error());
    }
    m_actions = std::move(bus);
    return StoreResult<DockActions *>::success(m_actions.get());
}

StoreResult<bool> LibraryAccess::quitApplication() {
    const std::optional<Holder> holder = LibraryLock::holder(supportFolder());
    if (!holder || holder->role != Role::application) {
        return StoreResult<bool>::success(false);
    }
    BusDockActions bus(holder->pid);
    const bool asked = bus.connect().ok() && bus.quit().ok();
    // Without the bus, the signal does the same: the application ends through its event loop.
    if (!asked) {
        if (holder->pid <= 0) {
            return StoreResult<bool>::failure(QStringLiteral(
                "Moorvane is running but could not be asked to quit: its lock file names no "
                "process."));
        }
        if (::kill(static_cast<pid_t>(holder->pid), SIGTERM) != 0) {
            return StoreResult<bool>::failure(
                QStringLiteral("Moorvane (process %1) could not be asked to quit: %2.")
                    .arg(holder->pid)
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    // Done once it has let go of the library, so that a command right after finds it free.
    QElapsedTimer waited;
    waited.start();
    while (LibraryLock::holder(supportFolder())) {
        if (waited.elapsed() > quitWaitMilliseconds) {
            return StoreResult<bool>::failure(
                QStringLiteral("Moorvane (process %1) was asked to quit but is still running.")
                    .arg(holder->pid));
        }
        QThread::msleep(20);
    }
    return StoreResult<bool>::success(true);
}

} // namespace moorvane
