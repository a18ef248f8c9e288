/*
 * Puts bytes into an anonymous file that lives in memory, then seals it so that its size and
 * contents can no longer change. The object owns the descriptor and closes it when it is
 * destroyed. Moving hands the descriptor over and leaves -1 behind, so only one object ever closes
 * it. When any step fails, holding() returns nothing, and the partly built file closes its
 * descriptor as it goes out of scope.
 */
#include "files/SealedMemoryFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace moorvane {

SealedMemoryFile::SealedMemoryFile(SealedMemoryFile &&other) noexcept
    : m_descriptor(other.m_descriptor) {
    // -1 keeps the moved-from object's destructor from closing the descriptor.
    other.m_descriptor = -1;
}

SealedMemoryFile::~SealedMemoryFile() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::optional<SealedMemoryFile> SealedMemoryFile::holding(const QByteArray &bytes, QString *error) {
    // Without MFD_ALLOW_SEALING, the F_ADD_SEALS call below would fail.
    SealedMemoryFile file(::memfd_create("moorvane", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.m_descriptor < 0) {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return std::nullopt;
    }
    QFile writer;
    // The flush must finish before F_SEAL_WRITE is added, since writes are refused once that seal
    // is set.
    if (!writer.open(file.m_descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) ||
        writer.write(bytes) != bytes.size() || !writer.flush()) {
        if (error) {
            *error = writer.errorString();
        }
        return std::nullopt;
    }
    // The reader gets exactly what was checked here, however long it waits to read.
    if (::fcntl(file.m_descriptor, F_ADD_SEALS,
                F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0) {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return std::nullopt;
    }
    return file;
}

} // namespace moorvane
