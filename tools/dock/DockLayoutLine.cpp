#include "dock/DockLayoutLine.h"

#include "cli/TerminalText.h"

#include <QStringList>

namespace moorvane::standin {

namespace {

QString number(double value) {
    // Up to four significant digits, so a size of 52 prints as "52", not "52.0000", and 52.25
    // prints as "52.25".
    return QString::number(value, 'g', 4);
}

QString settings(const DockAppearance &appearance) {
    QStringList parts{QStringLiteral("Dock at ") + title(appearance.position).toLower(),
                      QStringLiteral("tile size ") + number(appearance.tileSize)};
    parts.append(appearance.magnification
                     ? QStringLiteral("magnified to ") + number(appearance.largeSize)
                     : QStringLiteral("no magnification"));
    parts.append(appearance.autohide ? QStringLiteral("hidden until pointed at")
                                     : QStringLiteral("always shown"));
    return parts.join(QStringLiteral(", "));
}

QString tileText(const StandInTile &tile) {
    const QString label = TerminalText::escaped(tile.label);
    switch (tile.kind) {
    case StandInTile::Kind::application:
        return label;
    case StandInTile::Kind::spacer:
        return QStringLiteral("[spacer]");
    case StandInTile::Kind::smallSpacer:
        return QStringLiteral("[small spacer]");
    case StandInTile::Kind::flexibleSpacer:
        return QStringLiteral("[flexible spacer]");
    case StandInTile::Kind::folder:
        return label + QStringLiteral(" (folder)");
    case StandInTile::Kind::file:
        return label + QStringLiteral(" (file)");
    case StandInTile::Kind::link:
        break;
    }
    // Reached for links, and for any kind value not named in the switch, so each tile gets some
    // text.
    return label + QStringLiteral(" (link)");
}

QString side(const QList<StandInTile> &tiles) {
    QStringList texts;
    for (const StandInTile &tile : tiles) {
        texts.append(tileText(tile));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

QString DockLayoutLine::of(const StandInLayout &layout) {
    // With no tiles on either side the line ends in ": empty" rather than a bare colon.
    if (layout.applications.isEmpty() && layout.others.isEmpty()) {
        return settings(layout.appearance) + QStringLiteral(": empty");
    }
    QString line = settings(layout.appearance) + QStringLiteral(": ") + side(layout.applications);
    // The bar and the second side appear only when there are other items; no applications but some
    // other items gives "...: | Downloads (folder)".
    if (!layout.others.isEmpty()) {
        line += QStringLiteral(" | ") + side(layout.others);
    }
    return line;
}

} // namespace moorvane::standin
