#pragma once

#include <QString>

namespace moorvane {

// Tells the user that a dock could not be applied. The windows show an alert; a process
// without windows reports the store's last error instead and needs no presenter.
class ApplyFailurePresenter {
public:
    virtual ~ApplyFailurePresenter() = default;

    // Blocks until the user has dismissed the message.
    virtual void presentApplyFailure(const QString &description) = 0;
};

} // namespace moorvane
