#pragma once

#include "platform/DockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QString>

namespace moorvane {

// The Dock's preference domain kept in one property-list file, binary or XML, as macOS keeps
// ~/Library/Preferences/com.apple.dock.plist. The file is read when the domain is made, so
// values set before any synchronize() are written back together with everything else in it.
class PlistFileDockPreferenceDomain final : public platform::DockPreferenceDomain {
public:
    explicit PlistFileDockPreferenceDomain(const QString &filePath);

    const QString &filePath() const { return m_filePath; }

    // Reads the file again, dropping values set since the last flush(). A file that is
    // missing, empty, unreadable or holds anything but a dictionary reads as an empty domain.
    void synchronize() override;
    PlistValue value(const QString &key) const override;
    void setValue(const QString &key, const PlistValue &value) override;
    // Replaces the file, atomically, with a binary property list of every value, creating
    // its folder when missing.
    bool flush(QString *errorText) override;

private:
    QString m_filePath;
    PlistValue m_values; // always a dictionary
};

} // namespace moorvane
