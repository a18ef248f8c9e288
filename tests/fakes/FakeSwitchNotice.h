#pragma once

#include "core/switching/SwitchNotice.h"

#include <QList>
#include <functional>

namespace moorvane::fakes {

// Shows nothing: every dock it is asked to announce is recorded, and a test may look at the
// store from inside the call, while the notice would be on screen.
class FakeSwitchNotice final : public SwitchNotice {
public:
    void showSwitchNotice(const DockProfile &dock) override {
        m_shown.append(dock);
        if (m_whileShowing) {
            m_whileShowing(dock);
        }
    }

    void setWhileShowing(const std::function<void(const DockProfile &)> &action) {
        m_whileShowing = action;
    }
    const QList<DockProfile> &shown() const { return m_shown; }

private:
    QList<DockProfile> m_shown;
    std::function<void(const DockProfile &)> m_whileShowing;
};

} // namespace moorvane::fakes
