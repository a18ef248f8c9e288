#include "platform/linux/system/PlistFileDockPreferenceDomain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace moorvane {

namespace {

PlistValue readDictionary(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return PlistValue::dictionary();
    }
    PlistValue root = PlistValue::fromBytes(file.readAll());
    if (root.type() != PlistNode::Type::dictionary) {
        return PlistValue::dictionary();
    }
    return root;
}

bool failWith(QString *errorText, const QString &sentence) {
    if (errorText != nullptr) {
        *errorText = sentence;
    }
    return false;
}

} // namespace

PlistFileDockPreferenceDomain::PlistFileDockPreferenceDomain(const QString &filePath)
    : m_filePath(filePath) {
    reload();
}

void PlistFileDockPreferenceDomain::reload() {
    // The state is taken before the read: a change in between is then seen by the next call.
    m_loadedState = FileStamp::of(m_filePath);
    m_values = readDictionary(m_filePath);
    m_changedSinceLoad = false;
}

void PlistFileDockPreferenceDomain::synchronize() {
    if (m_changedSinceLoad || !m_loadedState.exists || FileStamp::of(m_filePath) != m_loadedState) {
        reload();
    }
}

PlistValue PlistFileDockPreferenceDomain::value(const QString &key) const {
    return m_values.node().member(key).copy();
}

void PlistFileDockPreferenceDomain::setValue(const QString &key, const PlistValue &value) {
    m_values.setMember(key, value);
    m_changedSinceLoad = true;
}

bool PlistFileDockPreferenceDomain::flush(QString *errorText) {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        return failWith(errorText,
                        QStringLiteral("Could not save the Dock's preferences to \"%1\": the "
                                       "folder \"%2\" could not be created.")
                            .arg(m_filePath, folder));
    }
    const QByteArray bytes = m_values.toBinary();
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        return failWith(errorText,
                        QStringLiteral("Could not save the Dock's preferences to \"%1\": %2.")
                            .arg(m_filePath, file.errorString()));
    }
    // Flushed here: bytes left in the buffer would meet a full disk inside commit(), which
    // then puts the truncated file in place of the Dock's preferences.
    if (bytes.isEmpty() || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = bytes.isEmpty() ? QStringLiteral("the values could not be encoded")
                                               : file.errorString();
        file.cancelWriting();
        return failWith(errorText,
                        QStringLiteral("Could not save the Dock's preferences to \"%1\": %2.")
                            .arg(m_filePath, reason));
    }
    if (!file.commit()) {
        return failWith(errorText,
                        QStringLiteral("Could not save the Dock's preferences to \"%1\": %2.")
                            .arg(m_filePath, file.errorString()));
    }
    // The next synchronize() reads the file back: someone may write between the commit and any
    // look at the file's state taken here.
    m_loadedState = {};
    m_changedSinceLoad = false;
    return true;
}

} // namespace moorvane
