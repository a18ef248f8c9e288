#pragma once

#include "platform/AccessibilitySettings.h"

namespace moorvane::fakes {

// Desktop preferences a test sets: motion and transparency allowed and no stated appearance
// until it says otherwise. Each change that alters an answer calls the change handler at once.
class FakeAccessibilitySettings final : public platform::AccessibilitySettings {
public:
    bool reduceMotion() const override { return m_reduceMotion; }
    bool reduceTransparency() const override { return m_reduceTransparency; }
    std::optional<platform::ColorScheme> colorScheme() const override { return m_colorScheme; }
    void setChangeHandler(const ChangeHandler &handler) override { m_handler = handler; }

    void setReduceMotion(bool reduce) { change(m_reduceMotion, reduce); }
    void setReduceTransparency(bool reduce) { change(m_reduceTransparency, reduce); }
    void setColorScheme(const std::optional<platform::ColorScheme> &scheme) {
        change(m_colorScheme, scheme);
    }

    bool hasChangeHandler() const { return static_cast<bool>(m_handler); }

private:
    template <typename Value> void change(Value &answer, const Value &value) {
        if (answer == value) {
            return;
        }
        answer = value;
        if (m_handler) {
            m_handler();
        }
    }

    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
    std::optional<platform::ColorScheme> m_colorScheme;
    ChangeHandler m_handler;
};

} // namespace moorvane::fakes
