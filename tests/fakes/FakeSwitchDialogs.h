#pragma once

#include "core/switching/SwitchDialogs.h"

#include <QString>

namespace moorvane::fakes {

// Answers a test scripts in advance, and how often each question was put.
class FakeSwitchDialogs final : public SwitchDialogs {
public:
    void setQuitOthersAnswer(bool turnOn) { m_quitOthersAnswer = turnOn; }
    void setOpenTargetAnswer(const OpenTargetAnswer &answer) { m_openTargetAnswer = answer; }

    bool askToQuitOthers() override {
        ++m_quitOthersAsked;
        return m_quitOthersAnswer;
    }
    OpenTargetAnswer askForOpenTarget() override {
        ++m_openTargetAsked;
        return m_openTargetAnswer;
    }

    int quitOthersAsked() const { return m_quitOthersAsked; }
    int openTargetAsked() const { return m_openTargetAsked; }

private:
    bool m_quitOthersAnswer = false;
    OpenTargetAnswer m_openTargetAnswer;
    int m_quitOthersAsked = 0;
    int m_openTargetAsked = 0;
};

} // namespace moorvane::fakes
