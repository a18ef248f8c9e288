#pragma once

#include <QString>

namespace moorvane {

// The questions that quitting and opening applications put to the user. The windows provide
// them; the core only asks, so it never depends on a widget.
class SwitchDialogs {
public:
    struct OpenTargetAnswer {
        enum class Choice { cancelled, address, fileOrFolder };
        Choice choice = Choice::cancelled;
        // The address as typed (untrimmed), or the chosen path.
        QString text;
    };

    virtual ~SwitchDialogs() = default;

    // Asks once whether docks may quit the other applications; true for "Turn On".
    virtual bool askToQuitOthers() = 0;
    // Asks for the web address, file or folder an application opens when its dock is used.
    virtual OpenTargetAnswer askForOpenTarget() = 0;
};

} // namespace moorvane
