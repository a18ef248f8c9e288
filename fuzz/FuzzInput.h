#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// libFuzzer's entry point, and the one the replay program feeds saved inputs to.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace moorvane::fuzz {

// The input as Qt bytes, without copying: valid only during the call.
inline QByteArray bytes(const std::uint8_t *data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                   static_cast<qsizetype>(size));
}

} // namespace moorvane::fuzz
