#include "core/dock/DockRestartCheck.h"

#include "core/dock/DockReturnWait.h"

#include <QHash>

namespace moorvane {

namespace {

// Each live tile accounts for one written tile with its signature, so a second copy of an
// application that the Dock dropped is still found.
template <typename Tile>
void appendLost(const QList<Tile> &written, const QList<Tile> &live, QStringList &titles) {
    QHash<QString, int> remaining;
    for (const Tile &tile : live) {
        ++remaining[tile.layoutSignature().normalized(QString::NormalizationForm_C)];
    }
    for (const Tile &tile : written) {
        int &left = remaining[tile.layoutSignature().normalized(QString::NormalizationForm_C)];
        if (left > 0) {
            --left;
        } else {
            titles.append(tile.title());
        }
    }
}

} // namespace

DockRestartCheck::DockRestartCheck(DockApplicator &applicator)
    : m_applicator(applicator) {}

DockRestartCheck::Outcome DockRestartCheck::restartAndVerify() {
    // What the Dock will read, as Moorvane reads it, before the Dock can touch it.
    const QList<DockItem> writtenApps = m_applicator.readPinnedItems();
    const QList<DockOtherItem> writtenOthers = m_applicator.readOtherItems();
    const QList<qint64> ended = m_applicator.dockProcessIds();
    if (std::optional<DockApplicatorError> error = m_applicator.restartDock()) {
        return {error, {}};
    }
    // No Dock ran, so none restarts and none can have changed what was written.
    if (!ended.isEmpty() &&
        !DockReturnWait::forNewDock([this] { return m_applicator.dockProcessIds(); }, ended)) {
        return {std::nullopt, noReturnNotice()};
    }
    const QStringList lost = lostTitles(writtenApps, writtenOthers, m_applicator.readPinnedItems(),
                                        m_applicator.readOtherItems());
    return {std::nullopt, lostNotice(lost)};
}

QStringList DockRestartCheck::lostTitles(const QList<DockItem> &writtenApps,
                                         const QList<DockOtherItem> &writtenOthers,
                                         const QList<DockItem> &liveApps,
                                         const QList<DockOtherItem> &liveOthers) {
    QStringList titles;
    appendLost(writtenApps, liveApps, titles);
    appendLost(writtenOthers, liveOthers, titles);
    return titles;
}

QString DockRestartCheck::lostNotice(const QStringList &titles) {
    if (titles.isEmpty()) {
        return {};
    }
    QStringList quoted;
    for (const QString &title : titles) {
        quoted.append(QStringLiteral("\u201C%1\u201D").arg(title));
    }
    return QStringLiteral("%1 %2 did not stay on the Dock: %3.")
        .arg(QString::number(titles.size()),
             titles.size() == 1 ? QStringLiteral("item") : QStringLiteral("items"),
             quoted.join(QStringLiteral(", ")));
}

QString DockRestartCheck::noReturnNotice() {
    return QStringLiteral("The Dock did not come back within %1 seconds of its restart, so "
                          "Moorvane could not check that it kept the new layout.")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(DockReturnWait::bound).count());
}

} // namespace moorvane
