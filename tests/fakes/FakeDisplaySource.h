#pragma once

#include "platform/DisplaySource.h"

#include <QList>

namespace moorvane::fakes {

// Screens a test connects and disconnects, and a change notice it sends when it chooses.
class FakeDisplaySource final : public platform::DisplaySource {
public:
    void setDisplays(const QList<platform::ConnectedDisplay> &displays) { m_displays = displays; }
    // Sends a change notice as the system would after a screen event, whether or not the set
    // of screens changed.
    void notifyChange() const {
        if (m_handler)
            m_handler();
    }
    // Changes the screens and sends the notice, as plugging or unplugging a monitor does.
    void changeDisplays(const QList<platform::ConnectedDisplay> &displays) {
        setDisplays(displays);
        notifyChange();
    }

    QList<platform::ConnectedDisplay> connectedDisplays() const override { return m_displays; }
    void setChangeHandler(const ChangeHandler &handler) override {
        m_handler = handler;
        if (handler)
            ++m_handlersInstalled;
    }

    // What a test looks at afterwards.
    bool hasChangeHandler() const { return static_cast<bool>(m_handler); }
    int handlersInstalled() const { return m_handlersInstalled; }

private:
    QList<platform::ConnectedDisplay> m_displays;
    ChangeHandler m_handler;
    int m_handlersInstalled = 0;
};

} // namespace moorvane::fakes
