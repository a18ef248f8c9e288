#pragma once

#include "core/store/ApplyFailurePresenter.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace moorvane::fakes {

// Shows nothing: every failure it is asked to present is recorded, and a test may look at the
// store from inside the call, while the "alert" would be on screen.
class FakeApplyFailurePresenter final : public ApplyFailurePresenter {
public:
    void presentApplyFailure(const QString &description) override {
        m_presented.append(description);
        if (m_whilePresenting) {
            m_whilePresenting();
        }
    }

    void setWhilePresenting(const std::function<void()> &action) { m_whilePresenting = action; }
    const QStringList &presented() const { return m_presented; }

private:
    QStringList m_presented;
    std::function<void()> m_whilePresenting;
};

} // namespace moorvane::fakes
