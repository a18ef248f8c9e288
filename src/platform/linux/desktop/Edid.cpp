#include "platform/linux/desktop/Edid.h"

#include <QtEndian>
#include <array>
#include <numeric>

namespace moorvane {

namespace {

constexpr std::array<quint8, 8> header{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Four 18-byte descriptors follow the timing information.
constexpr qsizetype firstDescriptor = 54;
constexpr qsizetype descriptorSize = 18;
constexpr qsizetype descriptorCount = 4;
// A display descriptor (rather than a detailed timing) starts with a zero pixel clock; its
// tag follows, and its payload starts at byte 5.
constexpr qsizetype tagOffset = 3;
constexpr qsizetype payloadOffset = 5;
constexpr qsizetype payloadSize = descriptorSize - payloadOffset;
constexpr quint8 productNameTag = 0xFC;
constexpr char textEnd = '\n';

std::optional<QString> productName(const quint8 *block) {
    for (qsizetype index = 0; index < descriptorCount; ++index) {
        const quint8 *descriptor = block + firstDescriptor + index * descriptorSize;
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[tagOffset] != productNameTag)
            continue;
        const auto *text = reinterpret_cast<const char *>(descriptor + payloadOffset);
        qsizetype length = 0;
        // Some monitors pad with zero bytes instead of the line feed the standard asks for.
        while (length < payloadSize && text[length] != textEnd && text[length] != '\0')
            ++length;
        while (length > 0 && text[length - 1] == ' ')
            --length;
        if (length == 0)
            return std::nullopt;
        // The standard allows ASCII only; Latin-1 keeps any other byte visible, never invalid.
        return QString::fromLatin1(text, length);
    }
    return std::nullopt;
}

} // namespace

std::optional<Edid> Edid::parse(const QByteArray &bytes) {
    if (bytes.size() < baseBlockSize)
        return std::nullopt;
    const auto *block = reinterpret_cast<const quint8 *>(bytes.constData());
    if (!std::equal(header.cbegin(), header.cend(), block))
        return std::nullopt;
    const unsigned sum = std::accumulate(block, block + baseBlockSize, 0U);
    if (sum % 256 != 0)
        return std::nullopt;

    Edid edid;
    edid.m_vendor = qFromBigEndian<quint16>(block + 8);
    edid.m_model = qFromLittleEndian<quint16>(block + 10);
    edid.m_serial = qFromLittleEndian<quint32>(block + 12);
    edid.m_monitorName = productName(block);
    return edid;
}

} // namespace moorvane
