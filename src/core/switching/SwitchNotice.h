#pragma once

#include "core/model/DockProfile.h"

namespace moorvane {

// The short notice that names the dock now on the Dock. A window provides it; the switcher
// only asks for it, so the core never depends on a widget.
class SwitchNotice {
public:
    virtual ~SwitchNotice() = default;

    virtual void showSwitchNotice(const DockProfile &dock) = 0;
};

} // namespace moorvane
