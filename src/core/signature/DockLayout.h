#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"

#include <QList>
#include <QString>

namespace moorvane {

// Layout signatures: texts that stand for which tiles a layout shows and in which order.
// Two layouts with equal signatures look the same in the Dock.
class DockLayout {
public:
    static QString signature(const QList<DockItem> &apps);
    static QString signature(const QList<DockOtherItem> &others);
    // Both sides joined with "#".
    static QString signature(const QList<DockItem> &apps, const QList<DockOtherItem> &others);

    // Signatures compare as Unicode text under canonical equivalence: paths read from the
    // Dock and paths the user typed may come in different normalisation forms.
    static bool equal(const QString &a, const QString &b);

    // The full Unicode lower-case mapping used throughout signatures.
    static QString lowered(const QString &text);
};

} // namespace moorvane
