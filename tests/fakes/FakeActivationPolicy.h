/*
 * Stands in for the platform activation policy in memory: policy() returns the constructor's value
 * until setPolicy() stores another.
 */
#pragma once

#include "platform/ActivationPolicy.h"

#include <QList>

namespace moorvane::fakes {

// Remembers the policy and every change and activation asked for.
class FakeActivationPolicy final : public platform::ActivationPolicy {
public:
    explicit FakeActivationPolicy(Policy initial = Policy::regular)
        : m_policy(initial) {}

    Policy policy() const override { return m_policy; }
    void setPolicy(Policy policy) override {
        m_policy = policy;
        // Appended even when the policy does not change, so setting regular twice records two
        // changes.
        m_changes.append(policy);
    }
    void activate() override { ++m_activations; }

    const QList<Policy> &changes() const { return m_changes; }
    int activations() const { return m_activations; }

private:
    Policy m_policy;
    QList<Policy> m_changes;
    int m_activations = 0;
};

} // namespace moorvane::fakes
