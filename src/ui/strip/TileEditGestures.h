#pragma once

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace moorvane {

// The edits an application-side tile offers through its context menu. An empty action is an
// entry the tile does not offer: no move past either end, no open-when-used choice for a
// spacer.
struct TileEditGestures {
    std::function<void()> onRemove{};
    std::function<void()> onMoveLeft{};
    std::function<void()> onMoveRight{};
    std::function<void()> onToggleOpen{};
    std::function<void()> onChooseOpenTarget{};
    bool opensWhenUsed = false;
    bool hasOpenTarget = false;

    static inline const QString moveLeftText = QStringLiteral("Move Left");
    static inline const QString moveRightText = QStringLiteral("Move Right");
    static inline const QString openWhenUsedText = QStringLiteral("Open When This Dock Is Used");
    static inline const QString alsoOpenText =
        QStringLiteral("Also Open a File, Folder, or Web Address\u2026");
    static inline const QString changeOpenText = QStringLiteral("Change What It Opens\u2026");
    static inline const QString removeText = QStringLiteral("Remove");

    // A new menu of the entries, in their order, for the caller to own.
    QMenu *makeMenu(QWidget *parent) const;
};

} // namespace moorvane
