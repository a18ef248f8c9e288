#include "files/SealedMemoryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace moorvane {

SealedMemoryFile::SealedMemoryFile(SealedMemoryFile &&other) noexcept
    : m_descriptor(other.m_descriptor) {
    other.m_descriptor = -1;
}

SealedMemoryFile::~SealedMemoryFile() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::optional<SealedMemoryFile> SealedMemoryFile::holding(const QByteArray &bytes, QString *error) {
    const auto failed = [error] {
        if (error) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
        }
        return std::nullopt;
    };
    SealedMemoryFile file(::memfd_create("moorvane", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.m_descriptor < 0) {
        return failed();
    }
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(file.m_descriptor, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR) {
            return failed();
        }
        written += count > 0 ? count : 0;
    }
    // The reader gets exactly what was checked here, however long it waits to read.
    if (::fcntl(file.m_descriptor, F_ADD_SEALS,
                F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) != 0) {
        return failed();
    }
    return file;
}

} // namespace moorvane
