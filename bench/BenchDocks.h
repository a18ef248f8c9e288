#pragma once

// Docks of many tiles for the window benchmarks, whose applications live under one folder.

#include "core/model/DockProfile.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace moorvane::bench {

// `tiles` tiles, every tenth a spacer, the others applications at `applications`/<name><i>.app.
inline DockProfile dockOf(const QString &name, int tiles, const QString &applications) {
    QList<DockItem> items;
    for (int i = 0; i < tiles; ++i) {
        const QString app = name + QString::number(i);
        items.append(
            i % 10 == 9 ? DockItem::spacer(QUuid::createUuid())
                        : DockItem::application(
                              QUuid::createUuid(), QStringLiteral("bench.") + app,
                              applications + QLatin1Char('/') + app + QStringLiteral(".app"), app));
    }
    const QDateTime made = QDateTime::currentDateTimeUtc();
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("FF9F0A")},
                       items,
                       QList<DockOtherItem>{},
                       std::nullopt,
                       std::nullopt,
                       made,
                       made};
}

} // namespace moorvane::bench
