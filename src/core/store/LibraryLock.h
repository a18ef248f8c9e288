#pragma once

#include <QFile>
#include <QString>

namespace moorvane {

// Only one process writes the library at a time: the lock is held for as long as the store
// lives, and a process that finds it held changes nothing on disk.
//
// It is an advisory lock on an open file (flock), not a file whose existence is the lock: the
// system releases it when the holder ends, however it ends, so a crash never leaves a stale
// lock behind, and taking it costs no synchronous disk write.
class LibraryLock {
public:
    enum class State { held, heldElsewhere, unavailable };

    explicit LibraryLock(const QString &supportFolder);

    // Whether some process holds the lock now, found without taking it or writing anything:
    // false when the folder has no lock file yet.
    static bool isHeldElsewhere(const QString &supportFolder);

    // Takes the lock without waiting.
    State acquire();
    State state() const { return m_state; }
    // For heldElsewhere: a sentence naming the process that holds the lock when it is known.
    QString heldElsewhereMessage() const;

private:
    QFile m_file;
    State m_state = State::unavailable;
    qint64 m_holderPid = 0;
};

} // namespace moorvane
