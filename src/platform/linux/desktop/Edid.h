#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace moorvane {

// What a monitor says about itself in the base block of its EDID (VESA E-EDID 1.3/1.4): the
// numbers macOS reports for it (CGDisplayVendorNumber, CGDisplayModelNumber,
// CGDisplaySerialNumber) and the name it gives itself.
class Edid {
public:
    static constexpr qsizetype baseBlockSize = 128;

    // Reads the first 128 bytes; extension blocks after them are ignored. Nothing when there
    // are fewer bytes, the fixed header is wrong or the block's checksum does not add up.
    static std::optional<Edid> parse(const QByteArray &bytes);

    // The manufacturer's packed three-letter PNP id, as it is stored: "DEL" is 0x10AC.
    quint32 vendor() const { return m_vendor; }
    // The manufacturer's product code.
    quint32 model() const { return m_model; }
    // Zero when the monitor has no serial number in this field.
    quint32 serial() const { return m_serial; }
    // The display product name descriptor; nothing when there is none or it is blank.
    const std::optional<QString> &monitorName() const { return m_monitorName; }

private:
    quint32 m_vendor = 0;
    quint32 m_model = 0;
    quint32 m_serial = 0;
    std::optional<QString> m_monitorName;
};

} // namespace moorvane
