#include "core/store/LibraryLock.h"

namespace moorvane {

LibraryLock::LibraryLock(const QString &supportFolder)
    : m_file(supportFolder + QStringLiteral("/library.lock")) {
    // The lock lives as long as the application does; only a dead holder makes it stale.
    m_file.setStaleLockTime(0);
}

LibraryLock::State LibraryLock::acquire() {
    if (m_file.tryLock(0)) {
        m_state = State::held;
    } else if (m_file.error() == QLockFile::LockFailedError) {
        m_state = State::heldElsewhere;
        QString hostname;
        QString application;
        m_file.getLockInfo(&m_holderPid, &hostname, &application);
    } else {
        // The folder cannot hold a lock file (read-only, say): saving will fail too and say
        // so; reading still works.
        m_state = State::unavailable;
    }
    return m_state;
}

QString LibraryLock::heldElsewhereMessage() const {
    if (m_holderPid > 0) {
        return QStringLiteral("Another Moorvane process (process %1) is using your docks.")
            .arg(m_holderPid);
    }
    return QStringLiteral("Another Moorvane process is using your docks.");
}

} // namespace moorvane
