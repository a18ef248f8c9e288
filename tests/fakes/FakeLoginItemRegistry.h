#pragma once

#include "platform/LoginItemRegistry.h"

namespace moorvane::fakes {

// A login item a test puts in any status, whose registering and unregistering succeed (and
// move the status as the system would) or fail with the text the test gives.
class FakeLoginItemRegistry final : public platform::LoginItemRegistry {
public:
    void setStatus(Status status) { m_status = status; }
    // none makes the calls succeed again.
    void setFailure(const std::optional<QString> &failure) { m_failure = failure; }

    Status status() const override { return m_status; }
    std::optional<QString> registerItem() override {
        ++m_registerCalls;
        if (!m_failure) {
            m_status = Status::enabled;
        }
        return m_failure;
    }
    std::optional<QString> unregisterItem() override {
        ++m_unregisterCalls;
        if (!m_failure) {
            m_status = Status::notRegistered;
        }
        return m_failure;
    }

    // What a test looks at afterwards.
    int registerCalls() const { return m_registerCalls; }
    int unregisterCalls() const { return m_unregisterCalls; }

private:
    Status m_status = Status::notRegistered;
    std::optional<QString> m_failure;
    int m_registerCalls = 0;
    int m_unregisterCalls = 0;
};

} // namespace moorvane::fakes
