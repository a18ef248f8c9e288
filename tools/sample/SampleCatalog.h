#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace moorvane::sample {

// The applications of the sample Mac: generic names, each with an icon colour of its own.
struct SampleApp {
    QString name;
    QColor color;

    QString identifier() const { return QStringLiteral("org.moorvane.sample.") + name; }
    QString bundleFolderName() const { return name + QStringLiteral(".app"); }
    QString executableName() const { return name.toLower(); }
};

class SampleCatalog {
public:
    static const QList<SampleApp> &apps();
    // The application with this name; the catalog's first when there is none.
    static const SampleApp &app(const QString &name);
};

} // namespace moorvane::sample
