#pragma once

#include "platform/AccessibilityAnnouncer.h"

#include <QStringList>

namespace moorvane::fakes {

// Keeps every announcement, in order, for a test to read.
class FakeAccessibilityAnnouncer final : public platform::AccessibilityAnnouncer {
public:
    void announce(const QString &text) override { announcements.append(text); }

    QStringList announcements;
};

} // namespace moorvane::fakes
