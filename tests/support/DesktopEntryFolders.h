#pragma once

// Data folders of the test's own for desktop entries: $XDG_DATA_HOME (the user's) and two
// folders of $XDG_DATA_DIRS (the system's), with $HOME and $XDG_CONFIG_HOME beside them, so that
// nothing installed on the machine or kept by its user is read. GLib reads these variables once
// a process, the first time anything asks, so a test sets them up before its first use of GIO,
// in initTestCase.

#include "support/FileContents.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace moorvane::testing {

class DesktopEntryFolders {
public:
    enum class Folder { user, firstSystem, secondSystem };

    // A copy of the test started by the test itself reuses its parent's folders, named by this
    // variable, since its environment points at them already.
    static constexpr const char *inheritedRoot = "MOORVANE_TEST_DESKTOP_ENTRY_ROOT";

    // False when the folders could not be made.
    bool setUp() {
        const QByteArray inherited = qgetenv(inheritedRoot);
        if (!inherited.isEmpty()) {
            m_root = QFile::decodeName(inherited);
            return true;
        }
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid()) {
            return false;
        }
        m_root = m_dir->path();
        for (const char *folder : {"home", "config", "user/applications", "system1/applications",
                                   "system2/applications"}) {
            if (!QDir().mkpath(path(QString::fromLatin1(folder)))) {
                return false;
            }
        }
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("user"))));
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(path(QStringLiteral("system1")) + QLatin1Char(':') +
                                  path(QStringLiteral("system2"))));
        qputenv("XDG_CURRENT_DESKTOP", "MoorvaneTest");
        qputenv(inheritedRoot, QFile::encodeName(m_root));
        return true;
    }

    const QString &root() const { return m_root; }
    QString path(const QString &relative) const { return m_root + QLatin1Char('/') + relative; }
    // The entry's file in the folder's "applications" folder, e.g. "vendor/tool.desktop".
    QString entryPath(Folder folder, const QString &relative) const {
        return path(folderName(folder) + QStringLiteral("/applications/") + relative);
    }

    // Writes the text as an entry file; false when it could not be written.
    bool writeEntry(Folder folder, const QString &relative, const QByteArray &text) const {
        return writeFile(entryPath(folder, relative), text);
    }

private:
    static QString folderName(Folder folder) {
        switch (folder) {
        case Folder::user:
            return QStringLiteral("user");
        case Folder::firstSystem:
            return QStringLiteral("system1");
        case Folder::secondSystem:
            return QStringLiteral("system2");
        }
        return {};
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
};

} // namespace moorvane::testing
