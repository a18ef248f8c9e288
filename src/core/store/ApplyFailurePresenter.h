#pragma once

#include <QString>

namespace moorvane {

// Tells the user that a dock could not be applied, or was applied but not saved. The windows show
// an alert; a process without windows reports the store's last error instead and needs no
// presenter.
class ApplyFailurePresenter {
public:
    virtual ~ApplyFailurePresenter() = default;

    // Shows the message and returns at once. askedHere: the person asked for the switch in a
    // Moorvane window and is looking at it, so the message stays in front of it until
    // dismissed; otherwise (a shortcut, a display, an automation) it must not hold anything
    // up, and a later failure replaces the text of one still open.
    virtual void presentApplyFailure(const QString &description, bool askedHere) = 0;
    // The same for a switch that changed the dock but could not be saved: not a failure to
    // apply, and said as such.
    virtual void presentUnrecordedSwitch(const QString &description, bool askedHere) = 0;
};

} // namespace moorvane
