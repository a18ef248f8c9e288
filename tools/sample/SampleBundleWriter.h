#pragma once

#include "sample/SampleCatalog.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane::sample {

// Lays out one sample application as a Mac keeps it: Contents/Info.plist, the program in
// Contents/MacOS and the icon in Contents/Resources. Only what is missing, unreadable or out
// of date is written, so a bundle a user damaged is mended and a whole one left alone.
class SampleBundleWriter {
public:
    // `program` is the sample application program every bundle carries a copy of: a copy,
    // not a link, so that the running process's executable lies inside the bundle.
    SampleBundleWriter(const QString &applicationsFolder, const QString &program);

    // What was written, in words ("Info.plist", "program", "icon"); empty when the bundle was
    // whole. None on failure, and `error` says why.
    std::optional<QStringList> write(const SampleApp &app, QString *error) const;

    QString bundlePath(const SampleApp &app) const;
    static QString iconFileName() { return QStringLiteral("AppIcon.png"); }

private:
    bool writeInfo(const SampleApp &app, QString *error) const;
    bool writeProgram(const SampleApp &app, QString *error) const;
    bool writeIcon(const SampleApp &app, QString *error) const;
    bool needsInfo(const SampleApp &app) const;
    bool needsProgram(const SampleApp &app) const;

    QString m_applicationsFolder;
    QString m_program;
};

} // namespace moorvane::sample
