#include "core/store/LibraryLock.h"

#include <QCoreApplication>
#include <cerrno>
#include <sys/file.h>

namespace moorvane {

LibraryLock::LibraryLock(const QString &supportFolder)
    : m_file(supportFolder + QStringLiteral("/library.lock")) {}

bool LibraryLock::isHeldElsewhere(const QString &supportFolder) {
    QFile file(supportFolder + QStringLiteral("/library.lock"));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // A shared lock is refused only while someone holds the exclusive one; closing the file
    // gives back whatever was granted.
    return ::flock(file.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

LibraryLock::State LibraryLock::acquire() {
    if (!m_file.open(QIODevice::ReadWrite)) {
        // The folder cannot hold the lock file (read-only, say): saving will fail too and say
        // so; reading still works.
        m_state = State::unavailable;
        return m_state;
    }
    if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) == 0) {
        m_state = State::held;
        // The file stays when the lock is released (removing it would let two processes lock
        // two different files). The number in it is only for the message another process
        // shows, so it needs no synchronous write.
        m_file.resize(0);
        m_file.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        m_file.flush();
    } else if (errno == EWOULDBLOCK) {
        m_state = State::heldElsewhere;
        m_holderPid = m_file.readLine().trimmed().toLongLong();
        m_file.close();
    } else {
        m_state = State::unavailable;
        m_file.close();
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
