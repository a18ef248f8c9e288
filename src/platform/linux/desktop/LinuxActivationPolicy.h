#pragma once

#include "platform/ActivationPolicy.h"

#include <QObject>

class QWindow;

namespace moorvane {

// The application's presence among the desktop's running programs. Accessory windows carry
// the skip-taskbar and skip-pager hints from the moment they are shown; a regular
// application's windows carry neither. Wayland has no such hints: there the policy is
// recorded and the windows show as the compositor decides.
class LinuxActivationPolicy final : public QObject, public platform::ActivationPolicy {
    Q_OBJECT

public:
    explicit LinuxActivationPolicy(Policy initial, QObject *parent = nullptr);

    Policy policy() const override { return m_policy; }
    void setPolicy(Policy policy) override;
    void activate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTo(QWindow &window) const;

    Policy m_policy;
};

} // namespace moorvane
