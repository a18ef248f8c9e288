#pragma once

#include <QString>
#include <QStringList>

namespace moorvane::sample {

// The whole sample Mac in one folder: Applications with the sample bundles, a home folder
// with Documents and Downloads, the Dock's preference file, and the docks for the library
// as a file to import. Making it again mends what is missing and leaves the rest, so what a
// run did to the Dock stays.
class SampleMac {
public:
    SampleMac(const QString &folder, const QString &applicationProgram);

    QString applicationsFolder() const { return m_folder + QStringLiteral("/Applications"); }
    QString homeFolder() const { return m_folder + QStringLiteral("/home"); }
    QString dockPreferencesPath() const {
        return m_folder + QStringLiteral("/com.apple.dock.plist");
    }
    QString docksFilePath() const { return m_folder + QStringLiteral("/sample-docks.json"); }

    // What was made or mended, a line each; false with `error` set when something could not
    // be written.
    bool make(QStringList *notes, QString *error) const;

private:
    bool makeHome(QStringList *notes, QString *error) const;
    bool makeDockPreferences(QStringList *notes, QString *error) const;
    bool makeDocksFile(QString *error) const;

    QString m_folder;
    QString m_applicationProgram;
};

} // namespace moorvane::sample
