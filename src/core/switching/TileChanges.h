#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// How one side of the Dock would change: which tiles come, go, or change place. A tile is
// known by its layout signature (an application by its bundle identifier, else its path; a
// folder, file or link by its location), the same identity that tells whether the Dock shows a
// dock; equal tiles (two spacers) pair up in order.
struct TileChanges {
    struct Tile {
        QString identity;
        QString name;
        // Places counted from 0; from is where it is now, to where it would be.
        std::optional<qsizetype> from;
        std::optional<qsizetype> to;

        bool operator==(const Tile &) const = default;
    };
    struct Entry {
        QString identity;
        QString name;
    };

    QList<Tile> added{};
    QList<Tile> removed{};
    // The fewest tiles that change place: the others keep their order.
    QList<Tile> moved{};

    bool isEmpty() const { return added.isEmpty() && removed.isEmpty() && moved.isEmpty(); }

    // From the tiles there now to the tiles that would be there, each in Dock order.
    static TileChanges between(const QList<Entry> &now, const QList<Entry> &then);

    bool operator==(const TileChanges &) const = default;
};

} // namespace moorvane
