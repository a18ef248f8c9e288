#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <numeric>
#include <optional>

namespace moorvane::testing {

// EDID base blocks built byte by byte, as a monitor would send them.
class EdidBlock {
public:
    static constexpr qsizetype size = 128;
    static constexpr qsizetype firstDescriptor = 54;
    static constexpr qsizetype descriptorSize = 18;

    // The three letters of a PNP manufacturer id packed into five bits each, as the EDID and
    // macOS's CGDisplayVendorNumber hold them.
    static quint16 pnpId(const char (&letters)[4]) {
        const auto bits = [&](int index) { return (letters[index] - 'A' + 1) & 0x1F; };
        return static_cast<quint16>((bits(0) << 10) | (bits(1) << 5) | bits(2));
    }

    // A monitor name as the standard has it: at most 13 bytes, then a line feed, then spaces.
    static QByteArray standardName(const QByteArray &name) {
        QByteArray payload = name.left(13);
        if (payload.size() < 13)
            payload.append('\n');
        return payload.leftJustified(13, ' ');
    }

    // A valid block: a detailed timing first, then a serial-number text, a range-limits
    // descriptor and, when given, the name descriptor (its 13 bytes of text as they are).
    static QByteArray make(quint16 vendor, quint16 model, quint32 serial,
                           const std::optional<QByteArray> &namePayload) {
        QByteArray block(size, '\0');
        block.replace(0, 8, QByteArray::fromHex("00FFFFFFFFFFFF00"));
        setByte(block, 8, vendor >> 8);
        setByte(block, 9, vendor);
        setByte(block, 10, model);
        setByte(block, 11, model >> 8);
        for (int index = 0; index < 4; ++index)
            setByte(block, 12 + index, serial >> (8 * index));
        setByte(block, 16, 12); // week of manufacture
        setByte(block, 17, 30); // year - 1990
        setByte(block, 18, 1);  // version 1.4
        setByte(block, 19, 4);

        // A detailed timing whose fourth byte happens to equal the name tag: only a zero pixel
        // clock makes a display descriptor.
        setByte(block, firstDescriptor, 0x56);
        setByte(block, firstDescriptor + 1, 0x5E);
        setByte(block, firstDescriptor + 3, 0xFC);
        textDescriptor(block, 1, 0xFF, standardName("SERIAL12345"));
        textDescriptor(block, 2, 0xFD, QByteArray(13, '\x01'));
        if (namePayload)
            textDescriptor(block, 3, 0xFC, *namePayload);
        else
            textDescriptor(block, 3, 0x10, QByteArray(13, '\0'));
        return withChecksum(block);
    }

    // The block with its last byte set so that all 128 add up to a multiple of 256.
    static QByteArray withChecksum(QByteArray block) {
        const auto *bytes = reinterpret_cast<const quint8 *>(block.constData());
        const unsigned sum = std::accumulate(bytes, bytes + size - 1, 0U);
        setByte(block, size - 1, (256 - sum % 256) % 256);
        return block;
    }

    static void textDescriptor(QByteArray &block, int index, unsigned tag,
                               const QByteArray &payload) {
        const qsizetype start = firstDescriptor + index * descriptorSize;
        block.replace(start, descriptorSize, QByteArray(descriptorSize, '\0'));
        setByte(block, start + 3, tag);
        block.replace(start + 5, qMin<qsizetype>(payload.size(), 13), payload.left(13));
    }

    template <typename Number>
    static void setByte(QByteArray &block, qsizetype index, Number value) {
        block[index] = static_cast<char>(value & 0xFF);
    }
};

} // namespace moorvane::testing
