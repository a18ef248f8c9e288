#pragma once

#include <QLockFile>
#include <QString>

namespace moorvane {

// Only one process writes the library at a time: the lock is held for as long as the store
// lives, and a process that finds it held changes nothing on disk.
class LibraryLock {
public:
    enum class State { held, heldElsewhere, unavailable };

    explicit LibraryLock(const QString &supportFolder);

    // Takes the lock without waiting. A lock left by a process that has ended is taken over.
    State acquire();
    State state() const { return m_state; }
    // For heldElsewhere: a sentence naming the process that holds the lock.
    QString heldElsewhereMessage() const;

private:
    QLockFile m_file;
    State m_state = State::unavailable;
    qint64 m_holderPid = 0;
};

} // namespace moorvane
