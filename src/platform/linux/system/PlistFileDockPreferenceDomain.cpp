#include "platform/linux/system/PlistFileDockPreferenceDomain.h"

#include "files/BoundedFileRead.h"
#include "plist/PlistNesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace moorvane {

namespace {

// The file's dictionary; an empty one, with the reason in problem, when a file is there but
// cannot be used. A missing or empty file is simply an empty domain.
PlistValue readDictionary(const QString &path, QString *problem) {
    problem->clear();
    const BoundedFileRead::Result read =
        BoundedFileRead::read(path, PlistFileDockPreferenceDomain::maximumSize);
    if (read.status == BoundedFileRead::Status::missing) {
        return PlistValue::dictionary();
    }
    if (!read.ok()) {
        *problem = read.problem(QDir::toNativeSeparators(path));
        return PlistValue::dictionary();
    }
    const QByteArray &bytes = *read.bytes;
    if (bytes.isEmpty()) {
        return PlistValue::dictionary();
    }
    bool refused = false;
    PlistValue root = PlistValue::fromBytes(bytes, &refused);
    if (refused) {
        *problem = QStringLiteral("its lists nest more than %1 levels deep or repeat one another "
                                  "without end, so Moorvane did not read it")
                       .arg(PlistNesting::maximumDepth);
        return PlistValue::dictionary();
    }
    if (root.type() != PlistNode::Type::dictionary) {
        *problem = root.isNull() ? QStringLiteral("it is not a property list Moorvane can read")
                                 : QStringLiteral("it holds no dictionary of preferences");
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
    m_values = readDictionary(m_filePath, &m_problem);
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

PlistNode PlistFileDockPreferenceDomain::view(const QString &key) const {
    return m_values.node().member(key);
}

void PlistFileDockPreferenceDomain::setValue(const QString &key, const PlistValue &value) {
    m_values.setMember(key, value);
    m_changedSinceLoad = true;
}

bool PlistFileDockPreferenceDomain::flush(QString *errorText) {
    if (!m_problem.isEmpty()) {
        return failWith(errorText,
                        QStringLiteral("Could not save the Dock's preferences to \"%1\": the file "
                                       "there could not be read (%2), so Moorvane will not write "
                                       "over it.")
                            .arg(m_filePath, m_problem));
    }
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
