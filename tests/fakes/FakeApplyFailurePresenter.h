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
    void presentApplyFailure(const QString &description, bool askedHere) override {
        m_presented.append(description);
        m_askedHere.append(askedHere);
        if (m_whilePresenting) {
            m_whilePresenting();
        }
    }

    void presentUnrecordedSwitch(const QString &description, bool askedHere) override {
        presentApplyFailure(description, askedHere);
    }

    void setWhilePresenting(const std::function<void()> &action) { m_whilePresenting = action; }
    const QStringList &presented() const { return m_presented; }
    // For each failure: whether it was asked for in a Moorvane window.
    const QList<bool> &askedHere() const { return m_askedHere; }

private:
    QStringList m_presented;
    QList<bool> m_askedHere;
    std::function<void()> m_whilePresenting;
};

} // namespace moorvane::fakes
