#pragma once

#include "platform/DockPreferenceDomain.h"
#include "platform/linux/system/FileStamp.h"
#include "plist/PlistValue.h"

#include <QString>

namespace moorvane {

// The Dock's preference domain kept in one property-list file, binary or XML, as macOS keeps
// ~/Library/Preferences/com.apple.dock.plist. The file is read when the domain is made, so
// values set before any synchronize() are written back together with everything else in it.
class PlistFileDockPreferenceDomain final : public platform::DockPreferenceDomain {
public:
    // Far beyond any real Dock's preferences; a larger file is not read.
    static constexpr qint64 maximumSize = 64 * 1024 * 1024;

    explicit PlistFileDockPreferenceDomain(const QString &filePath);

    const QString &filePath() const { return m_filePath; }

    // Reads the file again, dropping values set since the last flush(). A file that is
    // missing or empty reads as an empty domain; one that cannot be read or holds anything
    // but a dictionary reads as an empty domain too, with a readProblem().
    // When nothing was set and the file is the same one, unchanged since it was last read (same
    // inode, size and nanosecond modification time), the values in memory are kept: every
    // read of the Dock synchronises first, so re-parsing an unchanged file would be waste.
    void synchronize() override;
    PlistValue value(const QString &key) const override;
    PlistNode view(const QString &key) const override;
    void setValue(const QString &key, const PlistValue &value) override;
    // Replaces the file, atomically, with a binary property list of every value, creating
    // its folder when missing.
    QString readProblem() const override { return m_problem; }
    // Refused while the file there could not be read: the user's other keys would be lost.
    bool flush(QString *errorText) override;

private:
    void reload();

    QString m_filePath;
    PlistValue m_values; // always a dictionary
    FileStamp m_loadedState;
    bool m_changedSinceLoad = false;
    QString m_problem;
};

} // namespace moorvane
