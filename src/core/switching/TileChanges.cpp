/*
 * Works out how one side of the Dock would change between the tiles there now and the tiles that
 * would be there. Each entry becomes a key made of its normalised identity and how many equal
 * identities came before it, so that duplicates pair up in order. Keys found in only one list
 * become removed or added tiles. Among the keys in both lists, a longest common subsequence marks
 * the tiles that keep their order, and each of the rest is reported as moved. Every place reported
 * is an index into the lists passed in.
 */
#include "core/switching/TileChanges.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace moorvane {

namespace {

// Each tile's identity with how many equal tiles come before it, so that the second spacer
// pairs with the second spacer.
QList<QString> keysOf(const QList<TileChanges::Entry> &entries) {
    QHash<QString, int> seen;
    QList<QString> keys;
    keys.reserve(entries.size());
    for (const TileChanges::Entry &entry : entries) {
        // Paths read from the Dock and paths the user typed may differ in normalisation form.
        const QString identity = entry.identity.normalized(QString::NormalizationForm_C);
        // seen[identity]++ yields the count before it rises: two spacers get the keys "spacer\n0"
        // and "spacer\n1".
        keys.append(identity + QLatin1Char('\n') + QString::number(seen[identity]++));
    }
    return keys;
}

QHash<QString, qsizetype> placesOf(const QList<QString> &keys) {
    // Keys are unique by construction, so each maps to exactly one index.
    QHash<QString, qsizetype> places;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        places.insert(keys[i], i);
    }
    return places;
}

// The tiles of a that keep their order in b: a longest common subsequence of the two.
QList<QString> keptInOrder(const QList<QString> &a, const QList<QString> &b) {
    const size_t n = size_t(a.size());
    const size_t m = size_t(b.size());
    // lengths[at(i, j)] is the length of the longest common subsequence of a[i..] and b[j..]; the
    // extra last row and column stay 0. Time and memory grow as n times m.
    std::vector<int> lengths((n + 1) * (m + 1), 0);
    const auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
    // The loops count down because each cell needs the cells below it and to its right.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            lengths[at(i, j)] = a[qsizetype(i)] == b[qsizetype(j)]
                                    ? lengths[at(i + 1, j + 1)] + 1
                                    : std::max(lengths[at(i + 1, j)], lengths[at(i, j + 1)]);
        }
    }
    QList<QString> kept;
    size_t i = 0;
    size_t j = 0;
    while (i < n && j < m) {
        if (a[qsizetype(i)] == b[qsizetype(j)]) {
            kept.append(a[qsizetype(i)]);
            ++i;
            ++j;
        } else if (lengths[at(i + 1, j)] >= lengths[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    return kept;
}

} // namespace

TileChanges TileChanges::between(const QList<Entry> &now, const QList<Entry> &then) {
    const QList<QString> nowKeys = keysOf(now);
    const QList<QString> thenKeys = keysOf(then);
    const QHash<QString, qsizetype> nowPlaces = placesOf(nowKeys);
    const QHash<QString, qsizetype> thenPlaces = placesOf(thenKeys);

    TileChanges changes;
    QList<QString> stayingNow;
    for (qsizetype i = 0; i < nowKeys.size(); ++i) {
        if (thenPlaces.contains(nowKeys[i])) {
            stayingNow.append(nowKeys[i]);
        } else {
            changes.removed.append({now[i].identity, now[i].name, i, std::nullopt});
        }
    }
    QList<QString> stayingThen;
    for (qsizetype i = 0; i < thenKeys.size(); ++i) {
        if (nowPlaces.contains(thenKeys[i])) {
            stayingThen.append(thenKeys[i]);
        } else {
            changes.added.append({then[i].identity, then[i].name, std::nullopt, i});
        }
    }
    // Both lists hold the same keys, one in the current order and one in the new order.
    const QList<QString> kept = keptInOrder(stayingNow, stayingThen);
    qsizetype next = 0;
    // kept is a subsequence of stayingThen, so each kept key is met once in turn. With now A B C
    // and then C A B, kept is A B, and C moves from 2 to 0.
    for (const QString &key : stayingThen) {
        if (next < kept.size() && kept[next] == key) {
            ++next;
            continue;
        }
        const qsizetype from = nowPlaces.value(key);
        const qsizetype to = thenPlaces.value(key);
        changes.moved.append({then[to].identity, then[to].name, from, to});
    }
    return changes;
}

} // namespace moorvane
