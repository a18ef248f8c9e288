#pragma once

#include <QWidget>

class QSlider;

namespace moorvane {

class StyledLabel;

// A form row of a Dock size: its name, then a slider from 16 to 128 points between the words
// "Small" and "Large". The slider moves in tenths of a point, which is as continuous as a
// size gets; a value it was given is kept exactly until the user moves it.
class AppearanceSlider final : public QWidget {
    Q_OBJECT

public:
    AppearanceSlider(const QString &title, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Shows the value without announcing it as the user's.
    void setValue(double points);
    QSlider *slider() const { return m_slider; }
    // The name before the slider; sliders one under another line up when their names are
    // given one width.
    StyledLabel *nameLabel() const { return m_name; }

    static constexpr int stepsPerPoint = 10;

Q_SIGNALS:
    // The user moved the slider.
    void valueEdited(double points);

private:
    double m_value = 0;
    QSlider *m_slider;
    StyledLabel *m_name;
};

} // namespace moorvane
