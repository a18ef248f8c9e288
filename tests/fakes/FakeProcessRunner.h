#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace moorvane::fakes {

// Runs nothing: every call is recorded and answered with the result a test arranged, by
// default a program that started and exited with status 0.
class FakeProcessRunner final : public platform::ProcessRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };

    Result run(const QString &program, const QStringList &arguments) override {
        m_calls.append({program, arguments});
        if (m_whileRunning) {
            // Once: what the event loop delivers while the process runs.
            const std::function<void()> whileRunning = std::exchange(m_whileRunning, {});
            whileRunning();
        }
        return m_result;
    }

    // Something that happens while the next process runs, as a key press or a call from
    // another program can while the Dock restarts.
    void setWhileRunning(const std::function<void()> &whileRunning) {
        m_whileRunning = whileRunning;
    }

    void setResult(const Result &result) { m_result = result; }
    void exitWith(int status, const QByteArray &standardError = {}) {
        m_result = Result{true, {}, status, {}, standardError};
    }
    void failToStart(const QString &launchError) {
        m_result = Result{false, launchError, 0, {}, {}};
    }

    const QList<Call> &calls() const { return m_calls; }

private:
    Result m_result{true, {}, 0, {}, {}};
    QList<Call> m_calls;
    std::function<void()> m_whileRunning;
};

} // namespace moorvane::fakes
