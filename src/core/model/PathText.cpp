/*
 * Trims and splits path text using string operations alone.
 */
#include "core/model/PathText.h"

namespace moorvane {

QString PathText::withoutTrailingSlashes(const QString &path) {
    QString result = path;
    // The size check stops at one character, so "///" ends as "/". An empty path stays empty.
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString PathText::lastComponent(const QString &path) {
    const QString trimmed = withoutTrailingSlashes(path);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // With no slash, lastIndexOf gives -1, so the whole text is returned: "Docs/" gives "Docs".
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PathText::withoutExtension(const QString &name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.left(dot) : name;
}

} // namespace moorvane
