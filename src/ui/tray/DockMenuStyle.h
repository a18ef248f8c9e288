#pragma once

#include <QProxyStyle>

namespace moorvane {

// Draws the check of a checked menu entry as the checkmark symbol after its name, as the tray
// menu shows the dock on the Dock, instead of sinking the entry's colour dot as widget styles
// do for a checked entry with an icon. The entry stays checkable, so screen readers still
// say which dock is checked. Long names are shortened, so that the check and the shortcut stay
// on screen.
class DockMenuStyle final : public QProxyStyle {
    Q_OBJECT

public:
    DockMenuStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

    // The symbol's square and its distance from the name, in points.
    static constexpr int checkSide = 12;
    static constexpr int checkGap = 6;
    // The widest a name is drawn; a longer one ends in "…". Screen readers still get it whole.
    static constexpr int longestName = 320;
};

} // namespace moorvane
