#pragma once

#include <QAccessibleWidget>

namespace moorvane {

class StripTileWidget;

// A tile as one element for screen readers: a button named by what it shows, with its hint
// ("Drag to reorder"), the action "Remove", and its context menu as the menu action, through
// which the tile is moved. A tile held by a drag is invisible to them.
class TileAccessible final : public QAccessibleWidget {
public:
    explicit TileAccessible(StripTileWidget *tile);

    // Makes tiles known to Qt's accessibility; once per process.
    static void install();

    static inline const QString removeAction = QStringLiteral("Remove");

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    StripTileWidget *tile() const;
};

} // namespace moorvane
