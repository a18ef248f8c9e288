#pragma once

#include "core/model/ProfileColor.h"

#include <QFrame>
#include <functional>

namespace moorvane {

class PressableButton;

// The popover of the eight dock colours. The chosen one carries a ring and a check mark in a
// colour that reads on it; the mark moves only when the user picks, never as the palette
// opens.
class SwatchPalette final : public QFrame {
    Q_OBJECT

public:
    SwatchPalette(const ProfileColor &selected, QWidget *parent = nullptr);

    QList<PressableButton *> swatches() const { return m_swatches; }
    void setSelected(const ProfileColor &selected);

Q_SIGNALS:
    void picked(const ProfileColor &color);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QList<PressableButton *> m_swatches;
    bool m_allowsMotion = false;
};

} // namespace moorvane
