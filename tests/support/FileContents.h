#pragma once

// A file's whole contents read or written in one call, for the files a test lays out and
// checks.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace moorvane::testing {

// The file's bytes, or a null array when it cannot be read.
inline QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with the bytes, making the folders it lies in. A failure fails the running
// test even where the answer is not checked, since a test would go on with the wrong files;
// false then.
inline bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    const bool written = QDir().mkpath(QFileInfo(path).path()) &&
                         file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size();
    return QTest::qVerify(written, "writeFile", qPrintable(path), __FILE__, __LINE__);
}

} // namespace moorvane::testing
