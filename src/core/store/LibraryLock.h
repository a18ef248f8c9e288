#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <optional>

namespace moorvane {

// Only one process writes the library at a time: the lock is held for as long as the store
// lives, and a process that finds it held changes nothing on disk.
//
// It is an advisory lock on an open file (flock), not a file whose existence is the lock: the
// system releases it when the holder ends, however it ends, so a crash never leaves a stale
// lock behind, and taking it costs no synchronous disk write. The holder writes its process
// number and role into the file, so that others know whom to ask, to wait for or to stop.
class LibraryLock {
public:
    enum class State { held, heldElsewhere, unavailable };

    // What the holder is. A command holds the library for milliseconds and is waited for; the
    // application holds it until it ends and is asked over the session bus instead.
    enum class Role { application, command };

    struct Holder {
        qint64 pid = 0;
        Role role = Role::application;
    };

    // How long anyone waits for a command to finish with the library: a command holds it
    // for milliseconds.
    static constexpr std::chrono::milliseconds commandPatience{5000};

    explicit LibraryLock(const QString &supportFolder);

    // Who holds the lock now, found without taking it or writing anything; none when nobody
    // does (or the folder has no lock file yet).
    static std::optional<Holder> holder(const QString &supportFolder);

    // Takes the lock for this role. While a command holds it, tries again until `patience`
    // has passed; a lock held by the application is reported at once.
    State acquire(Role role, std::chrono::milliseconds patience = std::chrono::milliseconds(0));
    State state() const { return m_state; }
    // Before each save: whether the lock is still held on the file that holds the library's
    // lock now. A file put in its place (a program writing over it by a new file) carries no
    // lock, and another process could take it and change the library unseen; then the lock
    // is given up for good, as unavailable, and nothing more is written.
    bool confirmHeld();
    // For heldElsewhere: who holds the lock, as far as its file says.
    const Holder &heldBy() const { return m_holder; }
    // Why the lock is not held: the process that holds it when it is known, or the lock file
    // that could not be opened.
    QString message() const;

private:
    static Holder readHolder(QFile &file);

    // The lock file's path: an open descriptor's QFile no longer names it.
    QString m_path;
    QFile m_file;
    State m_state = State::unavailable;
    // Why the lock file could not be used, for unavailable.
    QString m_problem;
    Holder m_holder;
};

} // namespace moorvane
