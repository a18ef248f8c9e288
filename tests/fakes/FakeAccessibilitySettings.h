#pragma once

#include "platform/AccessibilitySettings.h"

namespace moorvane::fakes {

// Accessibility preferences a test sets; motion is allowed until it says otherwise.
class FakeAccessibilitySettings final : public platform::AccessibilitySettings {
public:
    bool reduceMotion() const override { return m_reduceMotion; }
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }

private:
    bool m_reduceMotion = false;
};

} // namespace moorvane::fakes
