#pragma once

#include "ui/style/AnimatedValue.h"

#include <QGraphicsEffect>
#include <QTimer>
#include <QUuid>

namespace moorvane {

// How the tiles of a dock come in when the editor switches to it: one after another, each
// rising 12 points into place out of a blur of 4 points as it fades in, `index` tenths of a
// second after the first (never more than 0.8 seconds). Shown, the element is drawn as it is.
//
// It is the element's graphics effect; it plays when the element first comes on screen, and
// an element that asks for it plays again when the selected dock changes.
class DockSwitchStagger final : public QGraphicsEffect {
    Q_OBJECT

public:
    struct Options {
        int index = 0;
        bool playEnter = false;
        QUuid profileID{};
        bool restaggerOnProfileChange = false;
        bool reduceMotion = false;
    };

    // Becomes `element`'s graphics effect (the element owns it).
    DockSwitchStagger(QWidget *element, const Options &options);

    int index() const { return m_options.index; }
    // A reveal still waiting starts its wait again, from now, for the new place.
    void setIndex(int index);
    void setProfileID(const QUuid &profileID, bool reduceMotion);

    bool isShown() const { return m_visible; }
    bool hasAppeared() const { return m_hasAppeared; }
    // How far in the element is: 0 hidden, 1 shown.
    qreal presence() const { return m_presence.value(); }
    // The wait before an animated reveal starts.
    std::chrono::milliseconds delay() const;

    void reveal(bool animated);

    static constexpr qreal hiddenOffset = 12;
    static constexpr qreal hiddenBlurRadius = 4;
    static constexpr std::chrono::milliseconds step{100};
    static constexpr std::chrono::milliseconds longestDelay{800};

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void draw(QPainter *painter) override;

private:
    void appear();

    Options m_options;
    bool m_visible;
    bool m_hasAppeared = false;
    AnimatedValue m_presence;
    QTimer m_delay;
};

} // namespace moorvane
