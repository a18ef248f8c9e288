#pragma once

#include <QList>

class QWidget;

namespace moorvane {

// Tab and screen readers go through a window in the order in which Qt made or added its
// widgets, which is not always the order on screen: rows that come and go, an add tile made
// before the tiles, a field made before the words above it. These put them back in the
// order in which the person sees them.
class ScreenOrder final {
public:
    // Tab goes through the parts of the given widgets that take the focus, in the order given.
    static void setTabOrder(const QList<QWidget *> &inScreenOrder);
    // A screen reader meets the given siblings in the order given. The later ones also come
    // above the earlier ones where they overlap.
    static void setReadingOrder(const QList<QWidget *> &siblingsInScreenOrder);
};

} // namespace moorvane
