#pragma once

#include "cli/DockActions.h"
#include "core/model/DockLibrary.h"
#include "core/store/StoreResult.h"

#include <QString>
#include <memory>

namespace moorvane {

class AppServices;
class BusDockActions;
class DockPreviews;
namespace platform {
class Workspace;
}

// How a command reaches the library, whether or not the application runs:
// - reading commands read the saved files, with no lock: the library is saved atomically
//   after every change;
// - changing commands go to the running application when the lock names one, and otherwise
//   run here under the lock, waiting a little while another command holds it.
// Opens nothing until a command asks.
class LibraryAccess {
public:
    LibraryAccess();
    ~LibraryAccess();
    LibraryAccess(const LibraryAccess &) = delete;
    LibraryAccess &operator=(const LibraryAccess &) = delete;

    // The library as saved. Only when there is none yet, or it cannot be read, is the store
    // opened to make one (which needs the lock); note then carries what the store had to say.
    StoreResult<DockLibrary> read(QString *note);
    // What the Dock shows now.
    QString liveSignature();
    // Why the Dock's preferences cannot be read; empty when they can.
    QString dockProblem();
    // The dock being driven, in words for the user.
    QString dockName();
    // The folder that holds the backups of the Dock; read without the lock, like the library.
    QString backupsFolder() const;
    // The applications of this machine, to tell which of a dock's cannot be found.
    const platform::Workspace &workspace();

    // Where dry runs go: the running application when the lock names one, else this process,
    // reading the library as saved without taking the lock or writing anything.
    StoreResult<DockPreviews *> previews();

    // Where changing commands go. note carries a message left from opening the library here.
    StoreResult<DockActions *> actions(QString *note);

    // Ends the running application: over the bus, or with SIGTERM to the process the lock
    // names when the bus cannot reach it. False when none runs.
    StoreResult<bool> quitApplication();

private:
    QString supportFolder() const;
    AppServices &services();
    StoreResult<DockActions *> busActions(qint64 applicationPid);

    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<DockActions> m_actions;
    std::unique_ptr<DockPreviews> m_previews;
};

} // namespace moorvane
