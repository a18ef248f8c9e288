/*
 * Compares what was written to a dock with what it holds afterwards, and puts the difference into
 * words for the user. titles counts signatures on each side, apps first and then others, so the
 * lost titles come out apps first and each side in written order. notice and notShownNotice each
 * turn such a list into one sentence that quotes every title.
 */
#include "core/switching/LostTiles.h"

#include <QHash>

namespace moorvane {

namespace {

// Each live tile accounts for one written tile with its signature, so a second copy of an
// application that the Dock dropped is still found.
template <typename Tile>
void appendLost(const QList<Tile> &written, const QList<Tile> &live, QStringList &titles) {
    QHash<QString, int> remaining;
    for (const Tile &tile : live) {
        // Normalized to form C, so a signature composed differently on each side still counts as
        // the same; the live tiles fill the counts before any written tile is checked.
        ++remaining[tile.layoutSignature().normalized(QString::NormalizationForm_C)];
    }
    for (const Tile &tile : written) {
        int &left = remaining[tile.layoutSignature().normalized(QString::NormalizationForm_C)];
        // Example: live holds Mail once and written holds Mail twice; the first Mail takes the
        // count to zero, and the second is reported lost.
        if (left > 0) {
            --left;
        } else {
            titles.append(tile.title());
        }
    }
}

} // namespace

QStringList LostTiles::titles(const QList<DockItem> &writtenApps,
                              const QList<DockOtherItem> &writtenOthers,
                              const QList<DockItem> &liveApps,
                              const QList<DockOtherItem> &liveOthers) {
    QStringList titles;
    appendLost(writtenApps, liveApps, titles);
    appendLost(writtenOthers, liveOthers, titles);
    return titles;
}

namespace {

QString quotedList(const QStringList &titles) {
    QStringList quoted;
    for (const QString &title : titles) {
        quoted.append(QStringLiteral("\u201C%1\u201D").arg(title));
    }
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString LostTiles::notice(const QStringList &titles) {
    if (titles.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1 %2 did not stay on the Dock: %3.")
        .arg(QString::number(titles.size()),
             titles.size() == 1 ? QStringLiteral("item") : QStringLiteral("items"),
             quotedList(titles));
}

QString LostTiles::notShownNotice(const QStringList &titles) {
    if (titles.isEmpty()) {
        return {};
    }
    // Singular and plural differ in two places in this sentence, so both the count phrase and the
    // verb are chosen by size.
    return QStringLiteral("%1 not shown on this dock and %2 in the dock: %3.")
        .arg(titles.size() == 1 ? QStringLiteral("1 item is")
                                : QString::number(titles.size()) + QStringLiteral(" items are"),
             titles.size() == 1 ? QStringLiteral("stays") : QStringLiteral("stay"),
             quotedList(titles));
}

} // namespace moorvane
