#pragma once

// Application bundles laid out on disk as the application folders hold them, for the tests
// of what reads them.

#include "plist/PlistValue.h"
#include "support/FileContents.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace moorvane::testing {

enum class InfoFormat { xml, binary };

// A bundle folder with Contents/Info.plist holding the bytes; no Info.plist for null bytes.
inline bool writeBundle(const QString &bundle, const QByteArray &info) {
    if (info.isNull()) {
        return QDir().mkpath(bundle + QStringLiteral("/Contents"));
    }
    return writeFile(bundle + QStringLiteral("/Contents/Info.plist"), info);
}

inline bool writeBundle(const QString &bundle, const PlistValue &info,
                        InfoFormat format = InfoFormat::xml) {
    return writeBundle(bundle, format == InfoFormat::xml ? info.toXml() : info.toBinary());
}

} // namespace moorvane::testing
