#include "core/store/LibraryLock.h"

#include "core/store/FileIdentity.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moorvane {

namespace {

const QString lockFileName = QStringLiteral("/library.lock");
const QByteArray applicationWord = QByteArrayLiteral("application");
const QByteArray commandWord = QByteArrayLiteral("command");
constexpr std::chrono::milliseconds retryInterval(25);

// Opens the lock file itself: a link in its place is not followed (the holder's line would
// replace the contents of the file it points to), and a pipe neither blocks the open nor
// passes for the file. On failure returns false and sets problem.
bool openLockFile(QFile &file, int flags, QString *problem) {
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        *problem = errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                  : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        *problem = QStringLiteral("it is not a regular file");
        return false;
    }
    const QIODevice::OpenMode mode =
        (flags & O_RDWR) != 0 ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        *problem = file.errorString();
        return false;
    }
    return true;
}

} // namespace

LibraryLock::LibraryLock(const QString &supportFolder)
    : m_path(supportFolder + lockFileName)
    , m_file(m_path) {}

LibraryLock::Holder LibraryLock::readHolder(QFile &file) {
    // "PID ROLE". A file written before roles were recorded holds only the number: that was
    // always the application, the only process that held the library for long.
    file.seek(0);
    const QList<QByteArray> words = file.readLine(64).simplified().split(' ');
    Holder holder;
    holder.pid = words.value(0).toLongLong();
    holder.role = words.value(1) == commandWord ? Role::command : Role::application;
    return holder;
}

std::optional<LibraryLock::Holder> LibraryLock::holder(const QString &supportFolder) {
    QFile file(supportFolder + lockFileName);
    QString problem;
    if (!openLockFile(file, O_RDONLY, &problem)) {
        return std::nullopt;
    }
    // A shared lock is refused only while someone holds the exclusive one; closing the file
    // gives back whatever was granted.
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        return std::nullopt;
    }
    return readHolder(file);
}

LibraryLock::State LibraryLock::acquire(Role role, std::chrono::milliseconds patience) {
    if (!openLockFile(m_file, O_RDWR | O_CREAT, &m_problem)) {
        // Left by a run as another user, or a folder or a link in its place: without the lock
        // nothing may be written, or two processes would each save their own library over the
        // other.
        m_state = State::unavailable;
        return m_state;
    }
    QElapsedTimer waited;
    waited.start();
    while (::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            m_problem = QString::fromLocal8Bit(std::strerror(errno));
            m_state = State::unavailable;
            m_file.close();
            return m_state;
        }
        m_holder = readHolder(m_file);
        // A process that has just taken the lock has not yet written who it is: the file is
        // empty, or still names the process before it, which has ended. Only a live
        // application is final; anyone else is waited for, as a command is.
        const bool liveApplication =
            m_holder.role == Role::application && m_holder.pid > 0 &&
            (::kill(static_cast<pid_t>(m_holder.pid), 0) == 0 || errno == EPERM);
        if (liveApplication || waited.elapsed() >= patience.count()) {
            m_state = State::heldElsewhere;
            m_file.close();
            return m_state;
        }
        QThread::msleep(static_cast<unsigned long>(retryInterval.count()));
    }
    m_state = State::held;
    m_holder = {QCoreApplication::applicationPid(), role};
    // The file stays when the lock is released (removing it would let two processes lock two
    // different files). What it says is only for other processes' decisions and messages, so
    // it needs no synchronous write.
    m_file.resize(0);
    m_file.write(QByteArray::number(m_holder.pid) + ' ' +
                 (role == Role::command ? commandWord : applicationWord) + '\n');
    m_file.flush();
    return m_state;
}

bool LibraryLock::confirmHeld() {
    if (m_state != State::held) {
        return false;
    }
    const std::optional<FileIdentity> now = FileIdentity::of(m_path);
    if (now && now == FileIdentity::ofOpen(m_file.handle())) {
        return true;
    }
    m_problem = QStringLiteral("it was replaced by another file while Moorvane held it, so "
                               "another process could have changed your docks meanwhile; quit "
                               "Moorvane and open it again");
    m_state = State::unavailable;
    m_file.close();
    return false;
}

QString LibraryLock::message() const {
    if (m_state == State::unavailable) {
        return QStringLiteral("Moorvane cannot lock your docks: %1 cannot be used (%2).")
            .arg(m_path, m_problem);
    }
    if (m_holder.pid > 0) {
        return QStringLiteral("Another Moorvane process (process %1) is using your docks.")
            .arg(m_holder.pid);
    }
    return QStringLiteral("Another Moorvane process is using your docks.");
}

} // namespace moorvane
