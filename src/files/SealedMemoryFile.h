#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace moorvane {

// Bytes in a file that lives only in memory, sealed so that nobody can change them any more:
// for handing contents to another process as a descriptor, which carries any size where a
// message would not.
class SealedMemoryFile {
public:
    SealedMemoryFile(const SealedMemoryFile &) = delete;
    SealedMemoryFile &operator=(const SealedMemoryFile &) = delete;
    SealedMemoryFile(SealedMemoryFile &&other) noexcept;
    SealedMemoryFile &operator=(SealedMemoryFile &&) = delete;
    ~SealedMemoryFile();

    // The file holding `bytes`, or nothing with the system's reason in `error`.
    static std::optional<SealedMemoryFile> holding(const QByteArray &bytes, QString *error);

    // Open for as long as this object lives.
    int descriptor() const { return m_descriptor; }

private:
    explicit SealedMemoryFile(int descriptor)
        : m_descriptor(descriptor) {}

    int m_descriptor = -1;
};

} // namespace moorvane
