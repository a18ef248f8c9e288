#pragma once

#include <QString>
#include <functional>

namespace moorvane {

// The questions that quitting and opening applications put to the user. The windows provide
// them; the core only asks, so it never depends on a widget. A question is asked without
// waiting: the answer comes later, once, through the function given, and the event loop (with
// every window) goes on meanwhile.
class SwitchDialogs {
public:
    struct OpenTargetAnswer {
        enum class Choice { cancelled, address, fileOrFolder };
        Choice choice = Choice::cancelled;
        // The address as typed (untrimmed), or the chosen path.
        QString text;
    };
    using QuitOthersAnswered = std::function<void(bool turnedOn)>;
    using OpenTargetAnswered = std::function<void(const OpenTargetAnswer &answer)>;

    virtual ~SwitchDialogs() = default;

    // Asks once whether docks may quit the other applications; true for "Turn On".
    virtual void askToQuitOthers(const QuitOthersAnswered &answered) = 0;
    // Asks for the web address, file or folder an application opens when its dock is used.
    virtual void askForOpenTarget(const OpenTargetAnswered &answered) = 0;
};

} // namespace moorvane
