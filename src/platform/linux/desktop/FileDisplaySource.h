#pragma once

#include "platform/DisplaySource.h"
#include "platform/linux/desktop/DeferredChangeNotice.h"
#include "platform/linux/system/FileStamp.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QString>

namespace moorvane {

// Displays listed in a JSON file instead of the real ones, for tests and demonstrations:
// rewriting the file is plugging or unplugging monitors. The file holds an array with one
// object per display, in screen order:
//
//   [{"vendor": 4268, "model": 41234, "serial": 123456, "name": "DELL U2720Q"}]
//
// "vendor", "model" and "serial" are whole numbers from 0 to 4294967295 and "name" is a
// string; other members are ignored. A file that is missing, larger than 1 MiB, not JSON or
// wrong anywhere reads as no displays. The file and its folder are watched, so writing it in
// place, replacing it (as QSaveFile does), creating it or removing it sends a change notice;
// the folder must exist when the source is made.
class FileDisplaySource final : public platform::DisplaySource {
public:
    static constexpr qint64 maximumFileSize = 1024 * 1024;

    explicit FileDisplaySource(const QString &filePath);

    FileDisplaySource(const FileDisplaySource &) = delete;
    FileDisplaySource &operator=(const FileDisplaySource &) = delete;

    // The displays in a file's contents, in the format above; empty when it is not.
    static QList<platform::ConnectedDisplay> parse(const QByteArray &json);

    const QString &filePath() const { return m_filePath; }

    QList<platform::ConnectedDisplay> connectedDisplays() const override;
    void setChangeHandler(const ChangeHandler &handler) override;

private:
    void watchFile();
    void fileChanged();
    void folderChanged();

    QString m_filePath;
    DeferredChangeNotice m_notice;
    QFileSystemWatcher m_watcher;
    // The file as last announced, to tell its own changes from those of its neighbours.
    FileStamp m_announced;
};

} // namespace moorvane
