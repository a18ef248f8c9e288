#include "platform/linux/desktop/FileDisplaySource.h"

#include "files/BoundedFileRead.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace moorvane {

namespace {

// A whole number that fits a display's 32-bit field; 1.0 counts, 1.5 and "1" do not.
std::optional<quint32> field(const QJsonObject &object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    constexpr qint64 invalid = -1;
    const qint64 number = value.toInteger(invalid);
    if (number < 0 || number > qint64{std::numeric_limits<quint32>::max()})
        return std::nullopt;
    return static_cast<quint32>(number);
}

std::optional<platform::ConnectedDisplay> display(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<quint32> vendor = field(object, QLatin1String("vendor"));
    const std::optional<quint32> model = field(object, QLatin1String("model"));
    const std::optional<quint32> serial = field(object, QLatin1String("serial"));
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!vendor || !model || !serial || !name.isString())
        return std::nullopt;
    return platform::ConnectedDisplay{*vendor, *model, *serial, name.toString()};
}

} // namespace

FileDisplaySource::FileDisplaySource(const QString &filePath)
    : m_filePath(QFileInfo(filePath).absoluteFilePath())
    , m_announced(FileStamp::of(m_filePath)) {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
    watchFile();
    QObject::connect(&m_watcher, &QFileSystemWatcher::fileChanged, m_notice.context(),
                     [this] { fileChanged(); });
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, m_notice.context(),
                     [this] { folderChanged(); });
}

QList<platform::ConnectedDisplay> FileDisplaySource::parse(const QByteArray &json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    const QJsonArray array = document.array();
    QList<platform::ConnectedDisplay> displays;
    displays.reserve(array.size());
    for (const QJsonValue &value : array) {
        const std::optional<platform::ConnectedDisplay> parsed = display(value);
        // One bad entry spoils the file: half a list would be a set of monitors no one plugged.
        if (!parsed)
            return {};
        displays.append(*parsed);
    }
    return displays;
}

QList<platform::ConnectedDisplay> FileDisplaySource::connectedDisplays() const {
    const BoundedFileRead::Result read = BoundedFileRead::read(m_filePath, maximumFileSize);
    if (!read.ok())
        return {};
    return parse(*read.bytes);
}

void FileDisplaySource::setChangeHandler(const ChangeHandler &handler) {
    m_notice.setHandler(handler);
}

void FileDisplaySource::watchFile() {
    // A replaced file is a new one: a watch on the old one would see nothing more. Watching
    // afresh follows whichever file has the name now.
    if (m_watcher.files().contains(m_filePath))
        m_watcher.removePath(m_filePath);
    if (QFileInfo::exists(m_filePath))
        m_watcher.addPath(m_filePath);
}

void FileDisplaySource::fileChanged() {
    watchFile();
    m_announced = FileStamp::of(m_filePath);
    m_notice.post();
}

void FileDisplaySource::folderChanged() {
    // Any file in the folder changes it; only this one matters.
    const FileStamp stamp = FileStamp::of(m_filePath);
    if (stamp == m_announced)
        return;
    watchFile();
    m_announced = stamp;
    m_notice.post();
}

} // namespace moorvane
