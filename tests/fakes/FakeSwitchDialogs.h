#pragma once

#include "core/switching/SwitchDialogs.h"

#include <QString>
#include <utility>

namespace moorvane::fakes {

// Answers a test scripts in advance, and how often each question was put. Answers at once
// unless told to hold them; a held answer is given by answerHeld().
class FakeSwitchDialogs final : public SwitchDialogs {
public:
    void setQuitOthersAnswer(bool turnOn) { m_quitOthersAnswer = turnOn; }
    void setOpenTargetAnswer(const OpenTargetAnswer &answer) { m_openTargetAnswer = answer; }
    void holdAnswers(bool hold) { m_hold = hold; }

    void askToQuitOthers(const QuitOthersAnswered &answered) override {
        ++m_quitOthersAsked;
        m_heldQuit = answered;
        if (!m_hold) {
            answerHeld();
        }
    }
    void askForOpenTarget(const OpenTargetAnswered &answered) override {
        ++m_openTargetAsked;
        m_heldOpen = answered;
        if (!m_hold) {
            answerHeld();
        }
    }

    // Gives the questions still open their scripted answers.
    void answerHeld() {
        if (const QuitOthersAnswered quit = std::exchange(m_heldQuit, {})) {
            quit(m_quitOthersAnswer);
        }
        if (const OpenTargetAnswered open = std::exchange(m_heldOpen, {})) {
            open(m_openTargetAnswer);
        }
    }

    int quitOthersAsked() const { return m_quitOthersAsked; }
    int openTargetAsked() const { return m_openTargetAsked; }

private:
    bool m_quitOthersAnswer = false;
    OpenTargetAnswer m_openTargetAnswer;
    bool m_hold = false;
    QuitOthersAnswered m_heldQuit;
    OpenTargetAnswered m_heldOpen;
    int m_quitOthersAsked = 0;
    int m_openTargetAsked = 0;
};

} // namespace moorvane::fakes
