#include "core/signature/DockLayout.h"

#include <QStringList>

namespace moorvane {

namespace {

template <typename Tile> QString joined(const QList<Tile> &tiles) {
    QStringList parts;
    parts.reserve(tiles.size());
    for (const Tile &tile : tiles)
        parts.append(tile.layoutSignature());
    return parts.join(QLatin1Char('|'));
}

} // namespace

QString DockLayout::signature(const QList<DockItem> &apps) {
    return joined(apps);
}

QString DockLayout::signature(const QList<DockOtherItem> &others) {
    return joined(others);
}

QString DockLayout::signature(const QList<DockItem> &apps, const QList<DockOtherItem> &others) {
    return signature(apps) + QLatin1Char('#') + signature(others);
}

bool DockLayout::equal(const QString &a, const QString &b) {
    // Equal text is the usual answer (the status line asks on every refresh) and needs no
    // normalisation.
    return a == b ||
           a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

QString DockLayout::lowered(const QString &text) {
    return text.toLower();
}

} // namespace moorvane
